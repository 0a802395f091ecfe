/*
 * Checks 점수_계산하기 against captured piles. Each test puts cards into a player's pile through a
 * TableFixture, runs the calculation for that player, and reads the totals it leaves in that
 * player's PlayerState. The same call also has side effects that are checked here: one notice and
 * one voiced sound for each newly made combination, the player's pi label, and the score digits
 * drawn on the board canvas. A second call on an unchanged pile announces nothing, so the
 * calculation keeps track of which combinations it has already announced.
 */
#include "scoring/score_calculation.h"

#include <gtest/gtest.h>

#include "engine/table_fixture.h"
#include "platform/headless/recording_canvas.h"

namespace matgo {
namespace {

// Each row names a pile and the score, gwang points and pi value it must yield. For example,
// "everything at once" expects 3 for three gwang, 5 for godori, 3 for hongdan and 1 for a pi value
// of 10, which is 10 - 9, so 12 in all.
TEST(ScoreCalculation, KnownAnswers) {
    const struct {
        const char* why;
        std::vector<int> pile;
        int score;
        int gwangPoints;
        int piValue;
    } rows[] = {
        {"nothing", {}, 0, 0, 0},
        {"two gwang", {0, 8}, 0, 0, 0},
        {"three gwang", {0, 8, 28}, 3, 3, 0},
        {"three gwang with the rain gwang", {0, 8, 44}, 2, 2, 0},
        {"four gwang with the rain gwang", {0, 8, 28, 44}, 4, 4, 0},
        {"five gwang", {0, 8, 28, 40, 44}, 15, 15, 0},
        {"four yeol, two birds", {4, 12, 16, 20}, 0, 0, 0},
        {"two birds and a third yeol", {4, 12, 16}, 0, 0, 0},
        {"four yeol with godori", {4, 12, 29, 16}, 5, 0, 0},
        {"five yeol with godori", {4, 12, 29, 16, 20}, 6, 0, 0},
        {"seven yeol", {16, 20, 24, 32, 36, 45, 4}, 3, 0, 0},
        {"two tti", {1, 5}, 0, 0, 0},
        {"hongdan", {1, 5, 9}, 3, 0, 0},
        {"five tti with hongdan", {1, 5, 9, 13, 17}, 4, 0, 0},
        {"three mixed ribbons", {1, 21, 13}, 0, 0, 0},
        {"nine tti, three sets", {1, 5, 9, 21, 33, 37, 13, 17, 25}, 14, 0, 0},
        {"ten tti", {1, 5, 9, 21, 33, 37, 13, 17, 25, 46}, 15, 0, 0},
        {"nine pi", {2, 3, 6, 7, 10, 11, 14, 15, 18}, 0, 0, 9},
        {"ten pi", {2, 3, 6, 7, 10, 11, 14, 15, 18, 19}, 1, 0, 10},
        {"twelve pi", {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23}, 3, 0, 12},
        {"two double pi and six", {41, 47, 2, 3, 6, 7, 10, 11}, 1, 0, 10},
        {"bonus cards count two", {48, 49, 2, 3, 6, 7, 10, 11}, 1, 0, 10},
        {"everything at once",
         {0, 8, 28, 1, 5, 9, 4, 12, 29, 41, 47, 48, 2, 3, 6, 7},
         3 + 5 + 3 + 1,
         3,
         10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        // A fresh fixture for each row, so no card placed for one row is still in the pile for the
        // next.
        TableFixture t(5);
        for (const int card : row.pile) {
            t.inPile(kComputer, {card});
        }
        점수_계산하기(t.game, kComputer);
        const PlayerState& p = t.game.Players[kComputer];
        EXPECT_EQ(p.Score, row.score);
        EXPECT_EQ(p.GwangPoints, row.gwangPoints);
        EXPECT_EQ(p.PiValue, row.piValue);
        // Pi points start at a pi value of ten: 9 gives 0, 10 gives 1 and 12 gives 3.
        EXPECT_EQ(p.PiPoints, row.piValue >= 10 ? row.piValue - 9 : 0);
        // Every captured card counts once toward CapturedCount, double pi and bonus cards
        // included, even though they count two toward the pi value.
        EXPECT_EQ(p.CapturedCount, static_cast<int>(row.pile.size()));
        // The seven-yeol flag follows the yeol count: it is 1 exactly when the count is seven or
        // more, as in the "seven yeol" row.
        EXPECT_EQ(p.YeolSevenFlag, p.YeolCount >= 7 ? 1 : 0);
    }
}

// The pile holds two gwang, two yeol (cards 32 and 16), one tti and one single pi, and with its
// default kind card 32 counts as a yeol.
TEST(ScoreCalculation, CountsEachKindAndTheSeptemberAnimalAsPi) {
    TableFixture t;
    t.inPile(kUser, {0, 8, 32, 16, 1, 2});
    점수_계산하기(t.game, kUser);
    const PlayerState& p = t.game.Players[kUser];
    EXPECT_EQ(p.GwangCount, 2);
    EXPECT_EQ(p.YeolCount, 2);
    EXPECT_EQ(p.TtiCount, 1);
    EXPECT_EQ(p.PiCardCount, 1);
    EXPECT_EQ(p.PiValue, 1);

    // Moved to the pi row as a pi, the animal counts two pi and leaves the yeol.
    TableFixture moved;
    // Only the card's Kind changes, not where it is placed, so the count follows Kind: yeol drops
    // from 2 to 1 and the pi value rises from 1 to 1 + 2 = 3.
    moved.card(32).Kind = Pi;
    moved.inPile(kUser, {0, 8, 32, 16, 1, 2});
    점수_계산하기(moved.game, kUser);
    EXPECT_EQ(moved.game.Players[kUser].YeolCount, 1);
    EXPECT_EQ(moved.game.Players[kUser].PiValue, 3);
}

// Godori is found from where the bird cards lie in the player's pile, not from their row, so this
// pile scores 5 like the "four yeol with godori" row, which holds the same four cards.
TEST(ScoreCalculation, BirdsCountWhereverTheyLieInThePlayersPile) {
    TableFixture t;
    t.inPile(kUser, {4, 12, 16});
    t.game.Cards.SetLocation(29, InUserPile);  // the third bird, outside the yeol row
    점수_계산하기(t.game, kUser);
    EXPECT_EQ(t.game.Players[kUser].Score, 5);
}

// Godori (5) plus the three ribbon sets of the "nine tti, three sets" row (14) give a score of 19,
// with one notice and one sound for each combination, in this order.
TEST(ScoreCalculation, AnnouncesEachCombinationOnceInOrder) {
    TableFixture t;
    // The player's VoiceFolder is passed through as the voice of every sound played.
    t.game.Players[kUser].VoiceFolder = "F";
    t.inPile(kUser, {4, 12, 29, 1, 5, 9, 21, 33, 37, 13, 17, 25});
    점수_계산하기(t.game, kUser);

    EXPECT_EQ(t.log.noticeTexts(), (std::vector<std::string>{
                                       "[홍길동]님의 고도리~ 야호!!",
                                       "[홍길동]님께서 홍단 작렬~",
                                       "[홍길동]님의 청단! 나가신다",
                                       "[홍길동]님의 초단 초단 ㅋㅋ",
                                   }));
    for (const auto& notice : t.log.notices) {
        EXPECT_EQ(notice.colour, 0xFFFFu);
    }
    EXPECT_EQ(t.log.soundNames(),
              (std::vector<std::string>{"GODORI", "HONGDAN", "CHUNGDAN", "CHODAN"}));
    for (const auto& sound : t.log.sounds) {
        EXPECT_EQ(sound.voice, "F");
    }
    EXPECT_NEAR(t.hp.loop.now(), 1.2, 1e-6);  // 0.3 s after each announcement
    EXPECT_EQ(t.game.Players[kUser].Score, 5 + 14);

    // After the log is cleared it holds only what the repeat call produces; with the same pile
    // that call must announce nothing and keep the score.
    t.log.clear();
    점수_계산하기(t.game, kUser);
    EXPECT_TRUE(t.log.notices.empty());
    EXPECT_TRUE(t.log.sounds.empty());
    EXPECT_EQ(t.game.Players[kUser].Score, 5 + 14);
}

TEST(ScoreCalculation, PiLabelShowsTheValueOrHidesAtZero) {
    TableFixture t;
    // Index 1 of lblPinum is the user's label. It starts visible with a stale caption so the test
    // shows that the call overwrites both.
    Label& userLabel = t.game.window.lblPinum[1];
    userLabel.Visible = true;
    userLabel.Caption = "3";
    점수_계산하기(t.game, kUser);
    EXPECT_FALSE(userLabel.Visible);
    EXPECT_EQ(userLabel.Caption, "0");

    // Card 41 counts two pi, as in the "two double pi and six" row, and card 2 counts one, so the
    // label shows 3 and becomes visible.
    t.inPile(kUser, {41, 2});
    점수_계산하기(t.game, kUser);
    EXPECT_TRUE(userLabel.Visible);
    EXPECT_EQ(userLabel.Caption, "3");
    // A calculation for the user leaves the other player's label, index 0, hidden.
    EXPECT_FALSE(t.game.window.lblPinum[0].Visible);
}

TEST(ScoreCalculation, RedrawsTheScoreDigits) {
    TableFixture t;
    t.inPile(kUser, {0, 8, 28, 40});
    점수_계산하기(t.game, kUser);
    // The fixture's board canvas is a RecordingCanvas, so the test scans its recorded operations
    // for a draw of the score digit picture whose top edge is 454.
    const auto& ops = static_cast<RecordingCanvas&>(*t.game.window.픽쳐_게임판.canvas).operations();
    bool drewScore = false;
    for (const CanvasOperation& op : ops) {
        drewScore |= op.picture == "num_current.gif" && op.destination.top == 454;
    }
    EXPECT_TRUE(drewScore);
}

}  // namespace
}  // namespace matgo
