// The client's side of the kept hands: the store in the user's data folder, the "지난 판" button
// on the board (shown while no hand runs), the window that lists the hands, and the bar over the
// board while one is watched again, where a step back runs the hand up again on virtual time.
// During a replay the board takes no clicks but on the replayed hand's result (the hand plays
// itself); the speed keys still work. Whatever the game does, the history follows it on every pass
// of the event loop.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "canvas_look.h"
#include "history/hand_history.h"
#include "history/hand_store.h"
#include "platform/qt/hand_list_dialog.h"

class QPushButton;

namespace matgo {

class GameWindowWidget;
class QtEventLoop;
class ReplayBar;

class ClientHandHistory final : public QObject {
    Q_OBJECT

  public:
    ClientHandHistory(Game& game, QtEventLoop& loop, GameWindowWidget& window,
                      HandHistory::ListenerMaker makeListener, const std::string& folder);
    ~ClientHandHistory() override;

    // The program closes: the hand under way is kept as unfinished.
    void closing();
    // Opens the "지난 판" window with the latest hands.
    void openList();

    HandHistory& history() { return history_; }
    QPushButton* listButton() const { return listButton_; }
    HandListDialog* list() const { return list_; }
    ReplayBar* bar() const { return bar_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void follow();
    void watch(const HandRecord& record);
    void stepBack();
    void runUp();
    bool replayRunning();
    bool onResult(const QEvent& event) const;

    Game& game_;
    QtEventLoop& loop_;
    GameWindowWidget& window_;
    HandStore store_;
    CanvasLook look_;
    HandHistory history_;
    QPushButton* listButton_;
    QPointer<HandListDialog> list_;
    ReplayBar* bar_;
    bool following_ = false;
    bool runUpPosted_ = false;
};

// The store's folder for this user: "velmora-matgo" in $XDG_DATA_HOME or ~/.local/share.
std::string ClientHandHistory_Folder();

}  // namespace matgo
