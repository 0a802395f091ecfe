/*
 * Checks mouse handling on the idle board, between hands. Board_HitTest decides which presses the
 * button areas take; any other press starts a window drag that mouse moves follow until release.
 * Other tests cover cycling the user's character, menu buttons drawn pressed then released, and
 * the start button, which acts on release only when no result is still shown. The effects are
 * checked through the recorded canvas copies, the window fields and the trace.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "opponent/play_table.h"
#include "opponent/player_input.h"
#include "opponent/recorded_drawing.h"
#include "shell/board_buttons.h"

namespace matgo {
namespace {

// Between hands: no hand runs and the board shows its buttons.
struct IdleBoard : PlayTable {
    // HandState "F" and CurrentPlayer -1 put the board between hands, where it shows its buttons.
    IdleBoard() {
        game.GameInfo.HandState = "F";
        game.GameInfo.CurrentPlayer = -1;
    }
};

TEST(BoardInput, ButtonAreasTakeTheirPressesUpToTheirEdges) {
    struct Point2 {
        int x;
        int y;
        bool taken;
    };
    // Area edges are inclusive: 742 is taken but 743 is not. The three menu buttons span x 693 to
    // 723, 726 to 756 and 759 to 789, leaving 724 to 725 and 757 to 758 as gaps that start a drag.
    // Each point gets a fresh board.
    for (const Point2 p :
         {Point2{677, 451, true},  Point2{742, 473, true},  Point2{743, 473, false},
          Point2{693, 4, true},    Point2{723, 23, true},   Point2{724, 10, false},
          Point2{726, 4, true},    Point2{756, 23, true},   Point2{757, 10, false},
          Point2{758, 10, false},  Point2{759, 4, true},    Point2{789, 23, true},
          Point2{790, 10, false},  Point2{760, 24, false},  Point2{218, 373, true},
          Point2{397, 428, true},  Point2{217, 400, false}, Point2{570, 422, true},
          Point2{571, 400, false}, Point2{798, 598, true},  Point2{799, 598, false},
          Point2{10, 10, false}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        IdleBoard t;
        t.game.GameInfo.HandState = "S";  // so that the start button only takes the press
        t.game.Players[kUser].Name.clear();
        EXPECT_EQ(Board_HitTest(t.game, p.x, p.y, 1), p.taken);
        // A press the buttons do not take starts dragging the window.
        픽쳐_게임판_MouseDown(t.game, MouseButton::Left, p.x, p.y);
        // A press is either taken by a button or starts a drag, never both.
        EXPECT_EQ(t.game.window.BoardDrag, !p.taken);
    }
}

TEST(BoardInput, DraggingTheBoardMovesTheWindowUntilTheButtonIsReleased) {
    IdleBoard t;
    픽쳐_게임판_MouseDown(t.game, MouseButton::Left, 100, 100);
    픽쳐_게임판_MouseMove(t.game, true, 110, 95);
    // A move of +10, -5 pixels gives 150, -75 twips, so the window moves 15 twips per pixel of
    // mouse travel.
    EXPECT_EQ(t.game.window.LeftTwips, 150);
    EXPECT_EQ(t.game.window.TopTwips, -75);
    픽쳐_게임판_MouseUp(t.game, MouseButton::Left, 110, 95);
    // After release, moves no longer shift the window.
    픽쳐_게임판_MouseMove(t.game, true, 200, 200);
    EXPECT_EQ(t.game.window.LeftTwips, 150);

    // Only the left button starts a drag.
    픽쳐_게임판_MouseDown(t.game, MouseButton::Right, 100, 100);
    EXPECT_FALSE(t.game.window.BoardDrag);
}

TEST(BoardInput, TheOwnCharacterCyclesThroughTheFourCharacters) {
    IdleBoard t;
    std::vector<int> seen;
    for (int press = 0; press < 5; ++press) {
        픽쳐_게임판_MouseDown(t.game, MouseButton::Left, 750, 500);
        seen.push_back(t.game.Account.SelectedCharacter);
    }
    // Presses step the character through 1 to 4 and wrap from 4 back to 1, starting from 1.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2}));
    t.game.Account.SelectedCharacter = 9;
    픽쳐_게임판_MouseUp(t.game, MouseButton::Left, 750, 500);  // releases do nothing here
    EXPECT_EQ(t.game.Account.SelectedCharacter, 9);
    // An out-of-range 9 also wraps to 1.
    픽쳐_게임판_MouseDown(t.game, MouseButton::Left, 750, 500);
    EXPECT_EQ(t.game.Account.SelectedCharacter, 1);
    // The user's character picture is drawn again from the chosen cell of the avatar sheet.
    const std::vector<CanvasOperation> copies = pictureCopies(t.game.window.픽쳐_게임판);
    const auto avatar = std::find_if(copies.rbegin(), copies.rend(),
                                     [](const auto& op) { return op.picture == "img_Avatas.gif"; });
    ASSERT_NE(avatar, copies.rend());
    // The avatar sheet is cut into 100x120 cells, and the chosen character is drawn at 698,478.
    EXPECT_EQ(avatar->source.left, 100);
    EXPECT_EQ(avatar->destination, (Rect{698, 478, 100, 120}));
}

TEST(BoardInput, MenuButtonsClickGoDownAndComeBackUpBeforeActing) {
    IdleBoard t;
    픽쳐_게임판_MouseDown(t.game, MouseButton::Left, 700, 10);  // options
    픽쳐_게임판_MouseUp(t.game, MouseButton::Left, 700, 10);
    const std::vector<CanvasOperation> copies = pictureCopies(t.game.window.픽쳐_게임판);
    ASSERT_GE(copies.size(), 2u);
    EXPECT_EQ(copies[0].picture, "btn_GameMenu_Option.gif");
    // The option button's strip has 31-pixel cells: the pressed state is at x 31 and the released
    // state at x 0. The click sound plays once for the press-and-release pair.
    EXPECT_EQ(copies[0].source, (Rect{31, 0, 31, 20}));  // pressed
    EXPECT_EQ(copies[0].destination, (Rect{693, 4, 31, 20}));
    EXPECT_EQ(copies[1].picture, "btn_GameMenu_Option.gif");
    EXPECT_EQ(copies[1].source, (Rect{0, 0, 31, 20}));  // released
    EXPECT_EQ(t.trace.count("sound\tCLICK\t"), 1);

    픽쳐_게임판_MouseDown(t.game, MouseButton::Left, 740, 10);
    // Unlike the options button, minimising acts on the press alone.
    EXPECT_EQ(t.game.window.State, WindowState::Minimised);
    EXPECT_EQ(pictureCopies(t.game.window.픽쳐_게임판).back().picture, "btn_GameMenu_Min.gif");
}

TEST(BoardInput, TheStartButtonStartsAHandOnRelease) {
    IdleBoard t;
    // The balance is set high enough for the hand to be allowed to start.
    t.game.Account.Balance = "1000000";
    픽쳐_게임판_MouseDown(t.game, MouseButton::Left, 300, 400);
    const std::vector<CanvasOperation> pressed = pictureCopies(t.game.window.픽쳐_게임판);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].picture, "btn_GameStart.gif");
    EXPECT_EQ(pressed[0].source, (Rect{179, 0, 179, 55}));
    EXPECT_EQ(pressed[0].destination, (Rect{229, 366, 179, 55}));
    // The press only draws the pressed cell, and the hand stays at "F" until release.
    EXPECT_EQ(t.game.GameInfo.HandState, "F");

    픽쳐_게임판_MouseUp(t.game, MouseButton::Left, 300, 400);
    // On release the button area is erased, the hand state becomes "S", and the user's tenth hand
    // slot is filled.
    EXPECT_TRUE(isErase(pictureCopies(t.game.window.픽쳐_게임판)[1], {229, 366, 179, 55}));
    EXPECT_EQ(t.game.GameInfo.HandState, "S");
    EXPECT_NE(t.board(kUser).Hand[9], -1);
}

TEST(BoardInput, TheStartButtonWaitsUntilTheLastResultIsDismissed) {
    IdleBoard t;
    // While the previous result picture is visible, the start button draws nothing and starts
    // nothing. The press is still taken as a button press, so no drag begins.
    t.game.window.picResult.Visible = true;
    픽쳐_게임판_MouseDown(t.game, MouseButton::Left, 300, 400);
    픽쳐_게임판_MouseUp(t.game, MouseButton::Left, 300, 400);
    EXPECT_EQ(t.game.GameInfo.HandState, "F");
    EXPECT_TRUE(pictureCopies(t.game.window.픽쳐_게임판).empty());
    EXPECT_FALSE(t.game.window.BoardDrag);
}

}  // namespace
}  // namespace matgo
