/*
 * Shows the game's options window as a modal dialog with sound and level choices, a speed slider,
 * a character preview with two arrow buttons, and apply and cancel buttons. Each button calls the
 * matching game procedure and then sync, which copies the choices, slider value and preview back
 * from the OptionsWindow. The slider alone writes its value straight into the window's slider
 * control. unloaded_ keeps sync and reject from acting after unload has ended the modal run.
 */
#include "platform/qt/options_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "engine/game.h"
#include "platform/qt/form_text.h"
#include "platform/qt/game_fonts.h"
#include "platform/qt/picture_box_view.h"
#include "windows/options_window.h"

namespace matgo {

namespace {

const QColor kPreviewBackground(255, 255, 255);

}  // namespace

OptionsDialog::OptionsDialog(Game& game, OptionsWindow& window, QtCanvasFactory& canvases,
                             QWidget* owner)
    : QDialog(owner), game_(game), window_(window) {
    setModal(true);
    setWindowTitle(toQString(window.Caption));
    setFont(GameFonts::at(kDialogFontPoints, false));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeSoundFrame());
    layout->addWidget(makeSpeedFrame());
    layout->addWidget(makeCharacterFrame(canvases));
    layout->addWidget(makeLevelFrame());
    layout->addWidget(makeMenu());
    sync();
    // Fixed at the size hint taken after the first sync, so the captions in place set the size.
    setFixedSize(sizeHint());
}

// A template so that both the sound and level procedures fit; choose is called with the game and
// index 0 or 1. Auto-exclusivity is off, so a click changes nothing until sync shows the game's
// choice.
template <typename Choose>
std::array<QRadioButton*, 2> OptionsDialog::makeChoice(QWidget* frame,
                                                       const std::array<OptionButton, 2>& options,
                                                       Choose choose) {
    auto* layout = new QHBoxLayout(frame);
    std::array<QRadioButton*, 2> buttons{};
    for (int index : {0, 1}) {
        auto* button =
            new QRadioButton(toQString(options[static_cast<std::size_t>(index)].Caption));
        // The game keeps the choice; the buttons only show it.
        button->setAutoExclusive(false);
        connect(button, &QRadioButton::clicked, this, [this, choose, index] {
            choose(game_, index);
            sync();
        });
        layout->addWidget(button);
        buttons[static_cast<std::size_t>(index)] = button;
    }
    return buttons;
}

QWidget* OptionsDialog::makeSoundFrame() {
    auto* frame = new QGroupBox(toQString(window_.SoundFrame.Caption));
    // sound_ and level_ are filled only here, and sync dereferences them, so sync must run after
    // every make call, as the constructor does.
    sound_ = makeChoice(frame, window_.옵션_사운드, &옵션_사운드_Click);
    return frame;
}

QWidget* OptionsDialog::makeLevelFrame() {
    auto* frame = new QGroupBox(toQString(window_.LevelFrame.Caption));
    level_ = makeChoice(frame, window_.LevelOption, &Options_ChooseLevel);
    return frame;
}

QWidget* OptionsDialog::makeSpeedFrame() {
    auto* frame = new QGroupBox(toQString(window_.SpeedFrame.Caption));
    auto* layout = new QVBoxLayout(frame);
    const Slider& control = window_.슬라_패속도;
    speed_ = new QSlider(Qt::Horizontal);
    // Range and steps come from the game's slider control.
    speed_->setRange(control.Min, control.Max);
    speed_->setSingleStep(control.SmallChange);
    speed_->setPageStep(control.LargeChange);
    // This also fires when sync calls setValue, which only writes back the value just read.
    connect(speed_, &QSlider::valueChanged, this,
            [this](int value) { window_.슬라_패속도.Value = value; });
    auto* hint = new QLabel(toQString(window_.SpeedHint.Caption));
    hint->setWordWrap(true);
    layout->addWidget(speed_);
    layout->addWidget(hint);
    return frame;
}

QWidget* OptionsDialog::makeCharacterFrame(QtCanvasFactory& canvases) {
    auto* frame = new QGroupBox(toQString(window_.CharacterFrame.Caption));
    auto* layout = new QHBoxLayout(frame);
    auto* box = new QWidget;
    // The preview is a child of this fixed-size box, which has exactly the size of one character
    // cell.
    box->setFixedSize(kCharacterCellWidth, kCharacterCellHeight);
    preview_ = new PictureBoxView(window_.picChar, canvases, kPreviewBackground, box);
    auto* arrows = new QVBoxLayout;
    for (int index : {kPreviousCharacter, kNextCharacter}) {
        auto* button =
            new QPushButton(toQString(window_.btnArrow[static_cast<std::size_t>(index)].Caption));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, index] {
            btnArrow_Click(game_, index);
            sync();
        });
        arrows->addWidget(button);
        arrows_[static_cast<std::size_t>(index)] = button;
    }
    layout->addStretch();
    layout->addWidget(box);
    layout->addLayout(arrows);
    layout->addStretch();
    return frame;
}

QWidget* OptionsDialog::makeMenu() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    for (int index : {kApplyOptions, kCancelOptions}) {
        auto* button =
            new QPushButton(toQString(window_.버튼_메뉴[static_cast<std::size_t>(index)].Caption));
        // Only apply is the auto default, so Enter applies and never cancels.
        button->setAutoDefault(index == kApplyOptions);
        connect(button, &QPushButton::clicked, this, [this, index] {
            버튼_메뉴_Click(game_, index);
            sync();
        });
        layout->addWidget(button);
        menu_[static_cast<std::size_t>(index)] = button;
    }
    return row;
}

void OptionsDialog::sync() {
    if (unloaded_) {
        return;
    }
    for (std::size_t index : {0U, 1U}) {
        sound_[index]->setChecked(window_.옵션_사운드[index].Value);
        level_[index]->setChecked(window_.LevelOption[index].Value);
    }
    // Compared first so sync does not set the same value again and fire valueChanged for no
    // change.
    if (speed_->value() != window_.슬라_패속도.Value) {
        speed_->setValue(window_.슬라_패속도.Value);
    }
    preview_->sync();
}

void OptionsDialog::unload() {
    unloaded_ = true;
    // Ends the modal run directly with the Rejected result, without calling the game again.
    done(QDialog::Rejected);
}

// Escape and the close box cancel: the game's unload restarts the countdown it stopped.
void OptionsDialog::reject() {
    // Does not call QDialog::reject, so the dialog stays open until the game calls unload.
    if (!unloaded_) {
        옵션창_Unload(game_);
    }
}

}  // namespace matgo
