/*
 * Turns the game's message-box requests into a QMessageBox and maps the pressed button back to the
 * game's answer. The request's buttons and icon are translated to Qt's and the buttons relabelled.
 * The text is shown plain, with its CR LF breaks made LF. When an answerer is set, it gets the
 * built box instead of the box being shown. Either way AnswerFor maps the reported button, falling
 * back to the answer of the cancelling button.
 */
#include "platform/qt/qt_dialogs.h"

#include <QAbstractButton>
#include <optional>
#include <utility>

namespace matgo {

namespace {

QMessageBox::StandardButtons standardButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enumeration, which gets a box with Ok alone.
    return QMessageBox::Ok;
}

// Stands for closing a box unanswered: Ok or No for boxes without Cancel, Cancel otherwise. Each
// value it returns is mapped by answerOf, which the dereference in AnswerFor relies on.
QMessageBox::StandardButton cancellingButton(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::YesNo:
            return QMessageBox::No;
        case MessageButtons::OkCancel:
        case MessageButtons::YesNoCancel:
        case MessageButtons::RetryCancel:
            break;
    }
    return QMessageBox::Cancel;
}

QMessageBox::Icon iconFor(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

std::optional<MessageAnswer> answerOf(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Retry:
            return MessageAnswer::Retry;
        default:
            // Any other button, NoButton included, has no answer of its own.
            return std::nullopt;
    }
}

// The buttons speak the game's language whatever translations of Qt are installed.
void labelButtons(QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, const char*> labels[] = {
        {QMessageBox::Ok, "확인"},
        {QMessageBox::Cancel, "취소"},
        {QMessageBox::Yes, "예(&Y)"},
        {QMessageBox::No, "아니요(&N)"},
        {QMessageBox::Retry, "다시 시도(&R)"},
    };
    for (const auto& [button, label] : labels) {
        if (QAbstractButton* shown = box.button(button)) {
            shown->setText(QString::fromUtf8(label));
        }
    }
}

// The game's texts break lines with CR LF; a box breaks them at LF.
QString displayText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

MessageAnswer AnswerFor(MessageButtons buttons, QMessageBox::StandardButton pressed) {
    // A press counts only if the box was built with that button. For example, Retry reported for a
    // YesNo box falls through to No.
    if (standardButtons(buttons).testFlag(pressed)) {
        if (const std::optional<MessageAnswer> answer = answerOf(pressed)) {
            return *answer;
        }
    }
    return *answerOf(cancellingButton(buttons));
}

MessageAnswer QtDialogs::messageBox(const MessageBoxRequest& request) {
    QMessageBox box(iconFor(request.icon), QString::fromStdString(request.caption),
                    displayText(request.text), standardButtons(request.buttons), owner_.data());
    // Keeps characters such as < in the game's text from being read as markup.
    box.setTextFormat(Qt::PlainText);
    labelButtons(box);
    // Escape then presses this button, so its answer comes back.
    box.setEscapeButton(cancellingButton(request.buttons));
    if (answerer_) {
        return AnswerFor(request.buttons, answerer_(box));
    }
    box.exec();
    // A box closed without a button reports no standard button, which AnswerFor turns into the
    // cancelling answer.
    return AnswerFor(request.buttons, box.standardButton(box.clickedButton()));
}

}  // namespace matgo
