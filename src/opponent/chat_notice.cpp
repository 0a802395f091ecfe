/*
 * Passes a notice to the game's event sink. When presenting, it also appends the notice as a new
 * "- " line in the chat box, in the given colour and weight.
 */
#include "opponent/chat_notice.h"

#include <string>

namespace matgo {

void 채팅_알림(Game& game, std::string_view, std::string_view text, Colour colour, bool bold) {
    game.events->notice(text, colour, bold);
    if (!game.Presenting) {
        return;
    }
    ChatBox& box = game.window.채팅출력창;
    box.setSelectionFormat({colour, bold});

    // The selected text is kept at the start of the replacement, so a selection is followed by the
    // notice instead of overwritten.
    std::string replacement = box.text().substr(box.selectionStart(), box.selectionLength());
    replacement += "\r\n- ";
    replacement += text;
    box.replaceSelection(replacement);
    box.selectEnd();

    // Past kChatLineLimit lines, the box is reset to one bold line in kChatClearedColour.
    if (box.lineCount() > kChatLineLimit) {
        box.setText(std::string(kChatClearedLine) + "\r\n");
        box.select(0, box.text().size());
        box.setSelectionFormat({kChatClearedColour, true});
        box.selectEnd();
    }
}

}  // namespace matgo
