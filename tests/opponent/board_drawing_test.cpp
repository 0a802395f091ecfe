/*
 * Checks the board's drawing calls through the recording canvas of the headless platform. Status
 * digits, scores, card faces, hint marks, enlarged faces and placeholders are each checked against
 * the recorded picture copies or control fields. The window-shake effect is checked by sampling
 * the window position on each turn of the event loop. Geometry-dependent tests call
 * Board_FillGeometry first so that positions exist.
 */
#include "opponent/board_drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "opponent/board_geometry.h"
#include "opponent/recorded_drawing.h"
#include "platform/headless/headless_platform.h"

namespace matgo {
namespace {

class BoardDrawing : public testing::Test {
  protected:
    // The board canvas is cleared after set-up, so each test sees only the operations it caused.
    BoardDrawing() {
        game.Players[kUser].IsUser = 1;
        game.Players[kComputer].IsUser = 0;
        board().forget();
    }

    RecordingCanvas& board() { return recorded(game.window.픽쳐_게임판); }
    std::vector<CanvasOperation> copies() { return pictureCopies(game.window.픽쳐_게임판); }

    HeadlessPlatform hp;
    Game game{hp.services()};
};

// Digit strips are laid out in 10x14 cells, so digit d is copied from x = 10 * d; for example, 3
// comes from x 30.
void expectDigit(const CanvasOperation& op, std::string_view strip, int digit, int x, int y) {
    EXPECT_EQ(op.picture, strip);
    EXPECT_EQ(op.source, (Rect{10 * digit, 0, 10, 14}));
    EXPECT_EQ(op.destination, (Rect{x, y, 10, 14}));
}

TEST_F(BoardDrawing, StatusDigitIsDrawnOverItsErasedCellAndErasedAgain) {
    game.Players[kUser].ShakeCount = 3;
    Status_ShakeCount(game, kUser, false);
    auto ops = copies();
    ASSERT_EQ(ops.size(), 2u);
    // A status digit is always erased over its own 10x14 cell before it is drawn. With the clear
    // flag set, only the erase remains.
    EXPECT_TRUE(isErase(ops[0], {502, 454, 10, 14}));
    expectDigit(ops[1], "num_state.gif", 3, 502, 454);

    board().forget();
    Status_ShakeCount(game, kUser, true);
    ops = copies();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_TRUE(isErase(ops[0], {502, 454, 10, 14}));
}

TEST_F(BoardDrawing, StatusDigitsSitInEachPlayersRowAndZeroDrawsNothing) {
    game.Players[kComputer].GoCount = 2;
    game.Players[kComputer].PpeokCount = 1;
    Status_GoCount(game, kComputer, false);
    Status_PpeokCount(game, kComputer, false);
    // A count of zero draws nothing, not even the erase, so only the computer's four operations
    // are recorded. The computer's row is at y 126 and the user's at y 454.
    Status_PpeokCount(game, kUser, false);  // the user has no ppeok
    const auto ops = copies();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_TRUE(isErase(ops[0], {466, 126, 10, 14}));
    expectDigit(ops[1], "num_state.gif", 2, 466, 126);
    EXPECT_TRUE(isErase(ops[2], {552, 126, 10, 14}));
    expectDigit(ops[3], "num_state.gif", 1, 552, 126);
}

TEST_F(BoardDrawing, ScoreIsRightAlignedAndAFallingScoreLeavesNoOldDigit) {
    game.Players[kUser].Score = 12;
    Status_Score(game, kUser, false);
    auto ops = copies();
    ASSERT_EQ(ops.size(), 3u);
    // The whole 21-pixel score box is erased first. For 12, the units digit 2 goes at 429 (418 +
    // 11) and the tens digit 1 at 418, so scores grow leftwards.
    EXPECT_TRUE(isErase(ops[0], {418, 454, 21, 14}));
    expectDigit(ops[1], "num_current.gif", 2, 429, 454);
    expectDigit(ops[2], "num_current.gif", 1, 418, 454);

    // Pi taken away: 12 falls to 7, then to 0; the tens digit must not stay behind.
    for (const int score : {7, 0}) {
        board().forget();
        game.Players[kUser].Score = static_cast<std::int16_t>(score);
        Status_Score(game, kUser, false);
        ops = copies();
        ASSERT_FALSE(ops.empty());
        EXPECT_TRUE(isErase(ops[0], {418, 454, 21, 14}));
        // Seven draws one digit after the erase. Zero draws only the erase, so nothing of the old
        // "12" survives.
        EXPECT_EQ(ops.size(), score == 0 ? 1u : 2u);
    }

    board().forget();
    // With the clear flag set, the computer's call erases both score boxes, the user's row at 454
    // first and then the computer's at 126.
    Status_Score(game, kComputer, true);
    ops = copies();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_TRUE(isErase(ops[0], {418, 454, 21, 14}));
    EXPECT_TRUE(isErase(ops[1], {418, 126, 21, 14}));
}

TEST(Earthquake, ShakesWithShrinkingAmplitudeAndReturnsExactlyToBase) {
    HeadlessPlatform hp;
    Game game(hp.services());
    // Far right on a wide desktop: beyond what 16 bits of twips can hold.
    game.window.LeftTwips = 40000;
    std::vector<int> seen;
    // The watcher reposts itself, so it samples LeftTwips once on each loop turn that the effect
    // runs.
    std::function<void()> watch = [&] {
        seen.push_back(game.window.LeftTwips);
        hp.loop.post(watch);
    };
    hp.loop.post(watch);

    생성_지진효과(game);

    EXPECT_EQ(game.window.LeftTwips, 40000);
    // The offsets alternate in sign and shrink by 3 each step: -120, +117, -114 ... down to 3.
    // That gives 40 samples, and the 41st is back at exactly 40000.
    ASSERT_EQ(seen.size(), 41u);
    EXPECT_EQ(seen[0], 40000 - 120);
    EXPECT_EQ(seen[1], 40000 + 117);
    EXPECT_EQ(seen[2], 40000 - 114);
    EXPECT_EQ(seen[40], 40000);
}

TEST(CardPictures, FacesAndHintMarksOfTheUsersHand) {
    HeadlessPlatform hp;
    Game game(hp.services());
    // Cards 0 to 47 map to picture n + 1. From card 48 on, the picture number is n + 4.
    EXPECT_EQ(Card_FacePicture(0), "임리_화투#1");
    EXPECT_EQ(Card_FacePicture(47), "임리_화투#48");
    EXPECT_EQ(Card_FacePicture(48), "임리_화투#52");
    EXPECT_EQ(Card_FacePicture(52), "임리_화투#56");
    EXPECT_EQ(kCardBackPicture, "임리_화투#49");

    game.Cards.SetLocation(0, OnFloor);  // January and March lie on the floor
    game.Cards.SetLocation(8, OnFloor);
    game.Cards[2].Mark = 1;  // a January triple: bomb
    game.Cards[6].Mark = 1;  // a February triple: shake
    // Unused hand slots hold -1.
    game.Boards[1].Hand = {2, 6, 9, 20, 49, -1, -1, -1, -1, -1};

    // The two marked cards get distinct suffixes and cards 9 and 49 share one. Card 20 gets none,
    // so it keeps its plain face.
    Hand_ShowHints(game, true);
    const auto picture = [&](int card) { return game.window.카드[card].Picture; };
    EXPECT_EQ(picture(2), "임리_화투#3+59");
    EXPECT_EQ(picture(6), "임리_화투#7+60");
    EXPECT_EQ(picture(9), "임리_화투#10+51");
    EXPECT_EQ(picture(20), "임리_화투#21");
    EXPECT_EQ(picture(49), "임리_화투#53+51");

    Hand_ShowHints(game, false);
    for (const int card : {2, 6, 9, 20, 49}) {
        EXPECT_EQ(picture(card), Card_FacePicture(card));
    }
}

TEST(CardPictures, PoweredFaceIsDrawnEnlargedUntilThePlainFaceReturns) {
    HeadlessPlatform hp;
    Game game(hp.services());
    PictureControl& image = game.window.카드[5];

    // The 36x55 face is scaled into a 54x82 destination on the card's own canvas.
    Card_DrawPowered(game, 5, 54, 82);
    ASSERT_TRUE(image.canvas);
    const auto ops = pictureCopies(image);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].picture, "임리_화투#6");
    EXPECT_EQ(ops[0].source, (Rect{0, 0, 36, 55}));
    EXPECT_EQ(ops[0].destination, (Rect{0, 0, 54, 82}));

    // Showing the plain face drops the canvas and sets the Picture field back.
    Card_ShowFace(game, 5);
    EXPECT_FALSE(image.canvas);
    EXPECT_EQ(image.Picture, "임리_화투#6");
    EXPECT_TRUE(image.Visible);

    Card_DrawPowered(game, 50, 54, 82);  // bonus cards are never enlarged
    EXPECT_FALSE(game.window.카드[50].canvas);
}

TEST(CardPictures, ShownFacesAndPlaceholdersComeToTheFront) {
    HeadlessPlatform hp;
    Game game(hp.services());
    Board_FillGeometry(game);

    Card_ShowFace(game, 3);
    PictureControl& placeholder = game.window.폭탄패[2];
    // Board_FillGeometry must already have run. Placeholder 2 on the user side lands in the lower
    // hand row at x 389 + 39 * 2 = 467, y 539.
    Placeholder_Show(game, placeholder, kUserSide, 7);
    EXPECT_GT(placeholder.ZOrder, game.window.카드[3].ZOrder);
    EXPECT_EQ(placeholder.Picture, "임리_화투#50");
    EXPECT_EQ(placeholder.Tag, "1");
    EXPECT_TRUE(placeholder.Visible);
    EXPECT_EQ((Rect{placeholder.Left, placeholder.Top, placeholder.Width, placeholder.Height}),
              (Rect{389 + 39 * 2, 539, 36, 55}));

    // Showing the face again lifts the card back above the placeholder, so whichever was shown
    // last is on top.
    Card_ShowFace(game, 3);
    EXPECT_GT(game.window.카드[3].ZOrder, placeholder.ZOrder);
}

}  // namespace
}  // namespace matgo
