// The windows around the game window on the screen: the loading window at start-up, the login,
// item, options and today windows. The game asks for each through its WindowHost; the host makes
// the widget, owned by the game window, and takes it off the screen when the game unloads the
// window. The game window itself is the client's own widget: the host asks the client to show it,
// and tells it when the game has unloaded it (the program then ends).
#pragma once

#include <QNetworkAccessManager>
#include <QPointer>
#include <functional>

#include "windows/window_host.h"

class QWidget;

namespace matgo {

struct Game;
class ItemDialog;
class LoadingDialog;
class LoginDialog;
class OptionsDialog;
class QtCanvasFactory;
class TodayDialog;

// What the host asks of the game window's widget.
struct GameWindowLink {
    // Shows the game window (modeless).
    std::function<void()> show;
    // The game has closed down: the client takes the game window away and ends the program.
    std::function<void()> unloaded;
};

class QtWindowHost final : public WindowHost {
  public:
    // The owner is the game window's widget: the login, item, options and today windows stay
    // over it, and the loading window is centred where it will be.
    QtWindowHost(Game& game, QtCanvasFactory& canvases, QWidget* owner, GameWindowLink gameWindow);
    ~QtWindowHost() override;
    QtWindowHost(const QtWindowHost&) = delete;
    QtWindowHost& operator=(const QtWindowHost&) = delete;

    void setApplicationTitle(std::string_view title) override;
    void showLoading(LoadingWindow& window) override;
    void showGame() override;
    void showLogin(LoginWindow& window) override;
    void showItems(ItemWindow& window) override;
    void showOptions(OptionsWindow& window) override;
    void showToday(TodayWindow& window) override;
    void changed(FormId form) override;
    void unloaded(FormId form) override;

    // The windows on the screen now (null when closed), for the client and its tests.
    LoadingDialog* loading() const;
    LoginDialog* login() const;
    ItemDialog* items() const;
    OptionsDialog* options() const;
    TodayDialog* today() const;

  private:
    void showOwned(QWidget& window);

    Game& game_;
    QtCanvasFactory& canvases_;
    QPointer<QWidget> owner_;
    GameWindowLink gameWindow_;
    QNetworkAccessManager network_;
    QPointer<LoadingDialog> loading_;
    QPointer<LoginDialog> login_;
    QPointer<ItemDialog> items_;
    QPointer<OptionsDialog> options_;
    QPointer<TodayDialog> today_;
};

}  // namespace matgo
