#include "runtime/forms/Form.h"

#include <QApplication>
#include <QPushButton>

namespace oe {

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
    target->click();
    return true;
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
    FormRegistry::instance().forget(this);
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
