#include "platform/qt/replay_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace matgo {

namespace {

// Over the room title at the top of the board (the replay's title), clear of the menu buttons and
// of the cards below.
constexpr QRect kBarPlace{8, 1, 676, 27};
constexpr const char* kStyle =
    "matgo--ReplayBar { background: #10281a; border: 1px solid #6fae7c; border-radius: 6px; }"
    "QLabel { color: #ffd75a; font-weight: bold; }"
    "QPushButton { color: white; background: #2f5d3a; border: 1px solid #9fd3a8;"
    " border-radius: 4px; padding: 1px 10px; }"
    "QPushButton:disabled { color: #8a8a8a; border-color: #5a5a5a; }";

}  // namespace

ReplayBar::ReplayBar(QWidget* board)
    : QWidget(board),
      progress_(new QLabel(this)),
      pause_(new QPushButton(this)),
      step_(new QPushButton(QStringLiteral("한 수 앞으로"), this)),
      leave_(new QPushButton(QStringLiteral("나가기"), this)) {
    setObjectName(QStringLiteral("replayBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kStyle));
    setGeometry(kBarPlace);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 1, 4, 1);
    layout->addWidget(progress_, 1);
    for (QPushButton* button : {pause_, step_, leave_}) {
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    connect(pause_, &QPushButton::clicked, this, &ReplayBar::pauseToggled);
    connect(step_, &QPushButton::clicked, this, &ReplayBar::stepRequested);
    connect(leave_, &QPushButton::clicked, this, &ReplayBar::leaveRequested);
    hide();
}

void ReplayBar::showProgress(std::size_t played, std::size_t total, bool paused, bool over) {
    progress_->setText(
        over ? QStringLiteral("지난 판 다시 보기: 끝")
             : QStringLiteral("지난 판 다시 보기: %1 / %2 수").arg(played).arg(total));
    pause_->setText(paused ? QStringLiteral("계속") : QStringLiteral("멈춤"));
    pause_->setEnabled(!over);
    step_->setEnabled(!over && paused);
}

}  // namespace matgo
