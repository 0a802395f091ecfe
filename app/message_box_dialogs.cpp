/*
 * Turns a game message request into a modal QMessageBox over the owner widget, then maps the
 * pressed Qt button back to the game's answer.
 */
#include "message_box_dialogs.h"

namespace matgo {

namespace {

QMessageBox::StandardButtons buttonsOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        // Ok, like any value the switch does not list, gets a lone Ok button.
        case MessageButtons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Exclamation:
            // Exclamation shows Qt's warning icon.
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
        // None and unlisted values give no icon.
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

MessageAnswer answerOf(int button) {
    switch (button) {
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Retry:
            return MessageAnswer::Retry;
        // Ok, and any button code not listed, reads as Ok.
        default:
            return MessageAnswer::Ok;
    }
}

}  // namespace

MessageAnswer MessageBoxDialogs::messageBox(const MessageBoxRequest& request) {
    // owner_ is a QPointer, so an owner that was deleted leaves the box without a parent.
    QMessageBox box(iconOf(request.icon), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), buttonsOf(request.buttons), owner_);
    // exec() blocks in its own event loop until a button is chosen and returns that button's code.
    return answerOf(box.exec());
}

}  // namespace matgo
