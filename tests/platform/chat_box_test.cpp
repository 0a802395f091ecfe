#include "platform/chat_box.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/random.h"

namespace matgo {
namespace {

int recount(const std::string& text) {
    int lines = 1;
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
        ++lines;
    }
    return lines;
}

// The line count is kept as the text changes; edits that split or join a CR LF pair at the edge
// of the selection are the ones that could throw it off.
TEST(ChatBox, LineCountFollowsEveryEdit) {
    const std::string pieces[] = {"\r\n", "\r", "\n", "- 알림", "x", "\r\n- 고도리\r\n", ""};
    Random random(7);
    ChatBox box;
    for (int step = 0; step < 5000; ++step) {
        const auto size = box.text().size();
        const auto start =
            static_cast<std::size_t>(random.uniform() * static_cast<double>(size + 1));
        const auto length = static_cast<std::size_t>(random.uniform() * 4);
        box.select(start, length);
        const auto& piece = pieces[random.next() % std::size(pieces)];
        if (random.next() % 50 == 0) {
            box.setText(piece);
        } else {
            box.replaceSelection(piece);
        }
        ASSERT_EQ(box.lineCount(), recount(box.text())) << "after step " << step;
    }
}

TEST(ChatBox, SelectionFormatRecoloursSelectedTextAndTypesTheNext) {
    ChatBox box;
    box.setText("ab");
    box.select(0, 1);
    box.setSelectionFormat({0xFF, true});
    box.selectEnd();
    box.replaceSelection("c");
    const auto runs = box.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[0].format, (TextFormat{0xFF, true}));
    EXPECT_EQ(runs[1].format, TextFormat{});
    EXPECT_EQ(runs[2].format, (TextFormat{0xFF, true}));
}

TEST(ChatBox, SelectionNeverSplitsACharacter) {
    ChatBox box;
    box.setText("가나");  // three bytes each
    box.select(1, 3);
    EXPECT_EQ(box.selectionStart(), 0u);
    EXPECT_EQ(box.selectionLength(), 3u);
}

}  // namespace
}  // namespace matgo
