#include "engine/hand_start.h"

#include <string>
#include <utility>

#include "engine/deal_on_board.h"
#include "engine/deck.h"
#include "engine/floor_and_hand.h"
#include "engine/hand_reset.h"
#include "engine/hand_state.h"
#include "engine/table_access.h"
#include "media/play_sound.h"
#include "opponent/board_drawing.h"
#include "opponent/chat_notice.h"
#include "opponent/side_panel.h"

namespace matgo {

namespace {

// The stock lies here; every three cards deeper it steps one pixel right and down.
constexpr int kStockLeft = 258;
constexpr int kStockTop = 255;
constexpr int kLastOpponent = kOpponents - 1;

// The user from the sign-in record, the computer from the next opponent of the roster. The
// running winnings of both stay as they are.
void setUpPlayers(Game& game) {
    std::int16_t& opponent = game.window.OpponentIndex;
    opponent = static_cast<std::int16_t>(opponent >= kLastOpponent ? 0 : opponent + 1);

    PlayerState& user = game.Players[kUser];
    user.IsUser = 1;
    user.Name = game.Account.Name;
    user.VoiceFolder = game.Account.Sex;
    // The character the user chose in the options window stays his picture from hand to hand.
    user.Avatar = game.Account.SelectedCharacter;
    user.Money = game.Account.Balance;
    game.HandStartBalance = user.Money;
    user.Wins = game.Account.Wins;
    user.Losses = game.Account.Losses;
    user.Draws = game.Account.Draws;
    user.MissionWins = game.Account.MissionWins;

    PlayerState& computer = game.Players[kComputer];
    const Opponent& entry = game.OpponentRoster[static_cast<std::size_t>(opponent)];
    computer.IsUser = 0;
    computer.Name = entry.Name;
    computer.VoiceFolder = entry.Sex;
    computer.Avatar = opponent;
    computer.Money = "1000000";
    computer.Wins = "0";
    computer.Losses = "0";
    computer.Draws = "0";
    computer.MissionWins = "0";

    for (PlayerState& player : game.Players) {
        clearHandCounters(player);
    }
    // The computer is a new opponent every hand: its panel shows him from the deal on, not the
    // last hand's opponent until something is booked.
    for (int player = 0; player < kPlayers; ++player) {
        Panel_DrawPlayer(game, player);
    }
}

// The winner of the last hand plays first. The computer's name changes every hand, so any name
// other than the user's means the computer.
void chooseSeon(Game& game, std::string firstName) {
    if (firstName != game.Account.Name) {
        for (const PlayerState& player : game.Players) {
            if (player.Name != game.Account.Name) {
                firstName = player.Name;
                break;
            }
        }
    }
    game.GameInfo.FirstPlayerName = firstName;
    for (PlayerState& player : game.Players) {
        player.TurnOrder = player.Name == firstName ? 1 : 2;
        player.TurnCount = 0;
    }
    채팅_알림(game, "frmGame", "<" + firstName + ">님을 게임[선]으로 시작합니다", kYellow, false);
}

// The expert plays this hand: the user is told as it begins. The described computer needs no
// word of its own.
void announceLevel(Game& game) {
    if (game.Level == ComputerLevel::Expert) {
        채팅_알림(game, "frmGame", "고수와 대국합니다", kYellow, false);
    }
}

// The cards' locations are reset by the deal that follows.
void resetCards(Game& game, int cardCount) {
    for (int card = 0; card < kCardTableSize; ++card) {
        CardInfo& info = CardAt(game, card);
        info.Slot = -1;
        info.Mark = -1;
        PictureControl& image = CardImage(game, card);
        image.Width = kCardWidth;
        image.Height = kCardHeight;
        image.Visible = false;
        // Cleared rather than assigned an empty text: the general assignment costs many times more
        // and runs for every card of every hand.
        if (card == kSeptemberAnimal) {
            image.Tag = "T";
        } else {
            image.Tag.clear();
        }
        // The back is only ever shown: a game nobody watches never reads a card's picture.
        if (game.Presenting) {
            image.Picture = kCardBackPicture;
        }
        // The stock is drawn next, placing every card in play again: a game nobody watches
        // places here only the cards left out of play.
        if (game.Presenting || card >= cardCount) {
            Card_Place(game, card, kStockLeft, kStockTop, false);
        }
    }
    CardAt(game, kSeptemberAnimal).Kind = Yeol;
}

// The deck, drawn from the bottom up so that the next card to be dealt lies on top.
void drawStock(Game& game, int cardCount) {
    for (int i = cardCount - 1; i >= 0; --i) {
        const int card = game.DealOrder[static_cast<std::size_t>(i)];
        PictureControl& image = CardImage(game, card);
        image.Visible = false;
        Card_Place(game, card, kStockLeft + i / 3, kStockTop + i / 3, false);
        image.Visible = true;
    }
    game.DealOrder.fill(-1);
}

}  // namespace

void 게임_시작(Game& game, int cardCount, std::string_view dealOrder, std::string firstName) {
    if (HandState_Is(game.GameInfo, 'S') || !DealOrder_IsValid(dealOrder, cardCount)) {
        return;
    }
    Hand_StartShuffled(game, cardCount, dealOrder, std::move(firstName));
}

void Hand_StartShuffled(Game& game, int cardCount, std::string_view dealOrder,
                        std::string firstName) {
    if (HandState_Is(game.GameInfo, 'S') || !DealOrder_CountIsValid(cardCount)) {
        return;
    }
    game.GameInfo.HandState = "S";
    if (game.handListeners != nullptr) {
        game.decisions = game.handListeners->handStarting(game);
    }
    setUpPlayers(game);
    game.GameInfo.CardCount = static_cast<std::int16_t>(cardCount);
    chooseSeon(game, std::move(firstName));
    announceLevel(game);
    resetCards(game, cardCount);
    Deck_Deal(game, cardCount, dealOrder);
    drawStock(game, cardCount);
    dealAndSettle(game);
    소리_재생하기(game, "START");
    if (game.decisions != nullptr) {
        game.decisions->handDealt(game, dealOrder);
    }
}

}  // namespace matgo
