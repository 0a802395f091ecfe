/*
 * A bar that is a child of the board, placed at a fixed spot and hidden when made. Its four
 * buttons only pass their clicks on as signals. showProgress sets the text and the enabled buttons
 * from a ReplayProgress: with played 12, total 40 and paused, it shows "12 / 40 수", the pause
 * button reads "계속", and stepping forward is enabled.
 */
#include "platform/qt/replay_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace matgo {

namespace {

// Over the room title at the top of the board (the replay's title), clear of the menu buttons and
// of the cards below.
constexpr QRect kBarPlace{8, 1, 676, 27};
// The selector matgo--ReplayBar is Qt's stylesheet form of the namespaced class name, so only the
// bar itself gets the frame and background.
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
      back_(new QPushButton(QStringLiteral("한 수 뒤로"), this)),
      step_(new QPushButton(QStringLiteral("한 수 앞으로"), this)),
      leave_(new QPushButton(QStringLiteral("나가기"), this)) {
    setObjectName(QStringLiteral("replayBar"));
    // A plain QWidget subclass paints its stylesheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kStyle));
    setGeometry(kBarPlace);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 1, 4, 1);
    layout->addWidget(progress_, 1);
    for (QPushButton* button : {pause_, back_, step_, leave_}) {
        // Without focus, clicking a button leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    connect(pause_, &QPushButton::clicked, this, &ReplayBar::pauseToggled);
    connect(back_, &QPushButton::clicked, this, &ReplayBar::backRequested);
    connect(step_, &QPushButton::clicked, this, &ReplayBar::stepRequested);
    connect(leave_, &QPushButton::clicked, this, &ReplayBar::leaveRequested);
    hide();
}

void ReplayBar::showProgress(const ReplayProgress& progress) {
    // Once over, the count is replaced by the end text.
    progress_->setText(progress.over ? QStringLiteral("지난 판 다시 보기: 끝")
                                     : QStringLiteral("지난 판 다시 보기: %1 / %2 수")
                                           .arg(progress.played)
                                           .arg(progress.total));
    pause_->setText(progress.paused ? QStringLiteral("계속") : QStringLiteral("멈춤"));
    // Stepping forward needs a paused, unfinished replay; stepping back depends only on
    // mayStepBack, even after the end.
    pause_->setEnabled(!progress.over);
    back_->setEnabled(progress.mayStepBack);
    step_->setEnabled(!progress.over && progress.paused);
}

}  // namespace matgo
