#include <gtest/gtest.h>

#include "engine/flow_fixture.h"
#include "engine/turn.h"
#include "opponent/computer_decisions.h"
#include "platform/headless/recording_canvas.h"
#include "scoring/go_stop.h"
#include "shell/paths.h"

namespace matgo {
namespace {

// A pile worth 7 points: godori (4, 12, 29) and pi worth 11 (two double pi and seven single).
void sevenPointPile(FlowTable& t, int player) {
    t.inPile(player, {4, 12, 29, 41, 47, 2, 3, 6, 7, 10, 11, 14});
}

// Seven single pi: a loser who is no pibak.
void loserPile(FlowTable& t, int player) {
    t.inPile(player, {22, 23, 26, 27, 30, 31, 34});
}

// What follows a recount, for the user.
TEST(GoStopScenario, InterpretationOffersGoOrStopOnlyAboveTheLastGo) {
    const struct {
        const char* name;
        int score;
        int lastGo;
        int turns;
        int computerTurns;
        bool septemberPending;
        int ppeoks;
        bool goesOn;
        bool goStopPanel;
        const char* booked;  // the user's booking, if the hand ended
    } rows[] = {
        {"6 points", 6, 0, 5, 5, false, 0, true, false, nullptr},
        {"7 points", 7, 0, 5, 5, false, 0, false, true, nullptr},
        {"7 again after a Go at 7", 7, 7, 5, 5, false, 0, true, false, nullptr},
        {"8 after a Go at 7", 8, 7, 5, 5, false, 0, false, true, nullptr},
        {"7 on the last turn", 7, 0, 10, 10, false, 0, false, false, "W"},
        {"all cards played", 3, 0, 10, 10, false, 0, false, false, "D"},
        {"September animal first", 7, 0, 5, 5, true, 0, false, false, nullptr},
        {"three ppeok", 3, 0, 5, 5, false, 3, false, false, "W"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FlowTable t;
        t.turnsPlayed(row.turns, row.computerTurns);
        t.onFloor({20});
        t.inPile(kUser, {1, 32});
        loserPile(t, kComputer);
        t.image(32).Tag = row.septemberPending ? "T" : "";
        PlayerState& user = t.game.Players[kUser];
        user.Score = static_cast<std::int16_t>(row.score);
        user.LastGoScore = static_cast<std::int16_t>(row.lastGo);
        user.PpeokCount = static_cast<std::int16_t>(row.ppeoks);

        EXPECT_EQ(점수_결과해석(t.game, kUser), row.goesOn);

        EXPECT_EQ(t.game.window.picGostop.Visible, row.goStopPanel);
        EXPECT_EQ(t.game.window.picGuja.Visible, row.septemberPending);
        const auto results = t.trace.starting("result\t0\t");
        if (row.booked == nullptr) {
            EXPECT_TRUE(results.empty());
            EXPECT_EQ(t.game.GameInfo.HandState, "S");
        } else {
            ASSERT_EQ(results.size(), 1u);
            EXPECT_TRUE(results[0].starts_with("result\t0\t" + std::string(row.booked)));
        }
        EXPECT_EQ(t.trace.has(
                      FlowTable::noticeLine("[홍길동]님께서 3회뻑으로 승리하셨습니다..짝짝짝!!!")),
                  row.ppeoks == 3);
    }
}

// Three ppeok win only under the rule the sign-in switches on.
TEST(GoStopScenario, ThreePpeokWinOnlyUnderItsRule) {
    FlowTable t;
    t.game.ThreePpeokRule = 0;
    t.turnsPlayed(5, 5);
    t.game.Players[kComputer].PpeokCount = 3;

    EXPECT_TRUE(점수_결과해석(t.game, kComputer));
    EXPECT_EQ(t.game.GameInfo.HandState, "S");
}

// The user holds 7 points and calls Go: counted, announced, heard and shown, then the computer's
// turn begins. The third Go raises the three-Go flag.
TEST(GoStopScenario, GoIsCountedAnnouncedAndShownThenTheOtherPlayerMoves) {
    FlowTable t;
    t.turnsPlayed(4, 4);
    t.onFloor({20});
    t.inHand(kUser, {44});
    t.inHand(kComputer, {36});
    sevenPointPile(t, kUser);
    t.game.Players[kUser].Score = 7;
    t.game.GameInfo.CurrentPlayer = kUser;
    const double before = t.hp.loop.now();

    게임_고(t.game, kUser);

    const PlayerState& user = t.game.Players[kUser];
    EXPECT_EQ(user.GoCount, 1);
    EXPECT_EQ(user.LastGoScore, 7);
    EXPECT_TRUE(t.trace.has("go\t0\t1"));
    EXPECT_TRUE(t.trace.has(FlowTable::noticeLine("[홍길동]님 <1고>(7점)")));
    EXPECT_TRUE(t.trace.has(FlowTable::soundLine("GO1", "M")));
    EXPECT_EQ(t.game.GameInfo.ThreeGoFlag, 0);
    EXPECT_GE(t.hp.loop.now() - before, 1.5);
    const PictureControl& effect = t.game.window.컨톨_효과;
    EXPECT_FALSE(effect.Visible);
    EXPECT_EQ((Rect{effect.Left, effect.Top, effect.Width, effect.Height}),
              (Rect{192, 233, 200, 132}));
    EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kComputer);

    t.game.Players[kUser].GoCount = 2;
    게임_고(t.game, kUser);
    EXPECT_TRUE(t.trace.has(FlowTable::noticeLine("[홍길동]님 <3고>(7점)")));
    EXPECT_EQ(t.game.GameInfo.ThreeGoFlag, -1);
}

// The Go effect picture is shown for a moment over the board with magenta transparent, and
// skipped when the program has no such picture.
TEST(GoStopScenario, GoEffectNeedsItsPicture) {
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present);
        FlowTable t;
        t.hp.files.setEveryFileExists(false);
        if (present) {
            t.hp.files.addFile(Path_ImageFile(t.hp.files, "eft_GO1.gif"));
        }
        t.turnsPlayed(4, 4);
        t.inHand(kComputer, {36});
        t.game.Players[kUser].Score = 7;
        const PictureControl& effect = t.game.window.컨톨_효과;
        bool shown = false;
        std::vector<CanvasOperation> drawn;
        t.hp.loop.post([&] {
            shown = effect.Visible;
            drawn = static_cast<const RecordingCanvas&>(*effect.canvas).operations();
        });
        const double before = t.hp.loop.now();

        게임_고(t.game, kUser);

        EXPECT_EQ(shown, present);
        EXPECT_EQ(t.hp.loop.now() - before >= 1.5, present);
        EXPECT_FALSE(effect.Visible);
        if (present) {
            ASSERT_EQ(drawn.size(), 2u);
            EXPECT_EQ(drawn[1].picture, "eft_GO1.gif");
            EXPECT_EQ(drawn[1].transparent, Rgb(255, 0, 255));
        }
    }
}

// The user stops at 7 points against a loser with seven pi and no gwang: 7 x 100 moves.
TEST(GoStopScenario, StopSettlesTheHandForTheCaller) {
    FlowTable t;
    t.turnsPlayed(4, 4);
    t.onFloor({20});
    sevenPointPile(t, kUser);
    loserPile(t, kComputer);
    t.game.Players[kUser].Score = 7;

    게임_스톱(t.game, kUser);

    EXPECT_TRUE(t.trace.has("stop\t0"));
    EXPECT_TRUE(t.trace.has(FlowTable::noticeLine("[홍길동]님 스톱(7점)")));
    EXPECT_TRUE(t.trace.has("result\t0\tW\t700\t0"));
    EXPECT_TRUE(t.trace.has("result\t1\tL\t-700\t0"));
    EXPECT_EQ(t.game.Players[kUser].Money, "1000700");
    EXPECT_EQ(t.game.Players[kComputer].Money, "999300");
    EXPECT_EQ(t.game.GameInfo.HandState, "F");

    // A late second Stop (the panel's countdown after the click) books nothing more.
    게임_스톱(t.game, kUser);
    EXPECT_EQ(t.trace.starting("result\t").size(), 2u);
}

// The computer reaches 7 points: it thinks aloud, then goes on while the user has at most one
// point of gwang and pi, and stops otherwise; on its last turn it wins at once.
TEST(GoStopScenario, ComputerDecidesGoOrStopAfterThinking) {
    const struct {
        const char* name;
        int turns;
        std::vector<int> userPile;
        bool asks;
        bool goes;
    } rows[] = {
        {"user has no gwang", 4, {22}, true, true},
        {"user has three gwang", 4, {0, 8, 28}, true, false},
        {"last turn", 10, {22}, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FlowTable t;
        t.turnsPlayed(row.turns - 1, row.turns);
        t.onFloor({20});
        t.inHand(kUser, {44});
        t.inHand(kComputer, {36});
        sevenPointPile(t, kComputer);
        for (const int card : row.userPile) {
            t.inPile(kUser, {card});
        }
        t.game.Players[kComputer].Score = 7;
        t.game.Players[kUser].GwangPoints =
            static_cast<std::int16_t>(row.userPile.size() == 3 ? 3 : 0);

        EXPECT_FALSE(점수_결과해석(t.game, kComputer));

        EXPECT_EQ(t.trace.has(FlowTable::noticeLine("[벨모라가게쥔장]님께서 고/스톱 결정중 -.-")),
                  row.asks);
        EXPECT_EQ(t.trace.has("go\t1\t1"), row.goes);
        EXPECT_EQ(t.trace.has("stop\t1"), row.asks && !row.goes);
        EXPECT_EQ(t.trace.starting("result\t1\tW").size(), row.goes ? 0u : 1u);
        if (row.goes) {
            EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kUser);
        }
    }
}

}  // namespace
}  // namespace matgo
