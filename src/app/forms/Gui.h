#pragma once
// What the screens add to the services: real message boxes, the wait
// cursor, the application object that turns an action's failure into a
// message, and the start-up of the program.
#include "runtime/WaitCursor.h"

#include <QApplication>
#include <functional>

namespace oe {

// Shows messages with real message boxes, each at least as wide as its
// title needs.
void InstallMessageBoxes();

// An action that fails with a database or file error is rolled back by its
// transaction guard; here its message is shown and the program goes on.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* e) override;
};

// Runs one user action; a failure (rolled back by its transaction guard)
// is shown as a message and the program goes on.
void RunAction(const std::function<void()>& action);

// Start-up: answers the process exit code when start-up ends the program,
// or -1 when the program runs on in its windows.
int Main(const QString& programFolder);

} // namespace oe
