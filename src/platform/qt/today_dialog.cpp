#include "platform/qt/today_dialog.h"

#include <QCloseEvent>
#include <QMargins>
#include <QPushButton>
#include <QScreen>

#include "engine/game.h"
#include "platform/qt/form_text.h"
#include "platform/qt/panel_browser.h"
#include "platform/qt/window_placement.h"
#include "windows/today_window.h"

namespace matgo {

namespace {

// The part of the game window that holds no control of the game: the board's right-hand columns
// (the players' panels, the mission, the chat's text and the ranking page) below the menu buttons
// and the replay bar, above the chat's stop button.
constexpr QRect kFreePart{588, 28, 412, 423};
// Before a window is first shown its frame is not known yet (the window manager adds it when it
// maps the window): the place allows for a title bar and thin borders.
constexpr QMargins kFrameAllowance{4, 32, 4, 4};
constexpr QSize kCloseButtonSize{24, 20};
constexpr int kCloseButtonMargin = 4;

}  // namespace

TodayDialog::TodayDialog(Game& game, TodayWindow& window, QNetworkAccessManager& network,
                         QWidget* owner)
    : QWidget(owner, Qt::Dialog),
      game_(game),
      window_(window),
      pictureBox_(new QWidget(this)),
      page_(new PanelBrowser(network, pictureBox_)),
      close_(new QPushButton(QStringLiteral("X"), this)) {
    const PictureControl& box = window.picToday;
    setFixedSize(box.Left + box.Width, box.Top + box.Height);
    connect(page_, &PanelBrowser::loaded, this,
            [this] { window_.webToday.DocumentComplete = true; });
    close_->setObjectName(QStringLiteral("todayClose"));
    close_->setToolTip(QStringLiteral("닫기"));
    close_->setFocusPolicy(Qt::NoFocus);
    close_->setGeometry(
        QRect(QPoint(width() - kCloseButtonSize.width() - kCloseButtonMargin, kCloseButtonMargin),
              kCloseButtonSize));
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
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

void TodayDialog::placeBeside(const QWidget& owner) {
    const QScreen* screen = owner.screen();
    const QRect room = screen != nullptr ? screen->availableGeometry() : owner.frameGeometry();
    const QRect frame = frameGeometry();
    const QRect framed = frame.size() == size() ? frame.marginsAdded(kFrameAllowance) : frame;
    // A window's place is its frame's corner.
    const QRect free(owner.mapToGlobal(kFreePart.topLeft()), kFreePart.size());
    move(TodayWindow_Place(owner.frameGeometry(), framed.size(), room, free));
}

void TodayDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!unloaded_) {
        frmToday_Unload(game_);
    }
}

}  // namespace matgo
