/*
 * Checks how 채팅_알림 writes notices into the game window's chat box. Each notice is appended as a
 * new line that starts with "\r\n- ", in a run with its own colour and bold flag. A selection the
 * user has made is kept as the place the notice goes after. Once the box would pass kChatLineLimit
 * lines, it is replaced by a single cleared line. The Chat fixture builds a game on a headless
 * platform and posts every notice under the same form name.
 */
#include "opponent/chat_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace matgo {
namespace {

struct Chat {
    HeadlessPlatform hp;
    Game game{hp.services()};
    // Refers into the game's window, so it stays valid only while the game member it binds to is
    // alive.
    ChatBox& box = game.window.채팅출력창;

    void post(std::string_view text, Colour colour = kYellow, bool bold = false) {
        채팅_알림(game, "frmGame", text, colour, bold);
    }
};

TEST(ChatNotice, AppendsEachNoticeAsANewLineInItsOwnFormat) {
    Chat chat;
    chat.post("첫 번째");
    chat.post("second", kWhite, true);

    // The box starts empty, so the first notice's leading line break leaves an empty first line.
    EXPECT_EQ(chat.box.text(), "\r\n- 첫 번째\r\n- second");
    const std::vector<TextRun> runs = chat.box.runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "\r\n- 첫 번째");
    EXPECT_EQ(runs[0].format, (TextFormat{kYellow, false}));
    EXPECT_EQ(runs[1].text, "\r\n- second");
    EXPECT_EQ(runs[1].format, (TextFormat{kWhite, true}));
    // After each post the caret sits at the end of the text, with nothing selected.
    EXPECT_EQ(chat.box.selectionStart(), chat.box.text().size());
    EXPECT_EQ(chat.box.selectionLength(), 0u);
}

TEST(ChatNotice, KeepsTheUsersSelectionAndAppendsAfterIt) {
    Chat chat;
    chat.post("alpha");
    chat.post("beta");
    // The user selects "alpha" (after "\r\n- ").
    chat.box.select(4, 5);

    chat.post("gamma", kWhite, true);

    // The notice goes in after the selected "alpha", ahead of "beta". The selected text takes the
    // notice's format, so "alpha" joins the white bold run.
    EXPECT_EQ(chat.box.text(), "\r\n- alpha\r\n- gamma\r\n- beta");
    const std::vector<TextRun> runs = chat.box.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "\r\n- ");
    EXPECT_EQ(runs[1].text, "alpha\r\n- gamma");
    EXPECT_EQ(runs[1].format, (TextFormat{kWhite, true}));
    EXPECT_EQ(runs[2].text, "\r\n- beta");
    EXPECT_EQ(runs[2].format, (TextFormat{kYellow, false}));
    EXPECT_EQ(chat.box.selectionStart(), chat.box.text().size());
}

TEST(ChatNotice, TheLineAfterThreeHundredClearsTheBox) {
    Chat chat;
    // Every notice starts with a line break, so the empty first line plus kChatLineLimit - 1
    // notices fill exactly kChatLineLimit lines.
    for (int i = 1; i < kChatLineLimit; ++i) {
        chat.post("notice " + std::to_string(i));
    }
    ASSERT_EQ(chat.box.lineCount(), kChatLineLimit);
    EXPECT_NE(chat.box.text().find("notice 299"), std::string::npos);

    chat.post("notice 300");  // line 301
    const std::string cleared = std::string(kChatClearedLine) + "\r\n";
    EXPECT_EQ(chat.box.text(), cleared);
    ASSERT_EQ(chat.box.runs().size(), 1u);
    EXPECT_EQ(chat.box.runs()[0].format, (TextFormat{kChatClearedColour, true}));

    chat.post("after", kWhite, false);
    EXPECT_EQ(chat.box.text(), cleared + "\r\n- after");
    const std::vector<TextRun> runs = chat.box.runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, cleared);
    // This literal must equal kChatClearedColour. A later notice leaves the cleared line's run and
    // format as they were.
    EXPECT_EQ(runs[0].format, (TextFormat{0x0080FF, true}));
    EXPECT_EQ(runs[1].format, (TextFormat{kWhite, false}));
}

}  // namespace
}  // namespace matgo
