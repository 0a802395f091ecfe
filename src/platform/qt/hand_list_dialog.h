// The "지난 판" window: the hands the user played in the game window, newest first (date, result,
// points, money, the computer's level), or a line saying there are none yet. The chosen hand can be
// watched again on the board or copied as its line of text; a line pasted into the box is opened to
// watch. A damaged or foreign line is refused with the records' own message and changes nothing.
#pragma once

#include <QWidget>
#include <vector>

#include "history/hand_store.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace matgo {

class HandListDialog final : public QWidget {
    Q_OBJECT

  public:
    explicit HandListDialog(QWidget* owner);

    void setHands(std::vector<StoredHand> hands);
    // Watching is offered only while no hand runs on the board.
    void setWatchAllowed(bool allowed);

    QLabel* heading() const { return heading_; }
    QTableWidget* table() const { return table_; }
    QLabel* emptyLine() const { return empty_; }
    QPushButton* watchButton() const { return watch_; }
    QPushButton* copyButton() const { return copy_; }
    QLineEdit* lineBox() const { return line_; }
    QPushButton* openLineButton() const { return openLine_; }
    QLabel* message() const { return message_; }
    QPushButton* closeButton() const { return close_; }

  signals:
    void watchRequested(const matgo::HandRecord& record);

  private:
    const HandRecord* chosen() const;
    void watchChosen();
    void copyChosen();
    void openLine();
    void say(const QString& text, bool problem);
    void updateButtons();

    std::vector<StoredHand> hands_;
    QLabel* heading_;
    QTableWidget* table_;
    QLabel* empty_;
    QPushButton* watch_;
    QPushButton* copy_;
    QLineEdit* line_;
    QPushButton* openLine_;
    QLabel* message_;
    QPushButton* close_;
    bool watchAllowed_ = true;
};

// A row's texts: date, result, points, money and level.
QStringList HandList_Row(const HandRecord& record);

}  // namespace matgo
