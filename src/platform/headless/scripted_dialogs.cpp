/*
 * Answers message boxes from a queue of scripted answers, oldest first, and logs every request;
 * once the queue is empty each box gets the first button of its kind.
 */
#include "platform/headless/scripted_dialogs.h"

namespace matgo {

MessageAnswer FirstButton(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Yes;
        case MessageButtons::RetryCancel:
            return MessageAnswer::Retry;
        case MessageButtons::Ok:
        case MessageButtons::OkCancel:
            // Ok and OkCancel both start with Ok, the answer returned after the switch.
            break;
    }
    return MessageAnswer::Ok;
}

MessageAnswer ScriptedDialogs::messageBox(const MessageBoxRequest& request) {
    shown_.push_back(request);
    if (answers_.empty()) {
        return FirstButton(request.buttons);
    }
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

}  // namespace matgo
