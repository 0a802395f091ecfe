/*
 * Keeps the chat box's text and its per-byte formats in step: every edit changes both by the same
 * byte count and bumps the revision. Selections are snapped back to UTF-8 character starts. The CR
 * LF count is updated incrementally rather than recounted.
 */
#include "platform/chat_box.h"

#include <algorithm>

namespace matgo {

std::vector<TextRun> ChatBox::runs() const {
    std::vector<TextRun> result;
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // A new run starts whenever a byte's format differs from the previous byte's, so
        // neighbouring runs never share a format.
        if (result.empty() || !(result.back().format == formats_[i])) {
            result.push_back({{}, formats_[i]});
        }
        result.back().text += text_[i];
    }
    return result;
}

int ChatBox::countBreaks(std::string_view text) {
    int breaks = 0;
    for (auto at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", at + 2)) {
        ++breaks;
    }
    return breaks;
}

std::size_t ChatBox::characterStart(std::size_t offset) const {
    // UTF-8 continuation bytes are 10xxxxxx.
    while (offset > 0 && offset < text_.size() &&
           (static_cast<unsigned char>(text_[offset]) & 0xC0) == 0x80) {
        --offset;
    }
    return offset;
}

void ChatBox::select(std::size_t start, std::size_t length) {
    start = characterStart(std::min(start, text_.size()));
    // The end is measured from the already adjusted start and is then snapped too, so the length
    // never cuts a character in half.
    std::size_t end =
        characterStart(std::min(start + std::min(length, text_.size()), text_.size()));
    selectionStart_ = start;
    selectionLength_ = end - start;
}

void ChatBox::setSelectionFormat(TextFormat format) {
    typing_ = format;
    if (selectionLength_ > 0) {
        // formats_ has one entry per byte of text_, so a selection kept within the text is also
        // within formats_.
        std::fill_n(formats_.begin() + static_cast<std::ptrdiff_t>(selectionStart_),
                    selectionLength_, format);
        ++revision_;
    }
}

void ChatBox::replaceSelection(std::string_view text) {
    // A break may straddle either edge of the selection: count the breaks of the whole
    // neighbourhood before and after.
    const std::size_t from = selectionStart_ > 0 ? selectionStart_ - 1 : 0;
    // The window reaches one byte past each edge. For example, if the selection starts on the LF
    // of a CR LF, the CR at from is included, so the broken pair is subtracted here and not found
    // again after the replacement.
    const std::size_t to = std::min(text_.size(), selectionStart_ + selectionLength_ + 1);
    breaks_ -= countBreaks(std::string_view(text_).substr(from, to - from));
    const auto start = static_cast<std::ptrdiff_t>(selectionStart_);
    const auto end = static_cast<std::ptrdiff_t>(selectionStart_ + selectionLength_);
    text_.replace(selectionStart_, selectionLength_, text);
    breaks_ += countBreaks(
        std::string_view(text_).substr(from, to - from - selectionLength_ + text.size()));
    formats_.erase(formats_.begin() + start, formats_.begin() + end);
    // Inserted bytes take the typing format set by the last setSelectionFormat.
    formats_.insert(formats_.begin() + start, text.size(), typing_);
    selectionStart_ += text.size();
    selectionLength_ = 0;
    ++revision_;
}

void ChatBox::setText(std::string_view text) {
    text_.assign(text);
    breaks_ = countBreaks(text_);
    // Every byte of the new text takes the current typing format, so earlier formatting is lost.
    formats_.assign(text.size(), typing_);
    selectEnd();
    ++revision_;
}

}  // namespace matgo
