// The options window on the screen: sound on or off, the card-speed slider with its hint, the
// character preview with its previous and next buttons, the computer's level, apply and cancel. It
// is modal over the game window. Choices and clicks go to the game's option procedures; the slider
// writes the user's value into the game's slider control. Closing it any other way (close box,
// Escape) is a cancel.
#pragma once

#include <QDialog>
#include <array>

class QPushButton;
class QRadioButton;
class QSlider;

namespace matgo {

struct Game;
struct OptionButton;
struct OptionsWindow;
class PictureBoxView;
class QtCanvasFactory;

class OptionsDialog final : public QDialog {
    Q_OBJECT

  public:
    OptionsDialog(Game& game, OptionsWindow& window, QtCanvasFactory& canvases, QWidget* owner);

    void sync();
    // The game unloaded the options window: its modal run ends.
    void unload();

    QRadioButton* sound(int index) const { return sound_[static_cast<std::size_t>(index)]; }
    QSlider* speed() const { return speed_; }
    QPushButton* arrow(int index) const { return arrows_[static_cast<std::size_t>(index)]; }
    QRadioButton* level(int index) const { return level_[static_cast<std::size_t>(index)]; }
    QPushButton* menu(int index) const { return menu_[static_cast<std::size_t>(index)]; }

  public slots:
    void reject() override;

  private:
    QWidget* makeSoundFrame();
    QWidget* makeSpeedFrame();
    QWidget* makeCharacterFrame(QtCanvasFactory& canvases);
    QWidget* makeLevelFrame();
    QWidget* makeMenu();
    // Two option buttons in a row whose choice the game keeps.
    template <typename Choose>
    std::array<QRadioButton*, 2> makeChoice(QWidget* frame,
                                            const std::array<OptionButton, 2>& options,
                                            Choose choose);

    Game& game_;
    OptionsWindow& window_;
    std::array<QRadioButton*, 2> sound_{};
    QSlider* speed_ = nullptr;
    PictureBoxView* preview_ = nullptr;
    std::array<QPushButton*, 2> arrows_{};
    std::array<QRadioButton*, 2> level_{};
    std::array<QPushButton*, 2> menu_{};
    bool unloaded_ = false;
};

}  // namespace matgo
