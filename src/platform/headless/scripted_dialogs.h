// Message boxes without a screen: answers come from a script, and every box shown is logged so
// that tests can read what the user would have seen. An unscripted box gets its first button.
#pragma once

#include <deque>
#include <vector>

#include "platform/dialogs.h"

namespace matgo {

class ScriptedDialogs final : public Dialogs {
  public:
    MessageAnswer messageBox(const MessageBoxRequest& request) override;

    void script(MessageAnswer answer) { answers_.push_back(answer); }
    const std::vector<MessageBoxRequest>& shown() const { return shown_; }

  private:
    std::deque<MessageAnswer> answers_;
    std::vector<MessageBoxRequest> shown_;
};

MessageAnswer FirstButton(MessageButtons buttons);

}  // namespace matgo
