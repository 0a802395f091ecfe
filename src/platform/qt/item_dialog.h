// The item window on the screen: for each item its name, its count on the count box, and its
// option button, in the group of its kind; the guide line, the loading panel over the list and
// the three command buttons. Choices and clicks go to the game's item procedures; the widgets
// then show the item window's controls as the game left them (also after the game's own timer
// has listed the counts).
#pragma once

#include <QWidget>
#include <array>

#include "online/item_window.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace matgo {

struct Game;

class ItemDialog final : public QWidget {
    Q_OBJECT

  public:
    ItemDialog(Game& game, ItemWindow& window, QWidget* owner);

    void sync();
    // The game unloaded the item window: it leaves the screen without asking the game again.
    void unload();

    QRadioButton* option(int item) const { return options_[static_cast<std::size_t>(item)]; }
    QLabel* count(int item) const { return counts_[static_cast<std::size_t>(item)]; }
    QPushButton* command(int index) const { return commands_[static_cast<std::size_t>(index)]; }
    QWidget* loadingPanel() const { return loadingPanel_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* makeGroup(int firstItem);
    QWidget* makeCommands();
    void optionClicked(int item);
    void commandClicked(int index);
    OptionButton& optionControl(int item);

    Game& game_;
    ItemWindow& window_;
    std::array<QLabel*, kItemCount> names_{};
    std::array<QLabel*, kItemCount> counts_{};
    std::array<QRadioButton*, kItemCount> options_{};
    std::array<QPushButton*, 3> commands_{};
    QLabel* guide_ = nullptr;
    QWidget* loadingPanel_ = nullptr;
    QLabel* loadingText_ = nullptr;
    bool unloaded_ = false;
};

}  // namespace matgo
