#pragma once
// The base of every screen, and the registry that keeps one instance of
// each screen as a child window of the main window.
#include <QAbstractButton>
#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace oe {

// The width a window needs for its title to show whole in the title bar,
// beside the icon and buttons.
int WidthForTitle(const QString& title);

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    // Runs once the screen stands in its window inside the main window:
    // placement and filling.
    virtual void Form_Load() {}
    // Asked before a close that may be refused; false keeps the screen open.
    virtual bool queryUnload() { return true; }
    // The window that holds the screen inside the main window.
    QMdiSubWindow* frame() const;
    // Places the screen's window at a position inside the main window.
    void moveFrame(int left, int top);
    // A fixed-size window with a title and a close box, no minimise or
    // maximise buttons.
    void fixedFrame();
    // Fits the window to the screen's controls and to the main window's
    // area: never smaller than the controls need (no caption, list or total
    // is clipped or hidden), never larger than the area, and wholly inside
    // it, and wide enough for its title where the area allows. Controls
    // that need more than the area are laid out with less
    // room between them, and memos and grids keep three lines at the least.
    // Runs after Form_Load; a screen that changes its controls later may
    // run it again.
    void fitFrame();
    void unload();
    // The screen the user was in when this one opened, while it is open.
    // Closing this screen, when it is the window the user is in, makes
    // that screen the active window again; when it was closed meanwhile,
    // the main window chooses as it always does.
    Form* opener() const { return opener_; }

    // Enter clicks the default button (or the button that has the focus),
    // Escape the cancel button, from any control of the screen, as in a
    // dialog; the screen is a child window, where Qt offers neither.
    void setDefaultButton(QAbstractButton* b) { default_ = b; }
    void setCancelButton(QAbstractButton* b) { cancel_ = b; }
    QAbstractButton* defaultButton() const { return default_; }
    QAbstractButton* cancelButton() const { return cancel_; }
    // Gives Enter or Escape pressed in `from` to the screen holding it;
    // answers true when a button took it. Controls ask this before they
    // handle the key themselves.
    static bool DialogKey(QWidget* from, QKeyEvent* e);

    // The Validate event of a control: `check` runs once each time the
    // focus leaves the control for another control of this screen (not for
    // a message box, a menu or another window), after the focus has moved
    // and before the next key or click is handled, so a button clicked to
    // leave the box acts only after the check. It also runs before Enter or
    // Escape clicks the default or cancel button from inside the control.
    // Setting `cancel` returns the focus to the control and drops the click
    // or key that would have acted on the move.
    using ValidateHandler = std::function<void(bool& cancel)>;
    void onValidate(QWidget* control, ValidateHandler check);
    // Runs the check of the control the focus has just left, if one is
    // still due, and of `current` when it has one; answers false when a
    // check cancelled.
    bool validate(QWidget* current = nullptr);

protected:
    // A button with its control name and caption; a click runs onClick.
    QPushButton* addButton(const char* name, const QString& caption, std::function<void()> onClick);

    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class FormRegistry;
    friend class FocusWatch;
    // The control holding a check that `w` lies in, or nullptr.
    QWidget* checkedControl(QWidget* w) const;
    bool runCheck(QWidget* control);
    // Activates the opener in place of the window that is closing.
    void returnToOpener();
    bool forcing_ = false;
    bool closing_ = false;
    QPointer<Form> opener_;
    std::vector<std::pair<QPointer<QWidget>, ValidateHandler>> checks_;
    QPointer<QAbstractButton> default_;
    QPointer<QAbstractButton> cancel_;
};

// A screen's name without the namespace: "frmAbout".
QString FormName(const QMetaObject& meta);

class FormRegistry {
public:
    static FormRegistry& instance();
    void setArea(QMdiArea* area) { area_ = area; }
    QMdiArea* area() const { return area_; }

    // The loaded screen of that class, or nullptr.
    template <class F> F* find()
    {
        auto it = forms_.find(F::staticMetaObject.className());
        return it == forms_.end() ? nullptr : qobject_cast<F*>(it->second.data());
    }
    // Loads the screen: created and shown on first use; a screen that is
    // already loaded is left as it is. A load step that fails closes the
    // screen again before the failure goes on to the caller.
    template <class F> F* load()
    {
        if (F* f = find<F>())
            return f;
        auto* f = new F();
        add(f);
        return f;
    }
    Form* find(const QString& className) const;
    // The screen in the active window of the main window (the one last
    // active while the program is in the background), or nullptr.
    Form* current() const;
    // Closes every screen; forced closes pass any refusal. Answers false
    // when a screen refused.
    bool closeAll(bool force);
    int count() const;

private:
    friend class Form;
    void add(Form* f);
    void forget(Form* f);
    // Closes one screen's window; a forced close passes its refusal.
    static void close(Form* f, bool force);
    QPointer<QMdiArea> area_;
    std::map<QString, QPointer<Form>> forms_;
};

} // namespace oe
