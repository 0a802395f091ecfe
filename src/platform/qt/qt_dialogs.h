// Message boxes of the game window: a QMessageBox with the game's text, caption, buttons (labelled
// in Korean) and icon, shown modally over the owner window, the answer being the button the user
// pressed. Closing a box without pressing a button (Escape, the title bar) gives the answer of its
// cancelling button: Cancel where the box has one, No for a yes/no box, Ok for a box with Ok alone.
//
// Tests answer boxes without a person through setAnswerer: the box is built exactly as it would
// be shown, handed to the answerer instead of being shown, and the button the answerer returns
// counts as pressed. The box's buttons, caption, text and icon can be read from it.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <functional>

#include "platform/dialogs.h"

namespace matgo {

class QtDialogs final : public Dialogs {
  public:
    using Answerer = std::function<QMessageBox::StandardButton(const QMessageBox&)>;

    MessageAnswer messageBox(const MessageBoxRequest& request) override;

    // The window the boxes are shown over; none centres them on the screen.
    void setOwner(QWidget* owner) { owner_ = owner; }
    // When set, boxes are answered by it and never shown; an empty answerer shows them again.
    void setAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }

  private:
    QPointer<QWidget> owner_;
    Answerer answerer_;
};

// The answer for a pressed button of a box with the given buttons; a button the box does not
// have (or none) gives the answer of its cancelling button.
MessageAnswer AnswerFor(MessageButtons buttons, QMessageBox::StandardButton pressed);

}  // namespace matgo
