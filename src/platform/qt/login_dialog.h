// The login window on the screen: the background picture with the buttons the game draws on it,
// the game-name and password boxes, and the banner panel. Every key typed into a box, every focus
// change and every mouse press on the background goes to the game's login procedures; the widgets
// then show the login window's controls as the game left them.
//
// The window has no frame: its picture carries its own title bar and close button. It can be
// moved by dragging the picture where nothing is clickable.
#pragma once

#include <QWidget>
#include <array>
#include <string>

class QLineEdit;
class QNetworkAccessManager;

namespace matgo {

struct Game;
struct LoginWindow;
class PanelBrowser;
class PictureBoxView;
class QtCanvasFactory;

class LoginDialog final : public QWidget {
    Q_OBJECT

  public:
    LoginDialog(Game& game, LoginWindow& window, QtCanvasFactory& canvases,
                QNetworkAccessManager& network, QWidget* owner);

    // Shows the login window's controls as they are now.
    void sync();
    // The game unloaded the login window: it leaves the screen without asking the game again.
    void unload();

    QLineEdit* box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
    PanelBrowser* banner() const { return banner_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    int boxIndexOf(const QObject* object) const;
    bool keyPressed(int box, const QKeyEvent& key);
    void focusTaken(int box);
    void syncBox(int index);
    void syncBanner();

    Game& game_;
    LoginWindow& window_;
    PictureBoxView* background_;
    std::array<QLineEdit*, 2> boxes_{};
    QWidget* bannerArea_;
    PanelBrowser* banner_;
    std::string bannerAddress_;
    int bannerReloads_ = -1;
    bool unloaded_ = false;
};

}  // namespace matgo
