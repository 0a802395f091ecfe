/*
 * Checks how the computer picks a card to play through Robot_ChooseCard, and the floor checks it
 * relies on. Each parameterised Situation lays out floor and hand cards, the card count and the
 * tags of the computer's placeholders in 폭탄패1, then compares the returned card. The cases fix the
 * order of preference: bonus cards, captures of each kind, the lower of two equal cards, then
 * placeholders and the lowest card. Timed-out user play is covered through kUser. The FloorChecks
 * tests tie each Check_Floor function to the month, Kind and Subtype recorded for every card.
 */
#include "opponent/computer_choice.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace matgo {
namespace {

struct Situation {
    const char* what;
    int player;
    std::vector<int> floor;
    std::vector<int> hand;                                             // the player's hand
    std::array<std::string_view, kPlaceholders> computerPlaceholders;  // empty: never given
    // Lowering this takes bonus cards out of play: at 48, card 48 is no longer held and the pi
    // capture with 3 is chosen instead.
    int cardCount = 53;
    // -1 where no hand card is returned. The cases use it both when a placeholder is taken and
    // when there is nothing to play.
    int expected;
};

class ChooseCard : public testing::TestWithParam<Situation> {};

TEST_P(ChooseCard, PicksTheCardOfTheSituation) {
    const Situation& s = GetParam();
    SCOPED_TRACE(s.what);
    HeadlessPlatform hp;
    Game game(hp.services());
    game.Account.Name = "나";
    game.Players[kUser].Name = "나";
    game.Players[kComputer].Name = "벨모라가게쥔장";
    game.GameInfo.CardCount = static_cast<std::int16_t>(s.cardCount);
    for (const int card : s.floor) {
        game.Cards.SetLocation(card, OnFloor);
    }
    for (const int card : s.hand) {
        game.Cards.SetLocation(card, s.player);
    }
    // An empty entry in the brace list gives an empty tag, meaning never given. "101" marks a used
    // placeholder and "1" an available one.
    for (int i = 0; i < kPlaceholders; ++i) {
        game.window.폭탄패1[static_cast<std::size_t>(i)].Tag =
            s.computerPlaceholders[static_cast<std::size_t>(i)];
    }

    // kUser stands for a user whose time ran out: the same function then picks the lowest month
    // card, falling back to bonus cards.
    EXPECT_EQ(Robot_ChooseCard(game, s.player), s.expected);
}

// Floor cards: 0 Jan gwang, 2 Jan pi, 4 Feb bird, 5 Feb ribbon, 8 Mar gwang, 13 Apr ribbon,
// 32 September animal, 37 Oct ribbon, 41 Nov double pi.
INSTANTIATE_TEST_SUITE_P(
    Situations, ChooseCard,
    testing::Values(
        Situation{"bonus card before a pi capture", kComputer, {2}, {3, 48}, {}, 53, 48},
        Situation{"bonus card before a double pi capture", kComputer, {41}, {40, 49}, {}, 53, 49},
        Situation{"a gwang capture before the bonus card", kComputer, {0}, {1, 48}, {}, 53, 1},
        Situation{"the September animal before a gwang", kComputer, {8, 32}, {9, 33}, {}, 53, 33},
        Situation{"two tti captures: the lower card", kComputer, {13, 5}, {14, 6}, {}, 53, 6},
        Situation{"two cards of a capturing month: the lower", kComputer, {2}, {1, 0}, {}, 53, 0},
        Situation{"tti before yeol", kComputer, {4, 37}, {6, 38}, {}, 53, 38},
        Situation{"a bonus card out of play is not held", kComputer, {2}, {3, 48}, {}, 48, 3},
        Situation{"no match: the first available placeholder",
                  kComputer,
                  {4},
                  {0},
                  {"101", "101", "101", "1", "", ""},
                  53,
                  -1},
        Situation{"no match, placeholders used or never given: the lowest card",
                  kComputer,
                  {4},
                  {20, 10},
                  {"101", "", "101", "", "101", ""},
                  53,
                  10},
        Situation{"nothing in hand and no placeholder", kComputer, {4}, {}, {}, 53, -1},
        Situation{"timed-out user: the lowest month card, capturing nothing",
                  kUser,
                  {4},
                  {48, 30, 12},
                  {},
                  53,
                  12},
        Situation{
            "timed-out user with only bonus cards: the lowest", kUser, {4}, {50, 49}, {}, 53, 49},
        Situation{"timed-out user with an empty hand", kUser, {4}, {}, {}, 53, -1}));

TEST(FloorChecks, NameTheCardOnlyForItsMonthAndKind) {
    HeadlessPlatform hp;
    Game game(hp.services());
    game.Cards.SetLocation(32, OnFloor);  // September animal: yeol with the double-pi mark
    game.Cards.SetLocation(48, OnFloor);  // bonus cards on the floor are never looked at

    // Each floor check returns the card it is given when a floor card of that card's month has the
    // checked kind or mark, and -1 otherwise. 34 and 35 share card 32's month, while 30 belongs to
    // another month.
    EXPECT_EQ(Check_FloorDoublePi(game, 34), 34);
    EXPECT_EQ(Check_FloorYeol(game, 34), 34);
    EXPECT_EQ(Check_FloorPi(game, 34), -1);
    EXPECT_EQ(Check_FloorGwang(game, 34), -1);
    EXPECT_EQ(Check_FloorTti(game, 34), -1);
    EXPECT_EQ(Check_FloorDoublePi(game, 35), 35);
    EXPECT_EQ(Check_FloorDoublePi(game, 30), -1);
    // Card 33 matches the September animal on the floor. Bonus card 49 does not count as a match
    // even though bonus card 48 lies on the floor.
    EXPECT_TRUE(Check_MatchesFloor(game, 33));
    EXPECT_FALSE(Check_MatchesFloor(game, 49));
}

// Every month card alone on the floor, with the September animal both as yeol and as pi: each
// floor check names a card of its month exactly when the record's kind or mark says so.
TEST(FloorChecks, FollowEveryCardsRecord) {
    // Each kind gets a fresh game, so the animal's changed Kind does not carry over between
    // rounds.
    for (const int animalKind : {Yeol, Pi}) {
        HeadlessPlatform hp;
        Game game(hp.services());
        game.Cards[kSeptemberAnimal].Kind = static_cast<std::int16_t>(animalKind);
        for (int card = 0; card < kMonthCards; ++card) {
            SCOPED_TRACE(testing::Message() << "card " << card << ", animal kind " << animalKind);
            game.Cards.SetLocation(card, OnFloor);
            const CardInfo& info = game.Cards[static_cast<std::size_t>(card)];
            // Flipping the low bit stays inside an aligned pair of the same month, so 32 gives 33
            // and 33 gives 32.
            const int other = card ^ 1;  // a card of the same month
            const auto named = [&](bool passes) { return passes ? other : -1; };
            EXPECT_EQ(Check_FloorGwang(game, other), named(info.Kind == Gwang));
            EXPECT_EQ(Check_FloorYeol(game, other), named(info.Kind == Yeol));
            EXPECT_EQ(Check_FloorTti(game, other), named(info.Kind == Tti));
            EXPECT_EQ(Check_FloorPi(game, other), named(info.Kind == Pi));
            EXPECT_EQ(Check_FloorDoublePi(game, other), named(info.Subtype == DoublePi));
            // Four cards further on is the next month, wrapping past the last month card, so no
            // floor card matches it.
            EXPECT_EQ(Check_FloorPi(game, (card + 4) % kMonthCards), -1);
            // Putting the card back in stock keeps exactly one card on the floor for each round.
            game.Cards.SetLocation(card, InStock);
        }
    }
}

}  // namespace
}  // namespace matgo
