// The bar over the board while a kept hand is watched again: how far the replay is, and the
// buttons to pause or go on, to play one decision, and to leave to an empty board.
#pragma once

#include <QWidget>
#include <cstddef>

class QLabel;
class QPushButton;

namespace matgo {

class ReplayBar final : public QWidget {
    Q_OBJECT

  public:
    explicit ReplayBar(QWidget* board);

    void showProgress(std::size_t played, std::size_t total, bool paused, bool over);

    QPushButton* pauseButton() const { return pause_; }
    QPushButton* stepButton() const { return step_; }
    QPushButton* leaveButton() const { return leave_; }

  signals:
    void pauseToggled();
    void stepRequested();
    void leaveRequested();

  private:
    QLabel* progress_;
    QPushButton* pause_;
    QPushButton* step_;
    QPushButton* leave_;
};

}  // namespace matgo
