// The rich-text box of the chat window: UTF-8 text with a colour and boldness per byte, a
// selection (byte offsets), and the format that the next inserted text takes. Lines are separated
// by CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/colour.h"

namespace matgo {

struct TextFormat {
    Colour colour = 0;
    bool bold = false;
    bool operator==(const TextFormat&) const = default;
};

struct TextRun {
    std::string text;
    TextFormat format;
};

class ChatBox {
  public:
    const std::string& text() const { return text_; }
    // The text cut into runs of one format, in order.
    std::vector<TextRun> runs() const;
    std::size_t selectionStart() const { return selectionStart_; }
    std::size_t selectionLength() const { return selectionLength_; }
    // Hard lines: the number of CR LF pairs plus one.
    int lineCount() const { return breaks_ + 1; }
    // Changes whenever the text or its formats change, so a renderer can skip unchanged boxes.
    std::uint64_t revision() const { return revision_; }

    // Clamped to the text; a start inside a character moves back to the character's start.
    void select(std::size_t start, std::size_t length);
    void selectEnd() { select(text_.size(), 0); }
    // Formats the selected text and sets the format of text inserted next.
    void setSelectionFormat(TextFormat format);
    // Replaces the selection by the text in the current format; the caret follows the text.
    void replaceSelection(std::string_view text);
    // Replaces the whole text; the caret goes to the end.
    void setText(std::string_view text);

  private:
    std::size_t characterStart(std::size_t offset) const;
    static int countBreaks(std::string_view text);

    std::string text_;
    std::vector<TextFormat> formats_;  // one per byte of text_
    std::size_t selectionStart_ = 0;
    std::size_t selectionLength_ = 0;
    TextFormat typing_;
    int breaks_ = 0;  // CR LF pairs in text_, kept as the text changes
    std::uint64_t revision_ = 0;
};

}  // namespace matgo
