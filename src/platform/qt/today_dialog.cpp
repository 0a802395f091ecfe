#include "platform/qt/today_dialog.h"

#include <QCloseEvent>
#include <QScreen>

#include "engine/game.h"
#include "platform/qt/form_text.h"
#include "platform/qt/panel_browser.h"
#include "windows/today_window.h"

namespace matgo {

TodayDialog::TodayDialog(Game& game, TodayWindow& window, QNetworkAccessManager& network,
                         QWidget* owner)
    : QWidget(owner, Qt::Window),
      game_(game),
      window_(window),
      pictureBox_(new QWidget(this)),
      page_(new PanelBrowser(network, pictureBox_)) {
    const PictureControl& box = window.picToday;
    setFixedSize(box.Left + box.Width, box.Top + box.Height);
    connect(page_, &PanelBrowser::loaded, this,
            [this] { window_.webToday.DocumentComplete = true; });
    sync();
}

void TodayDialog::sync() {
    if (unloaded_) {
        return;
    }
    setWindowTitle(toQString(window_.Caption));
    const PictureControl& box = window_.picToday;
    pictureBox_->setGeometry(box.Left, box.Top, box.Width, box.Height);
    pictureBox_->setVisible(box.Visible);
    const WebPanel& panel = window_.webToday;
    page_->setGeometry(panel.Left, panel.Top, panel.Width, panel.Height);
    if (panel.Address != pageAddress_ || panel.Reloads != pageReloads_) {
        pageAddress_ = panel.Address;
        pageReloads_ = panel.Reloads;
        page_->load(toQString(panel.Address), game_.Online.HttpTimeout);
    }
}

void TodayDialog::unload() {
    unloaded_ = true;
    hide();
    deleteLater();
}

// To the right of the owner, else to its left; on a screen too narrow for either, at the
// screen's right edge, over the owner's side panels rather than its board.
void TodayDialog::placeBeside(const QWidget& owner) {
    const QRect beside = owner.frameGeometry();
    const QSize size = frameGeometry().size();
    QPoint at(beside.right() + 1, beside.top());
    const QScreen* screen = owner.screen();
    if (screen == nullptr) {
        move(at);
        return;
    }
    const QRect room = screen->availableGeometry();
    if (at.x() + size.width() > room.right() + 1) {
        at.setX(beside.left() - size.width() >= room.left() ? beside.left() - size.width()
                                                            : room.right() + 1 - size.width());
    }
    at.setX(qMax(room.left(), at.x()));
    at.setY(qBound(room.top(), at.y(), qMax(room.top(), room.bottom() + 1 - size.height())));
    move(at);
}

void TodayDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!unloaded_) {
        frmToday_Unload(game_);
    }
}

}  // namespace matgo
