// The bar over the board while a kept hand is watched again: how far the replay is, and the
// buttons to pause or go on, to go one decision back or forward, and to leave to an empty board.
#pragma once

#include <QWidget>
#include <cstddef>

class QLabel;
class QPushButton;

namespace matgo {

struct ReplayProgress {
    std::size_t played = 0;
    std::size_t total = 0;
    bool paused = false;
    // The hand, or its record, has come to its end.
    bool over = false;
    bool mayStepBack = false;
};

class ReplayBar final : public QWidget {
    Q_OBJECT

  public:
    explicit ReplayBar(QWidget* board);

    void showProgress(const ReplayProgress& progress);

    QPushButton* pauseButton() const { return pause_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* stepButton() const { return step_; }
    QPushButton* leaveButton() const { return leave_; }

  signals:
    void pauseToggled();
    void backRequested();
    void stepRequested();
    void leaveRequested();

  private:
    QLabel* progress_;
    QPushButton* pause_;
    QPushButton* back_;
    QPushButton* step_;
    QPushButton* leave_;
};

}  // namespace matgo
