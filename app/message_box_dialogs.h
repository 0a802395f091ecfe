// The game's message boxes as Qt message boxes over the game window.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "platform/dialogs.h"

namespace matgo {

class MessageBoxDialogs final : public Dialogs {
  public:
    void setOwner(QWidget* owner) { owner_ = owner; }
    MessageAnswer messageBox(const MessageBoxRequest& request) override;

  private:
    QPointer<QWidget> owner_;
};

}  // namespace matgo
