#pragma once
// The message box family. At run time the forms library shows a real box;
// tests install a recorder that keeps each message and answers from a script.
#include <QString>
#include <functional>
#include <vector>

namespace oe {

enum class MsgButtons { OK, OKCancel, YesNo };
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgResult { OK, Cancel, Yes, No };

struct Message {
    QString text;
    QString title;  // already resolved: an empty title is the application's title
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 0;  // 0 = first button, 1 = second
};

using MessagePresenter = std::function<MsgResult(const Message&)>;

// The title an untitled box shows.
QString ApplicationTitle();

// Shows a message and answers the button pressed.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const QString& title = {}, int defaultButton = 0);

// Shortcuts for the usual shapes.
void MsgInfo(const QString& text, const QString& title = {});
void MsgExclamation(const QString& text, const QString& title = {});
void MsgCritical(const QString& text, const QString& title = {});
bool MsgYesNo(const QString& text, const QString& title = {}, MsgIcon icon = MsgIcon::Question,
              int defaultButton = 0);

// Replaces the presenter; answers the previous one.
MessagePresenter SetMessagePresenter(MessagePresenter p);

// Records every message and answers from a queue (then with the default
// button). Installs itself for its lifetime.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    void answer(MsgResult r) { answers_.push_back(r); }
    const std::vector<Message>& messages() const { return messages_; }
    const Message& last() const;
    bool empty() const { return messages_.empty(); }
    void clear() { messages_.clear(); }

private:
    MessagePresenter previous_;
    std::vector<Message> messages_;
    std::vector<MsgResult> answers_;
};

} // namespace oe
