// The expert's search: it sees only what the computer sees, and with a fixed number of rollouts
// its answer depends on nothing but the question and its seed.
#include "expert/expert_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "opponent/robot_user.h"
#include "records/hand_recorder.h"
#include "records/record_replayer.h"

namespace matgo {
namespace {

constexpr int kCardsOnTheDeal = 49;

std::string shuffledDeal(std::uint64_t seed) {
    std::vector<int> cards(kCardsOnTheDeal);
    for (int i = 0; i < kCardsOnTheDeal; ++i) {
        cards[static_cast<std::size_t>(i)] = i;
    }
    Random random(seed);
    for (std::size_t i = cards.size(); i > 1; --i) {
        std::swap(cards[i - 1], cards[random.next() % i]);
    }
    std::string order;
    for (const int card : cards) {
        order += static_cast<char>('0' + card / 10);
        order += static_cast<char>('0' + card % 10);
    }
    return order;
}

HandRecord setupFor(const std::string& deal) {
    HandRecord setup;
    setup.dealOrder = deal;
    setup.mission = 3;
    setup.userBalance = 100000;
    return setup;
}

// Plays a hand by the rules for both sides, recording it, and keeps the question the player of
// `seat` faces at its turn number `turn` (the first turn is 1), with where the cards lay then.
class QuestionCatcher final : public HandRecorder {
  public:
    explicit QuestionCatcher(int turn, int seat = kComputer) : turn_(turn), seat_(seat) {}

    std::optional<Decision> ask(Game& game, const DecisionPoint& point) override {
        const bool caught = point.player == seat_ && point.question == Question::Turn &&
                            ++turns_ == turn_ && !question;
        if (caught) {
            question = Expert_Question(game, sofar(game), point);
            for (int card = 0; card < kCardsOnTheDeal; ++card) {
                locations.push_back(game.Cards[static_cast<std::size_t>(card)].Location);
            }
        }
        return point.player == kUser ? Robot_DecideForUser(game, point) : std::nullopt;
    }

    std::optional<ExpertQuestion> question;
    std::vector<std::int16_t> locations;

  private:
    int turn_;
    int seat_;
    int turns_ = 0;
};

// The decisions so far forced on another deal, and the question caught where they end.
class Follower final : public HandDecisions {
  public:
    explicit Follower(const std::vector<Decision>& sofar)
        : replayer_(sofar, RecordReplayer::TimeOuts::AtOnce) {}

    void handDealt(const Game& game, std::string_view deal) override {
        recorder_.handDealt(game, deal);
    }
    std::optional<Decision> ask(Game& game, const DecisionPoint& point) override {
        if (replayer_.complete() && !question && point.player == kComputer) {
            question = Expert_Question(game, recorder_.sofar(game), point);
            return std::nullopt;
        }
        return replayer_.ask(game, point);
    }
    void decided(const Game& game, const Decision& decision) override {
        recorder_.decided(game, decision);
        if (!question) {
            replayer_.decided(game, decision);
        }
    }
    bool diverged() const { return replayer_.diverged(); }

    std::optional<ExpertQuestion> question;

  private:
    HandRecorder recorder_;
    RecordReplayer replayer_;
};

// Nothing when the hand ends before that turn.
std::optional<ExpertQuestion> caughtQuestion(HeadlessTable& table, const std::string& deal,
                                             int turn) {
    QuestionCatcher catcher(turn);
    table.play(setupFor(deal), catcher);
    return catcher.question;
}

// The same hand so far with the unseen cards (the user's hand and the stock) lying elsewhere:
// rotated over their places until the hand so far plays out the same.
std::optional<ExpertQuestion> withUnseenMoved(HeadlessTable& table, const ExpertQuestion& asked) {
    const std::vector<std::int16_t>& places = asked.unseen.places;
    for (std::size_t shift = 1; shift < places.size(); ++shift) {
        std::string deal = asked.hand.dealOrder;
        for (std::size_t i = 0; i < places.size(); ++i) {
            const auto from = static_cast<std::size_t>(places[i]);
            const auto to = static_cast<std::size_t>(places[(i + shift) % places.size()]);
            deal.replace(2 * to, 2, asked.hand.dealOrder.substr(2 * from, 2));
        }
        Follower follower(asked.hand.decisions);
        table.play(setupFor(deal), follower, [&] { return follower.question.has_value(); });
        if (!follower.diverged() && follower.question) {
            return follower.question;
        }
    }
    return std::nullopt;
}

TEST(ExpertSearch, UnseenCardsInAnotherOrderGiveTheSameDecision) {
    HeadlessTable table;
    ExpertSearch search({6, 300, 2});
    int compared = 0;
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        const std::optional<ExpertQuestion> caught = caughtQuestion(table, shuffledDeal(seed), 4);
        if (!caught) {
            continue;
        }
        const ExpertQuestion& asked = *caught;
        std::optional<ExpertQuestion> moved = withUnseenMoved(table, asked);
        if (!moved) {
            continue;
        }
        ASSERT_NE(moved->hand.dealOrder, asked.hand.dealOrder);
        moved->seed = asked.seed;
        const ExpertAnswer first = search.decide(asked);
        const ExpertAnswer second = search.decide(*moved);
        EXPECT_EQ(first.decision, second.decision) << "seed " << seed;
        EXPECT_EQ(first.meanMoney, second.meanMoney) << "seed " << seed;
        ++compared;
    }
    EXPECT_GE(compared, 3);
}

TEST(ExpertSearch, FixedRolloutsGiveTheSameAnswerWhateverTheThreads) {
    HeadlessTable table;
    const std::optional<ExpertQuestion> caught = caughtQuestion(table, shuffledDeal(9), 3);
    ASSERT_TRUE(caught.has_value());
    const ExpertQuestion& asked = *caught;
    ExpertSearch single({10, 300, 1});
    ExpertSearch several({10, 300, 3});
    const ExpertAnswer once = single.decide(asked);
    const ExpertAnswer again = single.decide(asked);
    const ExpertAnswer threaded = several.decide(asked);
    ASSERT_GE(once.candidates.size(), 2u);
    EXPECT_GT(once.deals, 0);
    EXPECT_EQ(once.meanMoney, again.meanMoney);
    EXPECT_EQ(once.meanMoney, threaded.meanMoney);
    EXPECT_EQ(once.decision, threaded.decision);
    EXPECT_EQ(once.rollouts, threaded.rollouts);
}

// On the user's side (the check that the advantage is not the seat's) the expert sees the
// user's hand and not the computer's, weighs the rules' answer for the user first, and plays
// its candidates out on deals consistent with what the user saw.
TEST(ExpertSearch, OnTheUsersSideTheComputersHandIsTheUnseenOne) {
    HeadlessTable table;
    QuestionCatcher catcher(3, kUser);
    table.play(setupFor(shuffledDeal(11)), catcher);
    ASSERT_TRUE(catcher.question.has_value());
    const ExpertQuestion& asked = *catcher.question;
    for (int card = 0; card < kCardsOnTheDeal; ++card) {
        const std::int16_t location = catcher.locations[static_cast<std::size_t>(card)];
        const bool unseen = std::find(asked.unseen.cards.begin(), asked.unseen.cards.end(), card) !=
                            asked.unseen.cards.end();
        EXPECT_EQ(unseen, location == InComputerHand || location == InStock) << card;
    }
    ASSERT_TRUE(asked.point.ruled.has_value());
    EXPECT_EQ(asked.point.ruled->player, kUser);

    ExpertSearch search({8, 300, 1});
    const ExpertAnswer answer = search.decide(asked);
    EXPECT_GT(answer.deals, 0);
    EXPECT_EQ(answer.decision.player, kUser);
    EXPECT_TRUE(asked.point.allows(answer.decision));
}

}  // namespace
}  // namespace matgo
