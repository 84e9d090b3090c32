#pragma once
// Driving screens offscreen: find controls by their names, type, press
// Enter, click.
#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace oe::test {

template <class T> T* control(QObject* root, const QString& name)
{
    T* c = root->findChild<T*>(name);
    if (!c)
        ADD_FAILURE() << "no control named " << name.toStdString();
    return c;
}

void typeInto(QLineEdit* box, const QString& text);
void pressEnter(QWidget* w);
void click(QAbstractButton* b);
// Lets queued events (deferred deletes, focus changes) run.
void settle();
// Processes events until the condition holds or the time is up; answers
// the condition.
bool waitFor(const std::function<bool()>& condition, int ms = 5000);

// Answers each real message box that opens while it lives by pressing
// Enter in it once it is on the screen, and keeps the texts.
class MessageBoxAnswerer : public QObject {
public:
    MessageBoxAnswerer();
    QStringList texts;

private:
    QPointer<QWidget> answered_;
};

// Keeps Qt's warnings (and worse) logged while it lives.
class QtWarnings {
public:
    QtWarnings();
    ~QtWarnings();
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;
    QStringList seen() const;

private:
    QtMessageHandler previous_;
};

} // namespace oe::test
