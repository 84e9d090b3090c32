/*
 * Routes every message box through one replaceable presenter. MsgBox fills a Message, giving an
 * untitled one the application's title, and calls whatever presenter is installed. The default
 * presenter writes to standard error and answers the default button. MessageRecorder swaps in its
 * own presenter for its lifetime and restores the previous one.
 */
#include "runtime/Messages.h"

#include <stdexcept>

namespace oe {

namespace {
// Picks the answer a box falls back to: in a two-button box, defaultButton 0 means the first
// button (OK or Yes) and any other value the second.
MsgResult defaultAnswer(const Message& m)
{
    switch (m.buttons) {
    case MsgButtons::OK:
        return MsgResult::OK;
    case MsgButtons::OKCancel:
        return m.defaultButton == 0 ? MsgResult::OK : MsgResult::Cancel;
    case MsgButtons::YesNo:
        return m.defaultButton == 0 ? MsgResult::Yes : MsgResult::No;
    }
    // Any value the switch does not name answers OK.
    return MsgResult::OK;
}

MessagePresenter& presenter()
{
    // Without a screen (command line, services in tests) messages go to
    // standard error and the default button answers.
    static MessagePresenter p = [](const Message& m) {
        fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.text));
        return defaultAnswer(m);
    };
    return p;
}
} // namespace

QString ApplicationTitle() { return QStringLiteral("Order Entry"); }

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 int defaultButton)
{
    Message m;
    m.text = text;
    m.title = title.isEmpty() ? ApplicationTitle() : title;
    m.buttons = buttons;
    m.icon = icon;
    m.defaultButton = defaultButton;
    return presenter()(m);
}

void MsgInfo(const QString& text, const QString& title)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Information, title);
}

void MsgExclamation(const QString& text, const QString& title)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title);
}

void MsgCritical(const QString& text, const QString& title)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Critical, title);
}

bool MsgYesNo(const QString& text, const QString& title, MsgIcon icon, int defaultButton)
{
    return MsgBox(text, MsgButtons::YesNo, icon, title, defaultButton) == MsgResult::Yes;
}

MessagePresenter SetMessagePresenter(MessagePresenter p)
{
    // Copies the current presenter before overwriting it, so the caller can put it back.
    MessagePresenter old = presenter();
    presenter() = std::move(p);
    return old;
}

MessageRecorder::MessageRecorder()
{
    // The lambda captures this, so it is valid only while the recorder lives, and the destructor
    // puts previous_ back. Queued answers are used first in, first out.
    previous_ = SetMessagePresenter([this](const Message& m) {
        messages_.push_back(m);
        if (!answers_.empty()) {
            const MsgResult r = answers_.front();
            answers_.erase(answers_.begin());
            return r;
        }
        return defaultAnswer(m);
    });
}

MessageRecorder::~MessageRecorder() { SetMessagePresenter(previous_); }

const Message& MessageRecorder::last() const
{
    if (messages_.empty())
        throw std::logic_error("no message was shown");
    return messages_.back();
}

} // namespace oe
