// The today window on the screen: the news page in a web panel inside the window's picture box.
// It stays open beside the game window until the user closes it or the program ends. A page that
// does not come leaves the panel blank.
#pragma once

#include <QWidget>
#include <string>

class QNetworkAccessManager;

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
    // Places the window beside the owner, on the side the screen has room for.
    void placeBeside(const QWidget& owner);

    PanelBrowser* page() const { return page_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    Game& game_;
    TodayWindow& window_;
    QWidget* pictureBox_;
    PanelBrowser* page_;
    std::string pageAddress_;
    int pageReloads_ = -1;
    bool unloaded_ = false;
};

}  // namespace matgo
