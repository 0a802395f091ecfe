#include "engine/flip.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "engine/captured_pile.h"
#include "engine/floor_and_hand.h"
#include "engine/floor_choice.h"
#include "engine/hand_state.h"
#include "engine/table_access.h"
#include "engine/turn.h"
#include "media/play_sound.h"
#include "opponent/board_drawing.h"
#include "opponent/chat_notice.h"
#include "opponent/decision_panels.h"
#include "scoring/go_stop.h"
#include "scoring/score_calculation.h"

namespace matgo {

namespace {

// From this turn on a player plays the last card: no ppeok, jjok, sweep or pi is counted.
// A capture of four cards: a ppeok stack of three taken with the fourth card of the month.
constexpr int kStackCapture = 4;

void PlayVoice(Game& game, int player, std::string_view sound) {
    소리_재생하기(game, sound, 1, false, PlayerAt(game, player).VoiceFolder);
}

void Notice(Game& game, const std::string& text, Colour colour) {
    채팅_알림(game, "frmGame", text, colour, false);
}

int FirstMonth(const Game& game, const CardList& cards) {
    return cards.empty() ? -1 : CardAt(game, cards.front()).Month;
}

// Ttadak: the played card took one of two floor cards of its month and the turned-up card
// took the rest. Decided on the cards, since the played card may sit between the two floor
// cards.
bool IsTtadak(const TurnInfoRecord& turn, int handCount) {
    if (handCount != 2 || turn.FlipMatches.empty() || turn.HandMatches.empty()) {
        return false;
    }
    return std::all_of(turn.HandMatches.begin(), turn.HandMatches.end(),
                       [&](int card) { return turn.FlipMatches.contains(card); });
}

// Moves the cards of a capture list that are not in a pile yet into the player's pile, with the
// bonus cards laid on that month's stack during an earlier ppeok.
void CollectList(Game& game, int player, const CardList& cards, bool showFace) {
    for (int card : cards) {
        CardInfo& info = CardAt(game, card);
        if (info.Location <= 9) {
            game.Cards.SetLocation(card, player + 10);
            info.Slot = -1;
            Pile_Add(game, player, card, showFace);
        }
    }
    // Only bonus cards not yet in a pile can lie on a ppeok stack.
    const CardMask bonusInPlay =
        Cards_Below(game.GameInfo.CardCount) & ~Cards_Below(kFirstBonusCard);
    const CardMask inPiles = game.Cards.At(InUserPile) | game.Cards.At(InComputerPile);
    const CardMask candidates = bonusInPlay & ~inPiles;
    if (candidates == 0) {
        return;
    }
    // The tag is read for every capture and written only during a ppeok: no text is made here.
    std::array<char, 4> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(),
                                       CardAt(game, cards.front()).Month);
    const std::string_view monthTag(digits.data(),
                                    static_cast<std::size_t>(written.ptr - digits.data()));
    for (const int card : CardsOf(candidates)) {
        PictureControl& image = CardImage(game, card);
        CardInfo& info = CardAt(game, card);
        if (image.Tag == monthTag && info.Location < 10) {
            image.Tag.clear();
            game.Cards.SetLocation(card, player + 10);
            info.Slot = -1;
            Pile_Add(game, player, card, showFace);
        }
    }
}

void SlideToSlot(Game& game, int card, int toX, int toY) {
    const CardInfo& info = CardAt(game, card);
    Card_Animate(game, card, info.X, info.Y, toX, toY, true, kCardWidth, kCardHeight, 0);
    Card_Place(game, card, toX, toY, true);
}

// Lays the turned-up card on the floor and returns how many cards of its month lay there.
FloorMatch LayFlippedCard(Game& game, int card) {
    const FloorLanding landing = Turn_Landing(game, card);
    const FloorMatch match = landing.match;
    TurnInfoRecord& turn = game.TurnInfo;
    turn.FlipMatches = landing.matches;
    CardInfo& info = CardAt(game, card);
    info.Slot = static_cast<std::int16_t>(match.slot);
    game.Cards.SetLocation(card, OnFloor);
    const FloorSlotInfo& slot = SlotAt(game, match.slot);
    SlotAt(game, match.slot).Occupied = 1;
    if (match.count == 0) {
        turn.FlipMatches.clear();
        turn.FlipCapture.clear();
    } else {
        turn.FlipCapture = Turn_StackWith(game, landing.matches, card);
    }
    SlideToSlot(game, card, slot.X + kStackStepX * match.count, slot.Y + kStackStepY * match.count);
    소리_재생하기(game, match.count == 0 ? "TUCK" : "CHAK");
    return match;
}

// The turned-up card fell on the pair the played card had just made.
bool IsPpeok(const Game& game, int card) {
    const TurnInfoRecord& turn = game.TurnInfo;
    const int month = CardAt(game, card).Month;
    return !turn.HandMatches.empty() && turn.HandCapture == turn.FlipMatches &&
           FirstMonth(game, turn.HandMatches) == month &&
           FirstMonth(game, turn.FlipMatches) == month;
}

// Nothing of the month is taken: the three cards and any bonus cards turned up this turn stay
// on the floor as one stack, for whoever takes the month later. Returns the stack.
CardList LeavePpeokStack(Game& game, int card, int slot) {
    TurnInfoRecord& turn = game.TurnInfo;
    CardList stack = turn.FlipCapture;
    turn.HandMatches.clear();
    turn.FlipMatches.clear();
    turn.HandCapture.clear();
    turn.FlipCapture.clear();
    const FloorSlotInfo& place = SlotAt(game, slot);
    const std::string monthTag = std::to_string(CardAt(game, card).Month);
    int depth = 3;
    for (const int bonus : turn.FlipBonus) {
        stack.push(bonus);
        SlideToSlot(game, bonus, place.X + kStackStepX * depth, place.Y + kStackStepY * depth);
        소리_재생하기(game, "CHAK");
        CardInfo& info = CardAt(game, bonus);
        game.Cards.SetLocation(bonus, OnFloor);
        info.Slot = static_cast<std::int16_t>(slot);
        CardImage(game, bonus).Tag = monthTag;
        ++depth;
    }
    turn.FlipBonus.clear();
    return stack;
}

// The turned-up card lies on two floor cards of its month: the computer picks by its rule, the
// user by the choice panel (unless both are the same pi). The choice finishes the turn.
void ChooseForFlippedCard(Game& game, int player, int card) {
    const CardList& matches = game.TurnInfo.FlipMatches;
    const int cardA = matches[0];
    const int cardB = matches[1];
    if (!IsUserPlayer(game, player)) {
        Notice(game, "[" + PlayerAt(game, player).Name + "]님께서 패선택중..흠~", kYellow);
        const int ruled = Robot_ChooseFloorCard(game, player, cardA, cardB);
        const DecisionPoint point = Point_FloorChoice(player, card, true, cardA, cardB);
        게임_패선택(game, player, "F", card, Decisions_Take(game, point, ruled));
        return;
    }
    if (Floor_SameValuePi(game, cardA, cardB)) {
        게임_패선택(game, player, "F", card, cardA);
        return;
    }
    게임_선택폼셋팅(game, cardA, cardB, card, "F");
}

// Jjok: the played card had lain alone and the turned-up card took it.
void CheckJjok(Game& game, int player, std::string_view mode) {
    const TurnInfoRecord& turn = game.TurnInfo;
    if (turn.HandMatches.empty() && !turn.FlipMatches.empty() && mode == "0" &&
        CardAt(game, turn.PlayedCard).Month == FirstMonth(game, turn.FlipMatches) &&
        PlayerAt(game, player).TurnCount < kLastTurn) {
        game.TurnInfo.SpecialEvent = 1;
        소리_재생하기(game, "KISS");
        Notice(game, "흐미~ 조아라 쪽~~ 한장씩 ^^", kYellow);
    }
}

// The events of the collected captures, counted in SpecialEvent: each four-card capture and a
// sweep raise it, and the opponent pays that many steps of pi.
void SettleEvents(Game& game, int player, int handCount, int flipCount, bool ttadak) {
    if (PlayerAt(game, player).TurnCount >= kLastTurn) {
        return;
    }
    std::int16_t& event = game.TurnInfo.SpecialEvent;
    const bool handStack = handCount >= kStackCapture;
    const bool flipStack = flipCount >= kStackCapture;
    if (!handStack && !flipStack) {
        if (체크_판쓸이(game, player)) {
            event += 1;
            PlayVoice(game, player, "AHH");
        }
    } else if (!handStack) {
        PlayVoice(game, player, "AHH");
        event = 1;
        if (ttadak) {
            Notice(game, "OK 따닥~~~", kWhite);
        }
        if (체크_판쓸이(game, player)) {
            event += 1;
            Notice(game, "야호! 판쓸이까지...^^", kYellow);
        }
    } else if (!flipStack) {
        PlayVoice(game, player, "AHH");
        event = 1;
        if (체크_판쓸이(game, player)) {
            event += 1;
            Notice(game, "야호! 판쓸이까지...^^", kYellow);
        }
    } else {
        event = 2;
        PlayVoice(game, player, "AHH");
        if (체크_판쓸이(game, player)) {
            event += 1;
            Notice(game, PlayerAt(game, player).Name + "님 판쓸이까지..^^", kYellow);
        }
    }
    switch (event) {
        case 1:
            진행_패한장씩줘(game, player);
            break;
        case 2:
            진행_패두장씩줘(game, player);
            break;
        case 3:
            진행_패세장씩줘(game, player);
            break;
        default:
            break;
    }
}

void CollectAndSettle(Game& game, int player) {
    const TurnInfoRecord& turn = game.TurnInfo;
    const int handCount = turn.HandCapture.size();
    const int flipCount = turn.FlipCapture.size();
    const bool ttadak = IsTtadak(turn, handCount);
    Turn_Collect(game, player);
    SettleEvents(game, player, handCount, flipCount, ttadak);
}

}  // namespace

FloorLanding Turn_Landing(const Game& game, int card) {
    FloorLanding landing{Floor_MonthCards(game, card), {}};
    landing.match.count = landing.matches.size();
    landing.match.slot = landing.matches.empty()
                             ? Floor_FreeSlot(game)
                             : CardAt(game, landing.matches[landing.match.count - 1]).Slot;
    return landing;
}

CardList Turn_StackWith(const Game& game, const CardList& matches, int card) {
    if (card >= CardsInPlay(game) || matches.contains(card)) {
        return matches;
    }
    CardList stack;
    bool laid = false;
    for (const int other : matches) {
        if (!laid && card < other) {
            stack.push(card);
            laid = true;
        }
        stack.push(other);
    }
    if (!laid) {
        stack.push(card);
    }
    return stack;
}

void 게임_뒤집기(Game& game, int player, std::string_view mode) {
    if (HandState_Is(game.GameInfo, 'F')) {
        return;
    }
    Stock_FlipBonus(game);
    const int card = Stock_Take(game, true);
    if (card < 0) {
        // Nothing left to turn up: the turn ends with what the played card took.
        Turn_Collect(game, player);
        Turn_Finish(game, player);
        return;
    }
    Card_ShowFace(game, card);
    소리_재생하기(game, "HOLD");
    game.events->cardFlipped(player, card);

    const FloorMatch match = LayFlippedCard(game, card);
    if (match.count == 2) {
        if (!IsPpeok(game, card)) {
            ChooseForFlippedCard(game, player, card);
            return;
        }
        const CardList stack = LeavePpeokStack(game, card, match.slot);
        if (PlayerAt(game, player).TurnCount < kLastTurn) {
            PlayVoice(game, player, "SANDA");
            진행_뻑수올리기(game, player, stack);
            Turn_Finish(game, player);
            return;
        }
    }
    if (match.count == 1) {
        CheckJjok(game, player, mode);
    }
    CollectAndSettle(game, player);
    Turn_Finish(game, player);
}

void Turn_Collect(Game& game, int player) {
    TurnInfoRecord& turn = game.TurnInfo;
    if (!turn.HandCapture.empty()) {
        CollectList(game, player, turn.HandCapture, turn.HandCapture.size() >= kStackCapture);
        turn.HandMatches.clear();
        turn.HandCapture.clear();
        if (turn.HandMonth >= 0) {
            Floor_ResetMonth(game, true);
        }
    }
    if (!turn.FlipCapture.empty()) {
        CollectList(game, player, turn.FlipCapture, turn.FlipCapture.size() >= kStackCapture);
        turn.FlipMatches.clear();
        turn.FlipCapture.clear();
        if (turn.FlipMonth >= 0) {
            Floor_ResetMonth(game, false);
        }
    }
    if (!turn.FlipBonus.empty()) {
        for (const int card : turn.FlipBonus) {
            CardInfo& info = CardAt(game, card);
            if (info.Location <= 9) {
                game.Cards.SetLocation(card, player + 10);
                info.Slot = -1;
                Pile_Add(game, player, card, false);
            }
        }
        turn.FlipBonus.clear();
    }
}

void Turn_Finish(Game& game, int player) {
    if (HandState_Is(game.GameInfo, 'F')) {
        return;
    }
    Floor_RefreshSlots(game);
    점수_계산하기(game, player);
    if (!점수_결과해석(game, player)) {
        return;
    }
    if (IsUserPlayer(game, player)) {
        Hand_SortUser(game);
    } else {
        Hand_Compact(game, player);
    }
    게임_차례(game, PlayerAt(game, OtherPlayer(player)).Name);
}

}  // namespace matgo
