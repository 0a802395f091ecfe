#include <gtest/gtest.h>

#include <functional>

#include "engine/flip.h"
#include "engine/flow_fixture.h"
#include "engine/turn.h"
#include "scoring/go_stop.h"
#include "scoring/special_plays.h"

namespace matgo {
namespace {

// Floor: 20. Each player holds two cards; the stock turns up 40.
TEST(TurnScenario, TurnStartMovesTheIndicatorToThePlayerAndArmsTheTimer) {
    const struct {
        int player;
        Rect indicator;
        bool awaitingUser;
        int turnSounds;
    } rows[] = {
        {kUser, {387, 479, 198, 118}, true, 1},
        {kComputer, {389, 41, 104, 70}, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.player);
        FlowTable t;
        t.turnsPlayed(2, 2);
        t.onFloor({20});
        t.inHand(kUser, {8, 44});
        t.inHand(kComputer, {9, 36});
        t.inStock({40});

        게임_차례(t.game, t.game.Players[row.player].Name);

        const Shape& indicator = t.game.window.쉐입_차례표시;
        EXPECT_EQ((Rect{indicator.Left, indicator.Top, indicator.Width, indicator.Height}),
                  row.indicator);
        EXPECT_TRUE(indicator.Visible);
        EXPECT_EQ(indicator.BorderColor, 0xFFFFu);
        EXPECT_EQ(indicator.Tag, "0");
        EXPECT_TRUE(t.game.window.겜차례타이머.Enabled());
        EXPECT_EQ(t.game.window.겜차례타이머.Tag, std::to_string(row.player));
        EXPECT_EQ(t.game.Players[row.player].TurnCount, 3);
        EXPECT_EQ(t.game.GameInfo.CurrentPlayer, row.player);
        EXPECT_EQ(t.game.GameInfo.AwaitingUserPlay, row.awaitingUser);
        EXPECT_EQ(t.trace.count(FlowTable::soundLine("MTURN")), row.turnSounds);
    }
}

// After the first turn of each player the mission is offered before the next turn starts.
TEST(TurnScenario, MissionIsOfferedOnceBothPlayersHavePlayedTheirFirstTurn) {
    FlowTable t;
    t.game.Missions = Missions_Build();
    t.game.GameInfo.CurrentMission = 0;
    t.game.window.픽쳐_미션수행.Tag = "N";
    t.turnsPlayed(1, 1);
    t.inHand(kUser, {8, 44});
    t.inHand(kComputer, {9, 36});

    게임_차례(t.game, FlowTable::kUserName);

    const auto sounds = t.trace.starting("sound\t");
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds.front(), FlowTable::soundLine("MISSION"));
    EXPECT_EQ(sounds.back(), FlowTable::soundLine("MTURN"));
    EXPECT_EQ(t.game.window.픽쳐_미션수행.Tag, "T");
}

// Writes down where the played card lies when its landing sound is heard.
struct LandingWatch final : GameEvents {
    LandingWatch(const Game& watched, int played) : game(watched), card(played) {}
    void sound(std::string_view name, std::string_view) override {
        if (heard.empty()) {
            heard = std::string(name);
            const CardInfo& info = game.Cards[static_cast<std::size_t>(card)];
            at = {info.X, info.Y};
        }
    }
    const Game& game;
    int card;
    std::string heard;
    Point at;
};

// The played card lands on its month's stack, 8 right and 6 down per card below it, or alone in
// the lowest free slot; a hard throw (power 9 and more) is heard as "POWER".
TEST(TurnScenario, PlayedCardLandsOnItsStackWithTheSoundOfTheThrow) {
    const struct {
        const char* name;
        std::vector<int> floor;
        int played;
        int power;
        int stackedOn;  // a floor card of the stack, or -1 for a free slot
        int depth;
        const char* sound;
    } rows[] = {
        {"no match", {20}, 8, 0, -1, 0, "TUCK"},
        {"one match", {20, 9}, 8, 0, 9, 1, "CHAK"},
        {"stack of three", {20, 9, 10, 11}, 8, 0, 9, 3, "CHAK"},
        {"hard throw", {20, 9}, 8, 9, 9, 1, "POWER"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FlowTable t;
        t.turnsPlayed(2, 2);
        for (const int card : row.floor) {
            t.onFloor({card});
        }
        t.inHand(kUser, {8, 44});
        t.inHand(kComputer, {36});
        t.inStock({40});
        게임_차례(t.game, FlowTable::kUserName);
        const int slot = row.stackedOn < 0 ? 1 : t.card(row.stackedOn).Slot;
        LandingWatch watch(t.game, row.played);
        t.game.events = &watch;

        게임_카드이동(t.game, kUser, row.played, row.power);

        const FloorSlotInfo& place = t.game.FloorSlots[static_cast<std::size_t>(slot)];
        EXPECT_EQ(watch.heard, row.sound);
        EXPECT_EQ(watch.at, (Point{place.X + 8 * row.depth, place.Y + 6 * row.depth}));
    }
}

// Floor: 0 (Jan gwang), 2 (Jan pi), 20. The computer plays 1 (Jan ribbon) on the two: on its first
// turn it takes the gwang, and says that it is choosing.
TEST(TurnScenario, ComputerChoosesBetweenTwoFloorCardsForItsPlayedCard) {
    FlowTable t;
    t.turnsPlayed(1, 0);
    t.onFloor({0, 2, 20});
    t.inHand(kUser, {44});
    t.inHand(kComputer, {1, 36});
    t.inStock({40});

    게임_차례(t.game, FlowTable::kComputerName);
    게임_카드이동(t.game, kComputer, 1, 0);

    EXPECT_TRUE(t.trace.has(FlowTable::noticeLine("[벨모라가게쥔장]님께서 패선택중.호호")));
    EXPECT_EQ(t.row(kComputer, Gwang), std::vector<int>{0});
    EXPECT_EQ(t.row(kComputer, Tti), std::vector<int>{1});
    EXPECT_EQ(t.card(2).Location, OnFloor);
    EXPECT_FALSE(t.game.window.picSelect.Visible);
}

// Floor: 2 and 3, the two plain January pi. The user's 1 takes the first without a question.
TEST(TurnScenario, TwoPiOfTheSameValueNeedNoChoice) {
    FlowTable t;
    t.turnsPlayed(2, 2);
    t.onFloor({2, 3, 20});
    t.inHand(kUser, {1, 44});
    t.inHand(kComputer, {36});
    t.inStock({40});

    게임_차례(t.game, FlowTable::kUserName);
    게임_카드이동(t.game, kUser, 1, 0);

    EXPECT_FALSE(t.game.window.picSelect.Visible);
    EXPECT_EQ(t.row(kUser, Pi), std::vector<int>{2});
    EXPECT_EQ(t.card(3).Location, OnFloor);
    EXPECT_EQ(t.game.GameInfo.CurrentPlayer, kComputer);
}

// Between hands every step of play is refused: nothing moves, nothing is said or heard.
TEST(TurnScenario, EveryStepOfPlayIgnoresCallsBetweenHands) {
    const std::vector<std::pair<const char*, std::function<void(Game&)>>> steps = {
        {"turn", [](Game& g) { 게임_차례(g, TableFixture::kUserName); }},
        {"card move", [](Game& g) { 게임_카드이동(g, kUser, 8, 0); }},
        {"choice", [](Game& g) { 게임_패선택(g, kUser, "T", 8, 9); }},
        {"flip choice", [](Game& g) { 게임_패선택(g, kUser, "F", 8, 9); }},
        {"flip", [](Game& g) { 게임_뒤집기(g, kUser, "0"); }},
        {"shake", [](Game& g) { 게임_흔들기(g, kUser, 0); }},
        {"bomb", [](Game& g) { 게임_폭탄(g, kUser, 0, 1, 2); }},
        {"chongtong in hand", [](Game& g) { EXPECT_FALSE(체크_내총통(g, kUser)); }},
        {"chongtong on floor", [](Game& g) { EXPECT_FALSE(체크_바닥총통(g)); }},
        {"chongtong", [](Game& g) { 게임_총통(g, kUser, 1); }},
        {"September animal", [](Game& g) { 게임_구열(g, kUser, 2); }},
        {"service pi", [](Game& g) { 게임_서비스피(g, kUser, 48); }},
        {"interpretation", [](Game& g) { EXPECT_FALSE(점수_결과해석(g, kUser)); }},
        {"go", [](Game& g) { 게임_고(g, kUser); }},
        {"stop", [](Game& g) { 게임_스톱(g, kUser); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        FlowTable t;
        t.turnsPlayed(2, 2);
        t.onFloor({9, 20});
        t.inHand(kUser, {0, 1, 2, 3, 8, 48});
        t.inPile(kUser, {32});
        t.image(32).Tag = "T";
        t.game.Players[kUser].Score = 9;
        t.inStock({40});
        t.game.GameInfo.HandState = "F";
        const CardTable before = t.game.Cards;

        step(t.game);

        EXPECT_TRUE(t.trace.lines.empty());
        for (int card = 0; card < kCardTableSize; ++card) {
            EXPECT_EQ(t.game.Cards[static_cast<std::size_t>(card)].Location,
                      before[static_cast<std::size_t>(card)].Location)
                << card;
        }
        EXPECT_EQ(t.game.Players[kUser].TurnCount, 2);
        EXPECT_EQ(t.game.Players[kUser].GoCount, 0);
        EXPECT_EQ(t.game.Players[kUser].ShakeCount, 0);
        EXPECT_EQ(t.game.Stock[0], 40);
    }
}

}  // namespace
}  // namespace matgo
