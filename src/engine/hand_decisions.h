// Every decision either side takes in a hand, as data. The game asks a listener (when one is set)
// for a decision where it would take one itself, and tells it what was decided however that came
// about: the computer's rules, the user's click, a time-out. A hand record is written from what
// the game tells, a replay answers what the game asks, and the expert level answers the
// computer's questions by searching. Without a listener the game plays exactly as it always has.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace matgo {

struct Game;

enum class DecisionKind : std::uint8_t {
    Card = 0,         // a hand card played (laid on the floor, or first offered for a shake)
    Bomb = 1,         // a hand card played as a bomb with the two others of its month
    Bonus = 2,        // a bonus card played from the hand
    Placeholder = 3,  // a bomb placeholder used: the turn only flips (value: its element)
    Shake = 4,        // value 1: the month is shaken; 0: the card is played plainly
    FloorChoice = 5,  // value: the floor card taken of the two offered
    GoStop = 6,       // value 1: Go; 0: Stop
    September = 7,    // value 1: the animal stays a yeol; 2: it becomes double pi
};
inline constexpr int kDecisionKinds = 8;

struct Decision {
    DecisionKind kind = DecisionKind::Card;
    std::int8_t player = 0;
    std::int16_t value = 0;
    // The power of the user's power bar behind a played card (only slams and sounds differ).
    std::int8_t power = 0;
    // Taken by a timer for the user: the turn's automatic move or a panel's countdown (and the
    // answers a minimised window gives at once).
    bool timedOut = false;

    bool operator==(const Decision&) const = default;
};

// A card played from the hand, whatever the game then makes of it.
constexpr bool Decision_PlaysCard(DecisionKind kind) {
    return kind == DecisionKind::Card || kind == DecisionKind::Bomb || kind == DecisionKind::Bonus;
}

// Who answers the computer's questions: its rules ("보통", the default) or the expert's search
// ("고수").
enum class ComputerLevel : std::uint8_t { Normal = 0, Expert = 1 };

enum class Question : std::uint8_t { Turn, Shake, FloorChoice, GoStop, September };

// What the game needs decided now and the answers the rules allow. A turn's answers are the
// cards of the hand (as Card) and the placeholders available (as Placeholder).
struct DecisionPoint {
    static constexpr int kMaxOptions = 24;

    Question question = Question::Turn;
    int player = 0;
    // Shake: the card offered; FloorChoice: the played or turned-up card.
    int card = -1;
    bool flipped = false;  // FloorChoice: the choice is the turned-up card's
    std::array<Decision, kMaxOptions> options{};
    int optionCount = 0;
    // What the computer's rules answer here (its questions only).
    std::optional<Decision> ruled;

    void add(DecisionKind kind, int value);
    // True when the answer is one the rules allow here (a card answer of any playing kind).
    bool allows(const Decision& answer) const;
};

// The decision kind a question's answers carry (a turn's are cards or placeholders).
DecisionKind Question_Kind(Question question);
bool Question_Answers(Question question, DecisionKind kind);

class HandDecisions {
  public:
    virtual ~HandDecisions() = default;
    // A hand has been dealt from this order (two digits per card, first dealt first); the
    // players, the stake and the first player are set, the mission is drawn next.
    virtual void handDealt(const Game& /*game*/, std::string_view /*dealOrder*/) {}
    // The game would decide now: an answer the point allows decides it; none leaves it to the
    // game's own way (the computer's rules, the user's click or the time-out).
    virtual std::optional<Decision> ask(Game& /*game*/, const DecisionPoint& /*point*/) {
        return std::nullopt;
    }
    // What was decided, in the order it was.
    virtual void decided(const Game& /*game*/, const Decision& /*decision*/) {}
};

// Gives each hand its listener as the hand starts, before the deal: the client's is the recorder
// of the level the options window set. The hand plays with the listener returned.
class HandListeners {
  public:
    virtual ~HandListeners() = default;
    virtual HandDecisions* handStarting(Game& game) = 0;
};

// The turn's options: every card in the player's hand and every placeholder still to use.
DecisionPoint Point_Turn(const Game& game, int player);
DecisionPoint Point_Shake(int player, int card);
DecisionPoint Point_FloorChoice(int player, int card, bool flipped, int cardA, int cardB);
DecisionPoint Point_GoStop(int player);
DecisionPoint Point_September(int player);

// The listener's answer when one is set and the point allows it.
std::optional<Decision> Decisions_Ask(Game& game, const DecisionPoint& point);
void Decisions_Tell(Game& game, const Decision& decision);
// Tells a decision of the player as it is taken; the user's is a time-out when a timer answers
// for him (GameWindow::TimerAnswering, which the telling clears).
void Decisions_TellMove(Game& game, DecisionKind kind, int player, int value, int power = 0);
// Tells an answer the game gave the user at once, as a time-out (a minimised window's).
void Decisions_TellAutomatic(Game& game, DecisionKind kind, int player, int value);
// A decision of the computer outside its turn: the listener's answer or else the rules' (ruled),
// told either way. Returns the value decided.
int Decisions_Take(Game& game, DecisionPoint point, int ruled);

}  // namespace matgo
