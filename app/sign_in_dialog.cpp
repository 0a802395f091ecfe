/*
 * Collects a game name and password in a Qt dialog, copies them into the login window's two text
 * boxes and runs the game's login procedure, closing the dialog only once that procedure has
 * unloaded the login window.
 */
#include "sign_in_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "engine/game.h"
#include "online/login.h"

namespace matgo {

SignInDialog::SignInDialog(Game& game, LoginWindow& window, QWidget* parent)
    : QDialog(parent),
      game_(game),
      window_(window),
      name_(new QLineEdit),
      password_(new QLineEdit) {
    setObjectName(QStringLiteral("signIn"));
    setWindowTitle(QString::fromStdString(game.Program.Title) + QStringLiteral(" 로그인"));
    name_->setObjectName(QStringLiteral("name"));
    password_->setObjectName(QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    // The buttons' accepted signal goes to signIn rather than accept, so pressing the login button
    // does not close the dialog by itself.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("로그인"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("닫기"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("게임 이름"), name_);
    form->addRow(QStringLiteral("비밀번호"), password_);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &SignInDialog::signIn);
    // Closing only rejects the dialog; the login window's boxes are left as they were.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The login procedure says what went wrong itself; the dialog stays open until it unloads the
// login window.
void SignInDialog::signIn() {
    window_.박스_로그인[kNameBox].Text = name_->text().toStdString();
    window_.박스_로그인[kPasswordBox].Text = password_->text().toStdString();
    frmNet_Login(game_, window_);
    if (!window_.Loaded) {
        accept();
    }
}

}  // namespace matgo
