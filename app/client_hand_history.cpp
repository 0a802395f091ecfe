#include "client_hand_history.h"

#include <QAbstractEventDispatcher>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <cstdlib>
#include <utility>

#include "platform/qt/game_window_widget.h"
#include "platform/qt/hand_list_dialog.h"
#include "platform/qt/qt_event_loop.h"
#include "platform/qt/replay_bar.h"

namespace matgo {

namespace {

// How many hands the window lists.
constexpr int kListedHands = 300;
// Game time after which a run-up that never reaches its question gives up; a hand takes minutes.
constexpr double kRunUpLimitSeconds = 3 * 3600;
// Under the start and item buttons, on the felt that stays empty between hands, clear of the
// user's status bar.
constexpr QRect kListButtonPlace{279, 424, 240, 21};
constexpr const char* kListButtonStyle =
    "QPushButton { color: white; background: #2f5d3a; border: 1px solid #9fd3a8;"
    " border-radius: 6px; font-weight: bold; }"
    "QPushButton:hover { background: #3d7a4c; }";

// A step of the game is under way while one of its timers' handlers runs, even between waits.
bool timerTicking(const GameWindow& window) {
    for (const TimerControl* timer :
         {&window.tmrMix, &window.겜차례타이머, &window.겜폭탄타이머, &window.타머_파워바,
          &window.tmrGostop, &window.tmrGuja, &window.tmrSelect, &window.tmrWave, &window.tmrHuu}) {
        if (timer->isTicking()) {
            return true;
        }
    }
    return false;
}

bool isSpeedKey(const QEvent& event) {
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_Left || key.key() == Qt::Key_Right;
}

}  // namespace

std::string ClientHandHistory_Folder() {
    return HandStore_Folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

ClientHandHistory::ClientHandHistory(Game& game, QtEventLoop& loop, GameWindowWidget& window,
                                     HandHistory::ListenerMaker makeListener,
                                     const std::string& folder)
    : game_(game),
      loop_(loop),
      window_(window),
      store_(folder),
      look_(window.scene()),
      history_(game, store_, std::move(makeListener),
               [](const std::string& problem) { qWarning("%s", problem.c_str()); }),
      listButton_(new QPushButton(QStringLiteral("지난 판 보기"), &window)),
      bar_(new ReplayBar(&window)) {
    history_.setWindowLook(&look_);
    listButton_->setObjectName(QStringLiteral("handListButton"));
    listButton_->setGeometry(kListButtonPlace);
    listButton_->setStyleSheet(QString::fromLatin1(kListButtonStyle));
    listButton_->setFocusPolicy(Qt::NoFocus);
    listButton_->setToolTip(QStringLiteral("지난 판을 다시 보거나 줄로 복사합니다"));
    listButton_->hide();
    connect(listButton_, &QPushButton::clicked, this, &ClientHandHistory::openList);
    connect(bar_, &ReplayBar::pauseToggled, this, [this] {
        if (HandReplay* replay = history_.replay()) {
            replay->setPaused(!replay->paused());
        }
        follow();
    });
    connect(bar_, &ReplayBar::backRequested, this, &ClientHandHistory::stepBack);
    connect(bar_, &ReplayBar::stepRequested, this, [this] {
        if (HandReplay* replay = history_.replay()) {
            replay->step();
        }
    });
    connect(bar_, &ReplayBar::leaveRequested, this, [this] {
        if (HandReplay* replay = history_.replay()) {
            replay->leave();
        }
    });
    window_.installEventFilter(this);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &ClientHandHistory::follow);
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &ClientHandHistory::follow);
    }
}

ClientHandHistory::~ClientHandHistory() {
    window_.removeEventFilter(this);
}

void ClientHandHistory::closing() {
    history_.closing();
}

void ClientHandHistory::follow() {
    if (following_) {
        return;
    }
    const QScopedValueRollback<bool> following(following_, true);
    const bool atRest = loop_.waitDepth() == 0 && !timerTicking(game_.window);
    history_.follow(atRest);
    HandReplay* replay = history_.replay();
    if (replay == nullptr) {
        // Left during a step back, before its run-up.
        loop_.endRunUp();
    } else if (replay->steppingBack() && atRest && !runUpPosted_) {
        runUpPosted_ = true;
        loop_.post([this] { runUp(); });
    }
    const bool mayWatch = history_.mayWatch() && !game_.Account.Name.empty();
    listButton_->setVisible(mayWatch && game_.window.Visible);
    if (list_ != nullptr) {
        list_->setWatchAllowed(mayWatch);
    }
    if (replay != nullptr) {
        const bool over = game_.GameInfo.HandState == "F" || replay->atEnd();
        const bool goingBack = replay->steppingBack() || replay->runningUp();
        bar_->showProgress({replay->played(), replay->total(), replay->paused(), over,
                            replay->played() > 0 && !goingBack && !replay->leaving()});
        bar_->show();
        bar_->raise();
    } else if (bar_->isVisible()) {
        bar_->hide();
        window_.syncFromGame();
    }
}

void ClientHandHistory::openList() {
    if (list_ == nullptr) {
        list_ = new HandListDialog(&window_);
        list_->setAttribute(Qt::WA_DeleteOnClose);
        connect(list_, &HandListDialog::watchRequested, this, &ClientHandHistory::watch);
    }
    list_->setHands(store_.latest(kListedHands));
    list_->setWatchAllowed(history_.mayWatch());
    if (!list_->isVisible()) {
        list_->move(window_.geometry().center() - list_->rect().center());
    }
    list_->show();
    list_->raise();
    list_->activateWindow();
}

// Runs from the game's loop, not inside the list window's click, since the hand's first turn
// plays before it returns.
void ClientHandHistory::watch(const HandRecord& record) {
    if (!history_.mayWatch()) {
        return;
    }
    if (list_ != nullptr) {
        list_->hide();
    }
    listButton_->hide();
    loop_.post([this, record] {
        if (history_.mayWatch()) {
            bar_->showProgress({0, record.decisions.size(), false, false, false});
            bar_->show();
            history_.watch(record);
            window_.syncFromGame();
        }
    });
}

// The step under way finishes on virtual time, unseen and unheard; once the game is between its
// steps, runUp() takes the replay back.
void ClientHandHistory::stepBack() {
    HandReplay* replay = history_.replay();
    if (replay == nullptr) {
        return;
    }
    replay->stepBack();
    if (replay->steppingBack()) {
        loop_.beginRunUp();
    }
    follow();
}

// Runs from the game's loop, not inside follow(), since the replay is held at its question
// inside the run-up's last step and follow() must go on meanwhile.
void ClientHandHistory::runUp() {
    runUpPosted_ = false;
    HandReplay* replay = history_.replay();
    if (replay == nullptr || !replay->steppingBack()) {
        loop_.endRunUp();
        return;
    }
    loop_.beginRunUp();
    replay->restart([this] {
        loop_.endRunUp();
        window_.syncFromGame();
    });
    // The replay may have arrived while the hand was dealt, and may even be stepping back again.
    replay = history_.replay();
    if (replay != nullptr && replay->runningUp()) {
        loop_.runUp(kRunUpLimitSeconds);
    }
}

bool ClientHandHistory::replayRunning() {
    return history_.replay() != nullptr && game_.GameInfo.HandState != "F";
}

// Once the replayed hand is over, its result picture takes the click that dismisses it.
bool ClientHandHistory::onResult(const QEvent& event) const {
    const PictureControl& result = game_.window.picResult;
    const QPoint at = static_cast<const QMouseEvent&>(event).position().toPoint();
    return game_.GameInfo.HandState == "F" && result.Visible &&
           window_.scene().bounds(result).contains(at);
}

// While the hand plays itself the watcher's clicks and keys would play into it, and the board's
// own buttons would act as if the replayed hand were his; only its result takes a click. A close
// from the window system leaves the replay first.
bool ClientHandHistory::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return QObject::eventFilter(watched, event);
    }
    if (history_.replay() == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
        // A release always passes: the press it ends went through (the result's OK, which hides
        // the result) or it finds nothing pressed.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return !onResult(*event);
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return replayRunning() && !isSpeedKey(*event);
        case QEvent::Close:
            if (event->spontaneous()) {
                history_.replay()->leave();
                event->ignore();
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace matgo
