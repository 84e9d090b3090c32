// Which window the user is in after closing one, on a real X display with a
// window manager (scripts/with-display): real clicks, real focus.
#include "app/forms/MainWindow.h"
#include "runtime/forms/Form.h"
#include "support/RealDisplay.h"
#include "support/ScreenTest.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace oe;
using namespace oe::test;

namespace {

// A screen with a box to work in and a Close button (Escape), as the
// program's screens have; each one stands a little lower and to the right.
class PlainScreen : public Form {
    Q_OBJECT
public:
    PlainScreen(const QString& title, int offset) : offset_(offset)
    {
        setWindowTitle(title);
        auto* l = new QVBoxLayout(this);
        box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtName"));
        l->addWidget(box);
        setCancelButton(addButton("btnClose", QStringLiteral("Close"), [this] { unload(); }));
        l->addWidget(cancelButton());
    }
    void Form_Load() override { moveFrame(offset_, offset_); }
    QLineEdit* box;

private:
    int offset_;
};

class frmWindowA : public PlainScreen {
    Q_OBJECT
public:
    frmWindowA() : PlainScreen(QStringLiteral("A"), 0) {}
};
class frmWindowB : public PlainScreen {
    Q_OBJECT
public:
    frmWindowB() : PlainScreen(QStringLiteral("B"), 60) {}
};
class frmWindowC : public PlainScreen {
    Q_OBJECT
public:
    frmWindowC() : PlainScreen(QStringLiteral("C"), 120) {}
};

class RealDisplayWindowOrderTest : public RealDisplayOf<ScreenTest> {
protected:
    // Clicks into the screen's box, which makes its window the active one.
    void workIn(PlainScreen* f)
    {
        QTest::mouseClick(f->box, Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return isActive(f); }, 15000)) << title(active());
    }
    static bool isActive(const Form* f)
    {
        return f && f->frame() == f->frame()->mdiArea()->activeSubWindow() && QApplication::focusWidget()
               && f->isAncestorOf(QApplication::focusWidget());
    }
    // The form of the active window, and its title for the failure text.
    Form* active() const
    {
        QMdiSubWindow* sub = main_->area()->activeSubWindow();
        return sub ? qobject_cast<Form*>(sub->widget()) : nullptr;
    }
    static std::string title(const Form* f) { return f ? f->windowTitle().toStdString() : "(none)"; }
    // Closes the screen as a user would, with its Close button, and lets
    // the deferred deletes and the focus changes run.
    static void closeWithButton(QPointer<PlainScreen> f)
    {
        QTest::mouseClick(f->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return f.isNull(); }, 15000));
        QTest::qWait(200);
    }
};

// A opens B; C opens later and stands in front of A. Closing B brings back
// A, the window that opened it, not C, which follows B in the focus chain.
TEST_F(RealDisplayWindowOrderTest, ClosingAWindowActivatesTheWindowThatOpenedIt)
{
    auto& forms = FormRegistry::instance();
    QPointer<PlainScreen> a = forms.load<frmWindowA>();
    workIn(a);
    QPointer<PlainScreen> b = forms.load<frmWindowB>();
    EXPECT_EQ(b->opener(), a.data());
    QPointer<PlainScreen> c = forms.load<frmWindowC>();
    workIn(c);
    workIn(b);

    closeWithButton(b);
    EXPECT_TRUE(isActive(a)) << title(active());
    EXPECT_TRUE(c);
}

// The opener was closed first: closing its window leaves the choice to the
// main window, which still has an active window; nothing points at the
// closed screen.
TEST_F(RealDisplayWindowOrderTest, AWindowWhoseOpenerClosedFirstClosesAsBefore)
{
    auto& forms = FormRegistry::instance();
    QPointer<PlainScreen> a = forms.load<frmWindowA>();
    workIn(a);
    QPointer<PlainScreen> b = forms.load<frmWindowB>();
    workIn(b);
    QPointer<PlainScreen> c = forms.load<frmWindowC>();
    EXPECT_EQ(c->opener(), b.data());
    workIn(b);
    closeWithButton(b);
    ASSERT_TRUE(isActive(a)) << title(active());
    EXPECT_EQ(c->opener(), nullptr);

    workIn(c);
    closeWithButton(c);
    EXPECT_TRUE(isActive(a)) << title(active());
    EXPECT_EQ(forms.count(), 1);
}

// Closing a window the user is not in leaves the user where they are.
TEST_F(RealDisplayWindowOrderTest, ClosingAWindowInTheBackgroundKeepsTheActiveWindow)
{
    auto& forms = FormRegistry::instance();
    QPointer<PlainScreen> a = forms.load<frmWindowA>();
    workIn(a);
    QPointer<PlainScreen> b = forms.load<frmWindowB>();
    QPointer<PlainScreen> c = forms.load<frmWindowC>();
    workIn(c);

    b->unload();
    ASSERT_TRUE(waitFor([&] { return b.isNull(); }, 15000));
    QTest::qWait(200);
    EXPECT_TRUE(isActive(c)) << title(active());
}

} // namespace

#include "window_order_test.moc"
