/*
 * Draws the game's chat box into a read-only text browser. The whole document is rebuilt only when
 * the box's revision has moved since the last draw, and the view is then scrolled to its end.
 */
#include "platform/qt/chat_view.h"

#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>

#include "platform/chat_box.h"
#include "platform/qt/game_fonts.h"
#include "platform/qt/qt_colour.h"

namespace matgo {

namespace {

constexpr int kChatPoints = 9;

// The box separates lines with CR LF; the view wants one paragraph break per line.
QString withParagraphs(const std::string& text) {
    // "a\r\nb" becomes "a", a paragraph break and "b"; a lone CR is dropped as well.
    QString shown = QString::fromStdString(text);
    shown.remove(u'\r');
    shown.replace(u'\n', QChar::ParagraphSeparator);
    return shown;
}

}  // namespace

ChatView::ChatView(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("chatBox"));
    setReadOnly(true);
    setOpenLinks(false);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setFont(GameFonts::at(kChatPoints, false));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral(
        "QTextBrowser { background-color: rgba(0, 0, 0, 150); color: white; border: none; }"));
}

void ChatView::follow(const ChatBox& box) {
    // shownOnce_ makes the first call draw even when the box's revision equals the initial 0.
    if (shownOnce_ && box.revision() == shownRevision_) {
        return;
    }
    shownOnce_ = true;
    shownRevision_ = box.revision();
    // Rebuilt from scratch rather than appended to, so a box that dropped lines is shown as it now
    // is.
    clear();
    QTextCursor cursor(document());
    for (const TextRun& run : box.runs()) {
        QTextCharFormat format;
        format.setForeground(toQColor(run.format.colour));
        format.setFontWeight(run.format.bold ? QFont::Bold : QFont::Normal);
        cursor.insertText(withParagraphs(run.text), format);
    }
    // Runs after all runs are inserted, so the newest line is in view.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

}  // namespace matgo
