#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/deck.h"
#include "engine/floor_and_hand.h"
#include "engine/hand_start.h"
#include "engine/start_request.h"
#include "engine/table_fixture.h"
#include "opponent/board_drawing.h"
#include "opponent/recorded_drawing.h"

namespace matgo {
namespace {

std::string orderText(const std::vector<int>& cards) {
    std::string text;
    for (const int card : cards) {
        text += static_cast<char>('0' + card / 10);
        text += static_cast<char>('0' + card % 10);
    }
    return text;
}

std::vector<int> orderCards(std::string_view text) {
    std::vector<int> cards;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        cards.push_back((text[i] - '0') * 10 + (text[i + 1] - '0'));
    }
    return cards;
}

// A deal order of n cards with the given cards at the given positions and the rest in order.
std::string dealWith(int n, const std::map<int, int>& fixed) {
    std::vector<int> cards(static_cast<std::size_t>(n), -1);
    std::set<int> used;
    for (const auto& [position, card] : fixed) {
        cards[static_cast<std::size_t>(position)] = card;
        used.insert(card);
    }
    int next = 0;
    for (int& card : cards) {
        while (card == -1) {
            if (!used.contains(next)) {
                card = next;
            }
            ++next;
        }
    }
    return orderText(cards);
}

TEST(Shuffle, GivesEveryCardInPlayOnce) {
    for (const int servicePi : {1, 5}) {
        SCOPED_TRACE(servicePi);
        TableFixture t(servicePi);
        const std::string order = Deck_Shuffle(t.game);
        EXPECT_EQ(order.size(), static_cast<std::size_t>(2 * (48 + servicePi)));
        EXPECT_TRUE(DealOrder_IsValid(order, 48 + servicePi));
    }
}

TEST(Shuffle, IsRepeatableFromTheSeedAndDiffersBetweenHands) {
    TableFixture t(1, 7);
    const std::string first = Deck_Shuffle(t.game);
    EXPECT_EQ(first,
              "2919450422322106334808172816242331351841254440372013263905460901274707023843"
              "1234361103104200151430");
    EXPECT_NE(Deck_Shuffle(t.game), first);
}

// The pick at step i never takes position i: the card at the top of the pool (the last card) is
// never dealt first, while every other card is.
TEST(Shuffle, NeverDealsTheLastPoolCardFirst) {
    TableFixture t(1);
    std::set<int> firstCards;
    for (int hand = 0; hand < 2000; ++hand) {
        firstCards.insert(orderCards(Deck_Shuffle(t.game)).front());
    }
    EXPECT_FALSE(firstCards.contains(48));
    EXPECT_EQ(firstCards.size(), 48u);
}

TEST(DealOrder, ValidityTable) {
    const std::string good = dealWith(49, {});
    const struct {
        const char* why;
        std::string order;
        int count;
        bool valid;
    } rows[] = {
        {"every card once", good, 49, true},
        {"five bonus cards", dealWith(53, {{0, 52}}), 53, true},
        {"one digit short", good.substr(1), 49, false},
        {"card repeated", "00" + good.substr(2, 94) + "00", 49, false},
        {"card beyond the count", dealWith(49, {{48, 50}}), 49, false},
        {"not a digit", "a0" + good.substr(2), 49, false},
        {"more cards than the set", good + "5354", 55, false},
        {"too few cards to deal", "0001", 2, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(DealOrder_IsValid(row.order, row.count), row.valid);
    }
}

TEST(Deal, LaysOutFloorHandsAndStock) {
    for (const int servicePi : {1, 5}) {
        SCOPED_TRACE(servicePi);
        TableFixture t(servicePi);
        const int n = 48 + servicePi;
        t.game.Players[kUser].TurnOrder = 2;  // the computer is seon
        t.game.Players[kComputer].TurnOrder = 1;
        // Left in a pile by the hand before: the deal puts it back in the stock.
        t.game.Cards.SetLocation(n - 1, InUserPile);
        Deck_Deal(t.game, n, dealWith(n, {}));
        EXPECT_EQ(t.card(n - 1).Location, InStock);

        for (int slot = 0; slot < 8; ++slot) {
            const int card = slot < 4 ? slot : 10 + slot;  // positions 0..3 and 14..17
            EXPECT_EQ(t.card(card).Location, OnFloor) << card;
            EXPECT_EQ(t.card(card).Slot, slot) << card;
        }
        EXPECT_EQ(t.hand(kUser), (std::vector<int>{4, 5, 6, 7, 8, 18, 19, 20, 21, 22}));
        EXPECT_EQ(t.hand(kComputer), (std::vector<int>{9, 10, 11, 12, 13, 23, 24, 25, 26, 27}));
        EXPECT_EQ(t.card(4).Location, kUser);
        EXPECT_EQ(t.card(27).Location, kComputer);

        int stock = 0;
        for (int position = 0; position < n; ++position) {
            const int entry = t.game.Stock[static_cast<std::size_t>(position)];
            EXPECT_EQ(entry, position < 28 ? -1 : position) << position;
            stock += entry >= 0 ? 1 : 0;
        }
        EXPECT_EQ(stock, n - 28);
        EXPECT_EQ(t.game.DealOrder[0], 0);
        EXPECT_EQ(t.game.DealOrder[static_cast<std::size_t>(n - 1)], n - 1);
    }
}

class HandStart : public ::testing::Test {
  protected:
    HandStart() : t(3) {
        t.game.GameInfo.HandState = "F";
        t.game.Account.Character = 2;
        t.game.Account.SelectedCharacter = 3;  // chosen in the options window
        t.game.Account.Wins = "5";
    }

    void start(const std::string& order, std::string firstName = "") {
        게임_시작(t.game, 51, order, std::move(firstName));
    }

    TableFixture t;
};

// Floor deal: 48 | 0 1 2, then 49 | 4 8 12. Stock top: 50, 16, 20. Seon (the computer, on the
// first hand) holds the December triple spread over its slots; the user holds a November triple.
const std::map<int, int> kBonusDeal{
    {0, 48},  {1, 0},   {2, 1},   {3, 2},   {14, 49}, {15, 4}, {16, 8},  {17, 12},
    {28, 50}, {29, 16}, {30, 20}, {4, 40},  {5, 41},  {6, 42}, {9, 44},  {13, 45},
    {23, 46}, {18, 3},  {19, 5},  {20, 6},  {21, 7},  {22, 9}, {10, 10}, {11, 11},
    {12, 13}, {24, 14}, {25, 15}, {26, 17}, {27, 18}, {7, 19}, {8, 21},
};

TEST_F(HandStart, SetsUpPlayersAndChoosesTheComputerAsSeonOfTheFirstHand) {
    start(dealWith(51, kBonusDeal));

    const PlayerState& user = t.game.Players[kUser];
    const PlayerState& computer = t.game.Players[kComputer];
    EXPECT_EQ(t.game.GameInfo.HandState, "S");
    EXPECT_EQ(t.game.GameInfo.CardCount, 51);
    EXPECT_EQ(user.Name, TableFixture::kUserName);
    EXPECT_EQ(user.IsUser, 1);
    EXPECT_EQ(user.Avatar, 3);
    EXPECT_EQ(user.Wins, "5");
    EXPECT_EQ(computer.Name, "벨모라가게쥔장");  // opponent 0 on the first hand
    EXPECT_EQ(computer.Money, "1000000");
    EXPECT_EQ(computer.TurnOrder, 1);
    EXPECT_EQ(user.TurnOrder, 2);
    EXPECT_EQ(t.game.GameInfo.FirstPlayerName, "벨모라가게쥔장");
    ASSERT_FALSE(t.log.notices.empty());
    EXPECT_EQ(t.log.notices.front().text, "<벨모라가게쥔장>님을 게임[선]으로 시작합니다");
    EXPECT_EQ(t.log.notices.front().colour, 0xFFFFu);
    EXPECT_EQ(t.log.soundNames().back(), "START");
    EXPECT_EQ(t.image(32).Tag, "T");
}

// Hands out a listener of its own for each hand and notes the level the game had set then.
struct ListenerPerHand final : HandListeners {
    struct Listener final : HandDecisions {
        void handDealt(const Game&, std::string_view) override { ++dealt; }
        int dealt = 0;
    };
    HandDecisions* handStarting(Game& game) override {
        levels.push_back(game.Level);
        made.emplace_back(std::make_unique<Listener>());
        return made.back().get();
    }
    std::vector<ComputerLevel> levels;
    std::vector<std::unique_ptr<Listener>> made;
};

// The level in effect when a hand begins chooses its listener and is announced; a change
// later on waits for the next hand.
TEST_F(HandStart, EachHandGetsTheListenerOfTheLevelSetWhenItBegins) {
    ListenerPerHand listeners;
    t.game.handListeners = &listeners;
    t.game.Level = ComputerLevel::Expert;
    start(dealWith(51, kBonusDeal));
    t.game.Level = ComputerLevel::Normal;

    ASSERT_EQ(listeners.levels, std::vector<ComputerLevel>{ComputerLevel::Expert});
    EXPECT_EQ(t.game.decisions, listeners.made.back().get());
    EXPECT_EQ(listeners.made.back()->dealt, 1);
    ASSERT_GE(t.log.notices.size(), 2u);
    EXPECT_EQ(t.log.notices[1].text, "고수와 대국합니다");

    t.game.GameInfo.HandState = "F";
    t.log.notices.clear();
    start(dealWith(51, kBonusDeal));
    EXPECT_EQ(listeners.levels.back(), ComputerLevel::Normal);
    EXPECT_EQ(t.game.decisions, listeners.made.back().get());
    for (const auto& notice : t.log.notices) {
        EXPECT_EQ(notice.text.find("고수"), std::string::npos) << notice.text;
    }
}

TEST_F(HandStart, BonusCardsOnTheFloorGoToSeonAndAreReplaced) {
    start(dealWith(51, kBonusDeal));

    // 48 and 49 dealt to the floor, 50 drawn as a replacement: all three go to seon.
    EXPECT_EQ(t.row(kComputer, Pi), (std::vector<int>{48, 49, 50}));
    for (const int bonus : {48, 49, 50}) {
        EXPECT_EQ(t.card(bonus).Location, InComputerPile) << bonus;
        EXPECT_EQ(t.card(bonus).Slot, -1) << bonus;
    }
    EXPECT_EQ(t.card(16).Location, OnFloor);
    EXPECT_EQ(t.card(20).Location, OnFloor);
    EXPECT_EQ(Stock_Take(t.game, false), t.game.Stock[31]);
    EXPECT_EQ(t.game.Players[kComputer].PiValue, 6);
    EXPECT_EQ(t.game.window.lblPinum[0].Caption, "6");
    EXPECT_TRUE(t.game.window.lblPinum[0].Visible);
    EXPECT_EQ(t.log.count("HOLD"), 3);
}

// A game nobody watches skips the pictures and the stacking order of the deal, and nothing the
// rules read: every card ends where, as large and as visible as in a watched deal.
TEST(HandStartUnwatched, LeavesEveryCardAsAWatchedDealDoes) {
    TableFixture watched(3);
    TableFixture unwatched(3);
    unwatched.game.Presenting = false;
    for (TableFixture* t : {&watched, &unwatched}) {
        t->game.GameInfo.HandState = "F";
        게임_시작(t->game, 51, dealWith(51, kBonusDeal), "");
    }
    ExpectCardsAsWatched(unwatched, watched);
}

TEST_F(HandStart, RegroupsTheFloorByMonthIntoStacks) {
    start(dealWith(51, kBonusDeal));

    // January 0 1 2 | February 4 | March 8 | April 12 | May 16 | June 20.
    const std::vector<std::pair<int, int>> slotOf{{0, 0}, {1, 0},  {2, 0},  {4, 1},
                                                  {8, 2}, {12, 3}, {16, 4}, {20, 5}};
    for (const auto& [card, slot] : slotOf) {
        EXPECT_EQ(t.card(card).Slot, slot) << card;
    }
    const FloorSlotInfo& first = t.game.FloorSlots[0];
    EXPECT_EQ(t.image(0).Left, first.X);
    EXPECT_EQ(t.image(1).Left, first.X + 8);
    EXPECT_EQ(t.image(1).Top, first.Y + 6);
    EXPECT_EQ(t.image(2).Left, first.X + 16);
    EXPECT_EQ(t.image(2).Top, first.Y + 12);
    EXPECT_EQ(t.card(2).X, first.X + 16);
    for (int slot = 0; slot < kFloorSlots; ++slot) {
        EXPECT_EQ(t.game.FloorSlots[static_cast<std::size_t>(slot)].Occupied, slot < 6 ? 1 : 0);
    }
    EXPECT_EQ(t.image(20).Picture, Card_FacePicture(20));
}

TEST_F(HandStart, SortsTheUsersHandAndMarksBothPlayersTriples) {
    start(dealWith(51, kBonusDeal));

    EXPECT_EQ(t.hand(kUser), (std::vector<int>{3, 5, 6, 7, 9, 19, 21, 40, 41, 42}));
    // The user's February and November triples, the computer's April and December ones.
    for (const int card : {5, 6, 7, 40, 41, 42, 13, 14, 15, 44, 45, 46}) {
        EXPECT_EQ(t.card(card).Mark, 1) << card;
    }
    for (const int card : {3, 9, 19, 21, 10, 11, 17, 18}) {
        EXPECT_EQ(t.card(card).Mark, -1) << card;
    }
    EXPECT_EQ(t.image(40).Picture, Card_FacePicture(40));
    EXPECT_EQ(t.image(40).Width, 36);
    // The computer's cards stay face down and small.
    EXPECT_EQ(t.image(44).Picture, kCardBackPicture);
    EXPECT_EQ(t.image(44).Width, 15);
    EXPECT_EQ(t.image(44).Height, 23);
    const BoardPoint slot0 = t.board(kComputer).HandPos[0];
    EXPECT_EQ(t.image(44).Left, slot0.x);
}

TEST_F(HandStart, StacksTheStockOnePixelDeeperEveryThreeCards) {
    start(dealWith(51, kBonusDeal));

    // Positions 31.. of the stock are untouched: card at position i lies at 258 + i / 3.
    const std::vector<int> deal = orderCards(dealWith(51, kBonusDeal));
    for (const int position : {31, 33, 50}) {
        const int card = deal[static_cast<std::size_t>(position)];
        EXPECT_EQ(t.image(card).Left, 258 + position / 3) << position;
        EXPECT_EQ(t.image(card).Top, 255 + position / 3) << position;
        EXPECT_EQ(t.image(card).Picture, kCardBackPicture);
        EXPECT_TRUE(t.image(card).Visible);
    }
    EXPECT_TRUE(std::all_of(t.game.DealOrder.begin(), t.game.DealOrder.end(),
                            [](std::int16_t entry) { return entry == -1; }));
    EXPECT_FALSE(t.image(52).Visible);  // not in play with three bonus cards
}

TEST_F(HandStart, SeonFollowsTheWinnerAcrossOpponents) {
    const struct {
        const char* why;
        std::string firstName;
        int seon;
    } rows[] = {
        {"the user won", TableFixture::kUserName, kUser},
        {"the previous computer won", "진한벨모라양", kComputer},
        {"first hand of the run", "", kComputer},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        t.game.GameInfo.HandState = "F";
        t.game.window.OpponentIndex = 1;
        start(dealWith(51, {}), row.firstName);
        EXPECT_EQ(t.game.Players[kComputer].Name, "검사품벨모라군");
        EXPECT_EQ(t.game.Players[static_cast<std::size_t>(row.seon)].TurnOrder, 1);
        EXPECT_EQ(t.game.GameInfo.FirstPlayerName,
                  t.game.Players[static_cast<std::size_t>(row.seon)].Name);
    }
}

// The computer's panel shows the opponent of the hand from its deal on, not the one before.
TEST_F(HandStart, EachHandShowsItsOpponentOnThePanel) {
    const auto lastNameOnPanel = [this] {
        std::string name;
        for (const CanvasOperation& op : texts(t.game.window.픽쳐_게임판)) {
            if (op.at == Point{590, 68}) {
                name = op.text;
            }
        }
        return name;
    };
    start(dealWith(51, {}));
    EXPECT_EQ(lastNameOnPanel(), "벨모라가게쥔장");
    t.game.GameInfo.HandState = "F";
    start(dealWith(51, {}));
    EXPECT_EQ(lastNameOnPanel(), "진한벨모라양");
}

TEST_F(HandStart, RefusesWhileAHandRunsOrWithABrokenDealOrder) {
    start("0001");
    EXPECT_EQ(t.game.GameInfo.HandState, "F");
    EXPECT_TRUE(t.log.notices.empty());

    t.game.GameInfo.HandState = "S";
    start(dealWith(51, {}));
    EXPECT_TRUE(t.log.notices.empty());
    EXPECT_EQ(t.game.window.OpponentIndex, -1);
}

TEST_F(HandStart, OpponentsTakeTurnsAndTheRosterWraps) {
    t.game.window.OpponentIndex = 4;
    start(dealWith(51, {}));
    EXPECT_EQ(t.game.window.OpponentIndex, 0);
    EXPECT_EQ(t.game.Players[kComputer].Avatar, 0);
    EXPECT_EQ(t.game.Players[kComputer].VoiceFolder, "M");
}

TEST(DealSlides, SlowerCardSpeedsTakeSmallerSteps) {
    // With a step time set, the deal's duration counts the steps of its passes: 40 pixels a
    // step at the default speed, 10 above 180.
    std::vector<double> took;
    for (const int cardSpeed : {40, 300}) {
        TableFixture t(1);
        t.game.GameInfo.HandState = "F";
        t.game.CardSpeed = cardSpeed;
        t.game.SlideStepSeconds = 0.001f;
        게임_시작(t.game, 49, dealWith(49, {}), "");
        took.push_back(t.hp.loop.now());
        EXPECT_EQ(t.image(4).Left, t.board(kUser).HandPos[0].x);
        EXPECT_EQ(t.image(4).Top, t.board(kUser).HandPos[0].y);
    }
    EXPECT_GT(took[0], 0.0);
    EXPECT_GT(took[1], 3 * took[0]);
}

TEST(MoneyShort, ComparesTheBalanceWithThirtyStakes) {
    const struct {
        const char* money;
        const char* stake;
        bool shortOfMoney;
    } rows[] = {
        {"3000", "100", false},
        {"2999", "100", true},
        {"5000", "500", true},
        {"15000", "500", false},
        {"0", "100", true},
        {"-100", "100", true},
        // Amounts past 64 bits, a stake whose thirty times overflows them, a leading zero.
        {"12000000000000000000", "400000000000000000", false},
        {"11999999999999999999", "400000000000000000", true},
        {"100000000000000000000000", "100", false},
        {"2999", "0100", true},
        {"3000", "0100", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.money) + " / " + row.stake);
        TableFixture t;
        t.game.Players[kUser].Money = row.money;
        t.game.StakePerPoint = row.stake;
        EXPECT_EQ(Money_IsShort(t.game), row.shortOfMoney);
    }
}

}  // namespace
}  // namespace matgo
