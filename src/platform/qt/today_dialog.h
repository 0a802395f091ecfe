// The today window on the screen: the news page in a web panel inside the window's picture box.
// It stays open beside the game window until the user closes it or the program ends. A page that
// does not come leaves the panel blank. It is a dialog of the game window, so that a window
// manager keeps it above the game window as long as it is open; its own close button closes it
// where no window manager gives it a frame to close it by.
#pragma once

#include <QWidget>
#include <string>

class QNetworkAccessManager;
class QPushButton;

namespace matgo {

struct Game;
struct TodayWindow;
class PanelBrowser;

class TodayDialog final : public QWidget {
    Q_OBJECT

  public:
    TodayDialog(Game& game, TodayWindow& window, QNetworkAccessManager& network, QWidget* owner);

    void sync();
    // The game unloaded the today window: it leaves the screen without asking the game again.
    void unload();
    // Places the window beside the owner where the screen has room, else over the part of the
    // owner that holds no control, as far as the screen allows.
    void placeBeside(const QWidget& owner);

    PanelBrowser* page() const { return page_; }
    QPushButton* closeButton() const { return close_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    Game& game_;
    TodayWindow& window_;
    QWidget* pictureBox_;
    PanelBrowser* page_;
    QPushButton* close_;
    std::string pageAddress_;
    int pageReloads_ = -1;
    bool unloaded_ = false;
};

}  // namespace matgo
