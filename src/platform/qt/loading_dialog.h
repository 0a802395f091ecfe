// The loading window on the screen: its caption and its picture filling the window. It is modal
// while the game starts and closes when the game's timer unloads it; closing it sooner lets the
// start go on at once.
#pragma once

#include <QDialog>

namespace matgo {

struct Game;
struct LoadingWindow;
class PictureCache;

class LoadingDialog final : public QDialog {
    Q_OBJECT

  public:
    LoadingDialog(Game& game, LoadingWindow& window, PictureCache& pictures, QWidget* owner);

    // The game unloaded the loading window: its modal run ends.
    void unload();

  public slots:
    void reject() override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Game& game_;
    LoadingWindow& window_;
    PictureCache& pictures_;
    bool unloaded_ = false;
};

}  // namespace matgo
