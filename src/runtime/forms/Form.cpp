#include "runtime/forms/Form.h"

#include "runtime/forms/Controls.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

namespace oe {

namespace {
Form* formOf(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* f = qobject_cast<Form*>(w))
            return f;
    return nullptr;
}
} // namespace

// Watches the focus of the whole program for the screens' Validate checks.
// A move of the focus away from a checked control leaves the check due; it
// runs once the move is over, from the event loop or, at the latest, before
// the next click, key or shortcut reaches a control.
class FocusWatch : public QObject {
public:
    static FocusWatch& instance()
    {
        static QPointer<FocusWatch> watch;
        if (!watch)
            watch = new FocusWatch(qApp);
        return *watch;
    }

    // Runs the check that is due; false when it cancelled.
    bool flush()
    {
        const QPointer<Form> form = form_;
        const QPointer<QWidget> control = left_;
        form_.clear();
        left_.clear();
        return !form || !control || form->runCheck(control);
    }

    bool running = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!left_ || !o->isWidgetType())
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Shortcut:
            // A cancelled check drops what would have acted after the move.
            return !flush();
        default:
            return false;
        }
    }

private:
    explicit FocusWatch(QObject* parent) : QObject(parent)
    {
        connect(qApp, &QApplication::focusChanged, this, &FocusWatch::focusChanged);
        qApp->installEventFilter(this);
    }

    void focusChanged(QWidget* old, QWidget* now)
    {
        if (running || !old || !now)
            return;
        Form* form = formOf(old);
        QWidget* control = form ? form->checkedControl(old) : nullptr;
        if (!control || control == now || control->isAncestorOf(now) || formOf(now) != form)
            return;
        form_ = form;
        left_ = control;
        // Not inside the move itself: a message shown there would come
        // between a mouse button's press and its release.
        QTimer::singleShot(0, form, [] { instance().flush(); });
    }

    QPointer<Form> form_;
    QPointer<QWidget> left_;
};

Form::Form(QWidget* parent) : QWidget(parent) {}

QMdiSubWindow* Form::frame() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void Form::moveFrame(int left, int top)
{
    if (QMdiSubWindow* f = frame())
        f->move(left, top);
    else
        move(left, top);
}

void Form::fixedFrame()
{
    QMdiSubWindow* f = frame();
    if (!f)
        return;
    f->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                      Qt::MSWindowsFixedSizeDialogHint);
    f->adjustSize();
    f->show();
}

namespace {

// The smallest size of the window that leaves every control of the screen
// its minimum: the screen's layout, title bar and borders.
QSize neededFrameSize(QMdiSubWindow* sub, QWidget* form)
{
    // The layouts of the groups and tabs first, the screen's last: each
    // passes its new minimum on to the one around it, without waiting for
    // the event loop.
    std::vector<std::pair<int, QLayout*>> layouts;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (QLayout* l = w->layout()) {
            int depth = 0;
            for (QWidget* p = w; p && p != form; p = p->parentWidget())
                ++depth;
            layouts.emplace_back(depth, l);
        }
    std::stable_sort(layouts.begin(), layouts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (form->layout())
        layouts.emplace_back(0, form->layout());
    for (const auto& [depth, l] : layouts) {
        l->invalidate();
        l->activate();
    }
    form->updateGeometry();
    if (QLayout* l = sub->layout())
        l->invalidate();
    return sub->minimumSizeHint();
}

bool fitsIn(const QSize& need, const QSize& room)
{
    return need.width() <= room.width() && need.height() <= room.height();
}

// Less room between the controls and around the groups, and memos and
// grids three lines high at the least (they grow again with the window):
// the same arrangement in less space. List boxes keep their rows.
void tightenLayouts(QWidget* form)
{
    for (QAbstractScrollArea* a : form->findChildren<QAbstractScrollArea*>()) {
        if (a->window() != form->window() || qobject_cast<ListBox*>(a))
            continue;
        int height = 3 * a->fontMetrics().lineSpacing() + 2 * a->frameWidth();
        if (a->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            height += a->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, a);
        const int now = a->minimumHeight() > 0 ? a->minimumHeight() : a->minimumSizeHint().height();
        if (height < now)
            a->setMinimumHeight(height);
    }
    constexpr int margin = 3, across = 4, down = 2;
    for (QLayout* l : form->findChildren<QLayout*>()) {
        const QMargins m = l->contentsMargins();
        l->setContentsMargins(std::min(m.left(), margin), std::min(m.top(), margin), std::min(m.right(), margin),
                              std::min(m.bottom(), margin));
        if (auto* g = qobject_cast<QGridLayout*>(l)) {
            g->setHorizontalSpacing(std::clamp(g->horizontalSpacing(), 0, across));
            g->setVerticalSpacing(std::clamp(g->verticalSpacing(), 0, down));
        } else if (auto* b = qobject_cast<QBoxLayout*>(l)) {
            const bool vertical = b->direction() == QBoxLayout::TopToBottom || b->direction() == QBoxLayout::BottomToTop;
            b->setSpacing(std::clamp(b->spacing(), 0, vertical ? down : across));
        }
    }
}

} // namespace

int WidthForTitle(const QString& title)
{
    // Title bars draw their text in a bold face, often larger than the
    // program's; the icon and three buttons take about eight lines' height.
    QFont bold = QApplication::font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    const QFontMetrics fm(bold);
    return fm.horizontalAdvance(title) + 8 * fm.height();
}

void Form::fitFrame()
{
    QMdiSubWindow* sub = frame();
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!sub || !area)
        return;
    // Before the main window stands at its size the area says nothing of
    // the room a screen has.
    const bool bounded = area->isVisible();
    const QSize room = area->viewport()->size();
    QSize need = neededFrameSize(sub, this);
    if (bounded && !fitsIn(need, room)) {
        tightenLayouts(this);
        need = neededFrameSize(sub, this);
    }
    // Within the area where the controls allow it; never smaller than they
    // need, which would crush some of them to nothing.
    QSize size = sub->size().expandedTo(need);
    const int titled = WidthForTitle(sub->windowTitle());
    size.setWidth(std::max(size.width(), bounded ? std::min(titled, room.width()) : titled));
    if (bounded)
        size = size.boundedTo(room).expandedTo(need);
    if (size != sub->size())
        sub->resize(size);
    if (bounded) {
        const int left = std::clamp(sub->x(), 0, std::max(0, room.width() - size.width()));
        const int top = std::clamp(sub->y(), 0, std::max(0, room.height() - size.height()));
        if (left != sub->x() || top != sub->y())
            sub->move(left, top);
    }
}

QPushButton* Form::addButton(const char* name, const QString& caption, std::function<void()> onClick)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, [f = std::move(onClick)] { f(); });
    return b;
}

void Form::unload()
{
    if (QMdiSubWindow* f = frame())
        f->close();
    else
        close();
}

bool Form::DialogKey(QWidget* from, QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool escape = e->key() == Qt::Key_Escape;
    if ((!enter && !escape) || (e->modifiers() & ~Qt::KeypadModifier))
        return false;
    Form* form = nullptr;
    for (QWidget* w = from; w && !form; w = w->parentWidget())
        form = qobject_cast<Form*>(w);
    if (!form)
        return false;
    QAbstractButton* target = nullptr;
    if (enter) {
        // A focused button takes Enter itself.
        if (auto* b = qobject_cast<QAbstractButton*>(from); b && qobject_cast<QPushButton*>(b))
            target = b;
        else
            target = form->default_;
    } else {
        target = form->cancel_;
    }
    if (!target || !target->isVisible() || !target->isEnabled())
        return false;
    // The control the key was pressed in is checked before the button acts.
    if (!form->validate(from))
        return true;
    target->click();
    return true;
}

void Form::onValidate(QWidget* control, ValidateHandler check)
{
    FocusWatch::instance();
    for (auto& [c, h] : checks_)
        if (c == control) {
            h = std::move(check);
            return;
        }
    checks_.emplace_back(control, std::move(check));
}

QWidget* Form::checkedControl(QWidget* w) const
{
    for (; w && w != this; w = w->parentWidget())
        for (const auto& [c, h] : checks_)
            if (c == w)
                return w;
    return nullptr;
}

bool Form::runCheck(QWidget* control)
{
    ValidateHandler check;
    for (const auto& [c, h] : checks_)
        if (c == control)
            check = h;  // a copy: the check may close the screen
    if (!check)
        return true;
    const QPointer<QWidget> box = control;
    FocusWatch& watch = FocusWatch::instance();
    // The check's own moves of the focus (a message box, the return to the
    // control) leave nothing due.
    struct Running {
        FocusWatch& w;
        explicit Running(FocusWatch& w) : w(w) { w.running = true; }
        ~Running() { w.running = false; }
    } running(watch);
    bool cancel = false;
    check(cancel);
    if (cancel && box)
        box->setFocus();
    return !cancel;
}

bool Form::validate(QWidget* current)
{
    if (!FocusWatch::instance().flush())
        return false;
    QWidget* control = current ? checkedControl(current) : nullptr;
    return !control || runCheck(control);
}

void Form::keyPressEvent(QKeyEvent* e)
{
    QWidget* from = QApplication::focusWidget();
    if (DialogKey(from && isAncestorOf(from) ? from : this, e))
        return;
    QWidget::keyPressEvent(e);
}

void Form::closeEvent(QCloseEvent* e)
{
    if (!forcing_ && !queryUnload()) {
        e->ignore();
        return;
    }
    e->accept();
    closing_ = true;
    FormRegistry::instance().forget(this);
}

void Form::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // A closing screen is hidden after every closeEvent override has run
    // (an owner disabled while this screen was open takes input again),
    // and before the focus leaves it for the next window in the focus
    // chain: activating the opener here keeps that window where it is.
    if (std::exchange(closing_, false))
        returnToOpener();
}

void Form::returnToOpener()
{
    QMdiSubWindow* mine = frame();
    QMdiArea* area = mine ? mine->mdiArea() : nullptr;
    // Only the window the user is in hands over; closing a window in the
    // background leaves the user where they are.
    if (!area || area->currentSubWindow() != mine || !opener_ || opener_ == this)
        return;
    QMdiSubWindow* theirs = opener_->frame();
    if (theirs && theirs->mdiArea() == area && theirs->isVisible() && !theirs->isMinimized())
        area->setActiveSubWindow(theirs);
}

QString FormName(const QMetaObject& meta)
{
    const QString full = QString::fromLatin1(meta.className());
    return full.mid(full.lastIndexOf(':') + 1);
}

FormRegistry& FormRegistry::instance()
{
    static FormRegistry r;
    return r;
}

void FormRegistry::add(Form* f)
{
    const QString name = QString::fromLatin1(f->metaObject()->className());
    f->setObjectName(FormName(*f->metaObject()));
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->opener_ = current();
    forms_[name] = f;
    if (area_) {
        QMdiSubWindow* sub = area_->addSubWindow(f);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(f->windowTitle());
        QObject::connect(f, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
        sub->adjustSize();
        sub->show();
    } else {
        f->show();
    }
    try {
        f->Form_Load();
        f->fitFrame();
    } catch (...) {
        // No half-filled screen stays open to be saved; the next load
        // starts afresh.
        close(f, true);
        throw;
    }
}

void FormRegistry::close(Form* f, bool force)
{
    f->forcing_ = force;
    if (QMdiSubWindow* sub = f->frame())
        sub->close();
    else
        f->close();
}

void FormRegistry::forget(Form* f)
{
    for (auto it = forms_.begin(); it != forms_.end(); ++it)
        if (it->second == f) {
            forms_.erase(it);
            return;
        }
}

Form* FormRegistry::find(const QString& className) const
{
    auto it = forms_.find(className);
    return it == forms_.end() ? nullptr : it->second.data();
}

Form* FormRegistry::current() const
{
    QMdiSubWindow* sub = area_ ? area_->currentSubWindow() : nullptr;
    return sub ? qobject_cast<Form*>(sub->widget()) : nullptr;
}

bool FormRegistry::closeAll(bool force)
{
    bool all = true;
    // Copy first: closing removes entries.
    std::vector<QPointer<Form>> open;
    for (auto& [name, f] : forms_)
        if (f)
            open.push_back(f);
    for (QPointer<Form>& f : open) {
        if (!f)
            continue;
        close(f, force);
        if (f && find(QString::fromLatin1(f->metaObject()->className())) == f)
            all = false;
        if (f)
            f->forcing_ = false;
    }
    return all;
}

int FormRegistry::count() const
{
    int n = 0;
    for (const auto& [name, f] : forms_)
        n += f ? 1 : 0;
    return n;
}

} // namespace oe
