/*
 * Mirrors the game's item window in Qt widgets and passes every click back to the game's item
 * procedures. The constructor builds two groups of kItemsPerKind rows, with items numbered in
 * order, under a stacked layout that places the loading panel over the list. sync then copies
 * names, counts, count colours, option states, command captions and the loading panel's visibility
 * from the ItemWindow. Each click calls the game's handler and then sync, so the widgets only show
 * what the game holds. Once unload has run, unloaded_ makes sync and closeEvent do nothing.
 */
#include "platform/qt/item_dialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "engine/game.h"
#include "online/items.h"
#include "platform/qt/form_text.h"
#include "platform/qt/game_fonts.h"
#include "platform/qt/qt_colour.h"

namespace matgo {

namespace {

// A fixed width keeps counts of different lengths aligned in one column.
constexpr int kCountBoxWidth = 56;
constexpr int kLoadingFontPoints = 11;

// The count sits on its shape: the shape's fill behind the count's colour.
QString countStyle(const Shape& shape, const Label& count) {
    return QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid #606060; }")
        .arg(toQColor(shape.FillColor).name(), toQColor(count.ForeColor).name());
}

// Skips setText when the label already shows the text, so frequent syncs leave unchanged labels
// alone.
void setTextIfChanged(QLabel& label, const std::string& text) {
    const QString shown = toQString(text);
    if (label.text() != shown) {
        label.setText(shown);
    }
}

}  // namespace

ItemDialog::ItemDialog(Game& game, ItemWindow& window, QWidget* owner)
    : QWidget(owner, Qt::Dialog), game_(game), window_(window) {
    setWindowTitle(toQString(game.Program.Title));
    setFont(GameFonts::at(kDialogFontPoints, false));

    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    // The first group holds items 0 to kItemsPerKind-1 and the second continues from
    // kItemsPerKind; optionControl and optionClicked depend on this split.
    listLayout->addWidget(makeGroup(0));
    listLayout->addWidget(makeGroup(kItemsPerKind));

    loadingPanel_ = new QFrame;
    // The cast is needed because the member is a QWidget pointer, although a QFrame was just
    // created for it.
    static_cast<QFrame*>(loadingPanel_)->setFrameShape(QFrame::Box);
    loadingPanel_->setAutoFillBackground(true);
    loadingText_ = new QLabel;
    loadingText_->setAlignment(Qt::AlignCenter);
    loadingText_->setFont(GameFonts::at(kLoadingFontPoints, true));
    auto* loadingLayout = new QVBoxLayout(loadingPanel_);
    loadingLayout->addWidget(loadingText_);

    guide_ = new QLabel;

    // The stack has its place in the window before it takes widgets, so none of them is shown
    // as a window of its own meanwhile.
    auto* layout = new QVBoxLayout(this);
    auto* stack = new QStackedLayout;
    // StackAll shows every page at once, so the list stays visible under the loading panel.
    // setCurrentWidget raises the panel on top, and sync shows or hides it from picLoading.
    stack->setStackingMode(QStackedLayout::StackAll);
    layout->addLayout(stack);
    layout->addWidget(guide_);
    layout->addWidget(makeCommands());
    stack->addWidget(list);
    stack->addWidget(loadingPanel_);
    stack->setCurrentWidget(loadingPanel_);
    // As large as the rows and the guide line need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Filled before adjustSize so the fixed size accounts for the real texts.
    sync();
    adjustSize();
}

QWidget* ItemDialog::makeGroup(int firstItem) {
    auto* group = new QFrame;
    group->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(group);
    for (int row = 0; row < kItemsPerKind; ++row) {
        const int item = firstItem + row;
        const auto at = static_cast<std::size_t>(item);
        names_[at] = new QLabel;
        counts_[at] = new QLabel;
        counts_[at]->setAlignment(Qt::AlignCenter);
        counts_[at]->setFixedWidth(kCountBoxWidth);
        options_[at] = new QRadioButton;
        // The game keeps one choice per group; the buttons only show it.
        options_[at]->setAutoExclusive(false);
        // The item index is captured by value, so each button reports its own row.
        connect(options_[at], &QRadioButton::clicked, this, [this, item] { optionClicked(item); });
        grid->addWidget(names_[at], row, 0);
        grid->addWidget(counts_[at], row, 1);
        grid->addWidget(options_[at], row, 2);
    }
    return group;
}

QWidget* ItemDialog::makeCommands() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each button is stored at the index its constant names, so commands_[i] matches cmdMenu[i] in
    // sync. autoDefault is off so Enter presses none of them.
    for (int index : {kUseItems, kCloseItems, kBuyItems}) {
        auto* button = new QPushButton;
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, index] { commandClicked(index); });
        layout->addWidget(button);
        commands_[static_cast<std::size_t>(index)] = button;
    }
    return row;
}

// Items below kItemsPerKind map to optService; the rest map to optJumsu shifted down, e.g. item
// kItemsPerKind + 2 reads optJumsu[2].
OptionButton& ItemDialog::optionControl(int item) {
    const auto at = static_cast<std::size_t>(item);
    return item < kItemsPerKind ? window_.optService[at] : window_.optJumsu[at - kItemsPerKind];
}

void ItemDialog::sync() {
    if (unloaded_) {
        return;
    }
    for (int item = 0; item < kItemCount; ++item) {
        const auto at = static_cast<std::size_t>(item);
        setTextIfChanged(*names_[at], window_.ItemNames[at]);
        setTextIfChanged(*counts_[at], window_.lblCount[at].Caption);
        // The style sheet is rebuilt each time but applied only when it differs, which avoids
        // re-polishing an unchanged label.
        const QString style = countStyle(window_.Shape1[at], window_.lblCount[at]);
        if (counts_[at]->styleSheet() != style) {
            counts_[at]->setStyleSheet(style);
        }
        const OptionButton& control = optionControl(item);
        options_[at]->setText(toQString(control.Caption));
        options_[at]->setChecked(control.Value);
        options_[at]->setEnabled(control.Enabled);
    }
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        commands_[i]->setText(toQString(window_.cmdMenu[i].Caption));
        commands_[i]->setEnabled(window_.cmdMenu[i].Enabled);
    }
    setTextIfChanged(*guide_, window_.lblGuide.Caption);
    setTextIfChanged(*loadingText_, window_.lblLoading.Caption);
    // Visibility follows the game's picture control, not the stack's current page.
    loadingPanel_->setVisible(window_.picLoading.Visible);
}

// The flag is set first so a close event or sync arriving before the deferred delete does nothing.
void ItemDialog::unload() {
    unloaded_ = true;
    hide();
    deleteLater();
}

void ItemDialog::optionClicked(int item) {
    if (item < kItemsPerKind) {
        optService_Click(game_, item);
    } else {
        // Indices past the first group are shifted back to the game's own numbering for optJumsu.
        optJumsu_Click(game_, item - kItemsPerKind);
    }
    sync();
}

void ItemDialog::commandClicked(int index) {
    cmdMenu_Click(game_, index);
    sync();
}

void ItemDialog::closeEvent(QCloseEvent* event) {
    // The close is always ignored; the window stays on screen until unload is called.
    event->ignore();
    if (!unloaded_) {
        frmItem_Unload(game_);
    }
}

}  // namespace matgo
