/*
 * Helpers that drive Qt widgets from tests through QTest: typing, Enter, clicks, running pending
 * events and polling for a condition. MessageBoxAnswerer uses a timer to answer modal message
 * boxes, and QtWarnings collects warning-level log messages into one process-wide list.
 */
#include "support/Widgets.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

namespace oe::test {

void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    // Selecting all and deleting empties the box first, so the typed text replaces what it held.
    box->selectAll();
    box->del();
    QTest::keyClicks(box, text);
}

void pressEnter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

void settle()
{
    for (int i = 0; i < 3; ++i) {
        // Deferred deletes from deleteLater are sent explicitly each round, as processEvents alone
        // does not run them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

bool waitFor(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(10);
    }
    return true;
}

MessageBoxAnswerer::MessageBoxAnswerer()
{
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box is answered only once, and only after it is shown and exposed, so the key reaches
        // it.
        if (!box || box == answered_ || !box->isVisible() || !box->windowHandle() ||
            !box->windowHandle()->isExposed())
            return;
        answered_ = box;
        texts << box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll->start(20);
}

namespace {
QStringList& warningsSeen()
{
    static QStringList s;
    return s;
}
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warningsSeen() << text;
}
} // namespace

QtWarnings::QtWarnings() : previous_(qInstallMessageHandler(&recordWarning)) { warningsSeen().clear(); }
QtWarnings::~QtWarnings() { qInstallMessageHandler(previous_); }
QStringList QtWarnings::seen() const { return warningsSeen(); }

} // namespace oe::test
