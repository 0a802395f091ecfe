// The sign-in: the game name and password typed into a small dialog, handed to the game's login
// window data and its login procedure, until the login window's own widget is wired in.
#pragma once

#include <QDialog>

class QLineEdit;

namespace matgo {

struct Game;
struct LoginWindow;

class SignInDialog : public QDialog {
    Q_OBJECT

  public:
    SignInDialog(Game& game, LoginWindow& window, QWidget* parent = nullptr);

  private:
    void signIn();

    Game& game_;
    LoginWindow& window_;
    QLineEdit* name_;
    QLineEdit* password_;
};

}  // namespace matgo
