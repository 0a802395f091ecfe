/*
 * Lists stored hands in a read-only five-column table and lets the user watch one, copy it as a
 * line of text, or open a pasted line. setHands replaces the owned vector and rebuilds every row
 * through HandList_Row, so table row N always shows hands_[N], and chosen() relies on that match
 * to map the current row back to a record. updateButtons runs after each selection change, list
 * reset and setWatchAllowed call. watchChosen and openLine check watchAllowed_ again themselves,
 * because double-click and Return reach them without going through a button. Results are reported
 * in the message label through say.
 */
#include "platform/qt/hand_list_dialog.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>

#include "platform/qt/game_fonts.h"
#include "records/record_line.h"
#include "scoring/bcals/bcals.h"
#include "scoring/bcals/money_unit_text.h"

namespace matgo {

namespace {

// Must match the five texts HandList_Row returns and the five header labels, since setHands reads
// texts[column] for every column below it.
constexpr int kColumns = 5;
constexpr QSize kWindowSize{620, 460};
constexpr int kHeadingPoints = 12;
const QColor kProblemColour{200, 40, 40};
const QColor kNoticeColour{20, 110, 40};

// Unfinished breaks out of the switch, so it and any value outside the listed cases fall through
// to the final return.
QString resultText(const HandOutcome& outcome) {
    switch (outcome.winner) {
        case HandWinner::User:
            return QStringLiteral("승");
        case HandWinner::Computer:
            return QStringLiteral("패");
        case HandWinner::Draw:
            return QStringLiteral("무승부");
        case HandWinner::Unfinished:
            break;
    }
    return QStringLiteral("끝나지 않음");
}

// Zero gets its own text with no sign. Any other amount passes its magnitude to Money_UnitText as
// decimal digits and has the sign put in front, e.g. -1500 becomes "-" followed by the unit text
// of "1500".
QString moneyText(std::int64_t money) {
    if (money == 0) {
        return QStringLiteral("0점");
    }
    const std::string units = Money_UnitText(std::to_string(money < 0 ? -money : money));
    return (money < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::fromStdString(units);
}

}  // namespace

// Texts come in header order, with the scores as scores[0] then scores[1], e.g. {7, 3} gives "7 :
// 3". Any level other than Expert shows the ordinary label.
QStringList HandList_Row(const HandRecord& record) {
    // The record holds the local time of day as if it were UTC.
    const QDateTime ended = QDateTime::fromSecsSinceEpoch(record.time, Qt::UTC);
    const HandOutcome& outcome = record.outcome;
    return {
        ended.toString(QStringLiteral("yyyy-MM-dd HH:mm")), resultText(outcome),
        QStringLiteral("%1 : %2").arg(outcome.scores[0]).arg(outcome.scores[1]),
        moneyText(outcome.userMoney),
        record.level == ComputerLevel::Expert ? QStringLiteral("고수") : QStringLiteral("보통")};
}

// Every widget is created here with this dialog, or the table's viewport, as its parent, so Qt
// deletes them with the dialog and the pointer members stay valid for its whole life.
HandListDialog::HandListDialog(QWidget* owner)
    : QWidget(owner, Qt::Dialog),
      heading_(new QLabel(QStringLiteral("지난 판"), this)),
      table_(new QTableWidget(0, kColumns, this)),
      empty_(
          new QLabel(QStringLiteral("아직 저장된 판이 없습니다.\n한 판을 마치면 여기에 남습니다."),
                     table_->viewport())),
      watch_(new QPushButton(QStringLiteral("다시 보기"), this)),
      copy_(new QPushButton(QStringLiteral("줄로 복사"), this)),
      line_(new QLineEdit(this)),
      openLine_(new QPushButton(QStringLiteral("줄 열어 보기"), this)),
      message_(new QLabel(this)),
      close_(new QPushButton(QStringLiteral("닫기"), this)) {
    setObjectName(QStringLiteral("handList"));
    setWindowTitle(QStringLiteral("지난 판"));
    resize(kWindowSize);
    table_->setHorizontalHeaderLabels({QStringLiteral("날짜"), QStringLiteral("결과"),
                                       QStringLiteral("점수 (나 : 컴퓨터)"), QStringLiteral("금액"),
                                       QStringLiteral("상대")});
    table_->verticalHeader()->hide();
    // Whole, single rows with no editing: chosen() reads one row index, and the cell texts are
    // display only.
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The date column sizes to its text, and the other four share the remaining width.
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The window's name inside it too: where no window manager frames it, it has no title bar.
    heading_->setFont(GameFonts::at(kHeadingPoints, true));
    empty_->setAlignment(Qt::AlignCenter);
    // Greyed, as an empty list's word rather than a row of it.
    empty_->setEnabled(false);
    // The empty-list label gets its own layout inside the viewport, so it sits centred over the
    // rows instead of taking a place in the window's layout.
    auto* emptyPlace = new QVBoxLayout(table_->viewport());
    emptyPlace->addWidget(empty_);
    line_->setPlaceholderText(QStringLiteral("받은 판의 줄 (VMG1-...)을 여기에 붙여 넣으세요"));
    message_->setWordWrap(true);

    auto* chosenRow = new QHBoxLayout;
    chosenRow->addWidget(watch_);
    chosenRow->addWidget(copy_);
    chosenRow->addStretch();
    // Where no window manager frames the window, it still closes.
    chosenRow->addWidget(close_);
    auto* lineRow = new QHBoxLayout;
    lineRow->addWidget(line_, 1);
    lineRow->addWidget(openLine_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(table_, 1);
    layout->addLayout(chosenRow);
    layout->addLayout(lineRow);
    layout->addWidget(message_);

    // Keeps the buttons in step with the chosen row, including when setHands selects the first
    // row.
    connect(table_, &QTableWidget::itemSelectionChanged, this, &HandListDialog::updateButtons);
    // A double-click bypasses the disabled watch button, so watchChosen repeats the watchAllowed_
    // check itself.
    connect(table_, &QTableWidget::cellDoubleClicked, this, &HandListDialog::watchChosen);
    connect(watch_, &QPushButton::clicked, this, &HandListDialog::watchChosen);
    connect(copy_, &QPushButton::clicked, this, &HandListDialog::copyChosen);
    connect(openLine_, &QPushButton::clicked, this, &HandListDialog::openLine);
    // Return fires even while the open button is disabled, which is why openLine checks
    // watchAllowed_ on its own.
    connect(line_, &QLineEdit::returnPressed, this, &HandListDialog::openLine);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    // No hands are loaded yet, so chosen() is null and watch and copy start disabled.
    updateButtons();
}

void HandListDialog::setHands(std::vector<StoredHand> hands) {
    hands_ = std::move(hands);
    // clearContents deletes the old items but keeps the headers. setRowCount then sizes the table
    // to the new list, and the table takes ownership of each new item.
    table_->clearContents();
    table_->setRowCount(static_cast<int>(hands_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const QStringList texts = HandList_Row(hands_[static_cast<std::size_t>(row)].record);
        for (int column = 0; column < kColumns; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setTextAlignment(Qt::AlignCenter);
            table_->setItem(row, column, item);
        }
    }
    // Selecting the first row means a hand is chosen at once, so watch and copy work without a
    // click.
    if (!hands_.empty()) {
        table_->selectRow(0);
    }
    // The empty label is shown exactly when the table has no rows.
    empty_->setVisible(hands_.empty());
    // Clears any message left over from the previous list.
    say(QString(), false);
    updateButtons();
}

void HandListDialog::setWatchAllowed(bool allowed) {
    watchAllowed_ = allowed;
    updateButtons();
}

// Requires both an in-range current row and a live selection, because currentRow can stay set
// after the selection is cleared. The returned pointer points into hands_ and is valid only until
// the next setHands.
const HandRecord* HandListDialog::chosen() const {
    const int row = table_->currentRow();
    if (row < 0 || row >= static_cast<int>(hands_.size()) || table_->selectedItems().isEmpty()) {
        return nullptr;
    }
    return &hands_[static_cast<std::size_t>(row)].record;
}

// Opening a line needs no chosen row, so its button depends only on watchAllowed_. The tooltip
// explains the disabled watch button only while watching is barred.
void HandListDialog::updateButtons() {
    const bool any = chosen() != nullptr;
    watch_->setEnabled(any && watchAllowed_);
    copy_->setEnabled(any);
    openLine_->setEnabled(watchAllowed_);
    if (!watchAllowed_) {
        watch_->setToolTip(QStringLiteral("판이 끝난 뒤에 다시 볼 수 있습니다"));
    } else {
        watch_->setToolTip(QString());
    }
}

void HandListDialog::watchChosen() {
    // Both conditions are checked again here because the double-click path skips the button's
    // enabled state.
    if (const HandRecord* record = chosen(); record != nullptr && watchAllowed_) {
        emit watchRequested(*record);
    }
}

void HandListDialog::copyChosen() {
    const HandRecord* record = chosen();
    if (record == nullptr) {
        return;
    }
    // The record is written out as its line text, then a notice confirms the copy.
    QGuiApplication::clipboard()->setText(QString::fromStdString(Record_ToLine(*record)));
    say(QStringLiteral("이 판의 줄을 복사했습니다. 메시지에 붙여 넣어 보내세요."), false);
}

// Does nothing while watching is barred. A line that fails to read leaves the list and the box as
// they are and shows the reader's problem text as a problem. A good line clears the message and
// emits the parsed record.
void HandListDialog::openLine() {
    if (!watchAllowed_) {
        return;
    }
    const LineReading reading = Record_FromLine(line_->text().toStdString());
    if (!reading.record) {
        say(QString::fromStdString(reading.problem), true);
        return;
    }
    say(QString(), false);
    emit watchRequested(*reading.record);
}

// The colour goes through the palette's WindowText role; an empty text with false clears the line.
void HandListDialog::say(const QString& text, bool problem) {
    message_->setText(text);
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText, problem ? kProblemColour : kNoticeColour);
    message_->setPalette(palette);
}

}  // namespace matgo
