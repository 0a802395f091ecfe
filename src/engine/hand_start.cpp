#include "engine/hand_start.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/captured_pile.h"
#include "engine/floor_and_hand.h"
#include "engine/table_access.h"
#include "engine/wait_and_players.h"
#include "media/play_sound.h"
#include "opponent/board_drawing.h"
#include "opponent/chat_notice.h"
#include "scoring/bcals/bcals.h"
#include "scoring/score_calculation.h"

namespace matgo {

namespace {

// The stock lies here; every three cards deeper it steps one pixel right and down.
constexpr int kStockLeft = 258;
constexpr int kStockTop = 255;
constexpr int kDealtCards = 28;
constexpr int kLastOpponent = kOpponents - 1;

// The shuffle sprite of "mix.jpg": two 136 x 135 frames side by side, drawn centred over the
// stock so that the deck seems to be shuffled where it is then laid.
constexpr Rect kMixFrame{0, 0, 136, 135};
constexpr int kMixSecondFrameLeft = 135;
constexpr Point kMixSpriteAt{208, 215};
constexpr int kMixFrames = 7;

bool handStopped(const Game& game) {
    return game.GameInfo.HandState == "F";
}

// Pixels a card travels per step of the deal: a slower card speed takes smaller steps.
struct DealSteps {
    int floor;
    int hand;
};

DealSteps dealSteps(int cardSpeed) {
    if (cardSpeed <= 40) {
        return {40, 40};
    }
    if (cardSpeed <= 60) {
        return {30, 40};
    }
    if (cardSpeed <= 80) {
        return {30, 30};
    }
    if (cardSpeed <= 120) {
        return {20, 30};
    }
    if (cardSpeed <= 180) {
        return {10, 20};
    }
    return {10, 10};
}

struct Slide {
    int card;
    int toX;
    int toY;
};

// The cards of one deal pass slide together, each along its straight line: the longer axis by
// the step, the shorter one in proportion, until every card has covered its longer axis.
void slideTogether(Game& game, const std::vector<Slide>& slides, int step) {
    if (game.SlideStepSeconds <= 0.0f) {
        // On virtual time the intermediate positions are never seen: one pass of events suffices.
        game.platform.loop.processEvents();
    } else {
        for (int travelled = step;; travelled += step) {
            bool moving = false;
            for (const Slide& slide : slides) {
                const CardInfo& info = CardAt(game, slide.card);
                const int dx = slide.toX - info.X;
                const int dy = slide.toY - info.Y;
                const int length = std::max(std::abs(dx), std::abs(dy));
                if (travelled - step >= length) {
                    continue;
                }
                const int done = std::min(travelled, length);
                PictureControl& image = CardImage(game, slide.card);
                image.move(info.X + dx * done / length, info.Y + dy * done / length);
                game.window.zOrder.bringToFront(image);
                moving = true;
            }
            if (!moving) {
                break;
            }
            Util_Wait(game, game.SlideStepSeconds);
        }
    }
    for (const Slide& slide : slides) {
        Card_Place(game, slide.card, slide.toX, slide.toY, false);
    }
}

int cardInFloorSlot(const Game& game, int slot) {
    for (int card = 0; card < CardsInPlay(game); ++card) {
        const CardInfo& info = CardAt(game, card);
        if (info.Location == OnFloor && info.Slot == slot) {
            return card;
        }
    }
    return -1;
}

void floorPass(Game& game, int firstSlot, int lastSlot) {
    std::vector<Slide> slides;
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        FloorSlotInfo& place = SlotAt(game, slot);
        place.Occupied = 1;
        const int card = cardInFloorSlot(game, slot);
        if (card >= 0) {
            slides.push_back({card, place.X, place.Y});
        }
    }
    slideTogether(game, slides, dealSteps(game.CardSpeed).floor);
    for (const Slide& slide : slides) {
        Card_ShowFace(game, slide.card);
    }
    소리_재생하기(game, "TUCK");
}

void handPass(Game& game, int player, int firstSlot, int lastSlot) {
    const PlayerBoard& board = BoardOf(game, player);
    std::vector<Slide> slides;
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        const int card = board.Hand[static_cast<std::size_t>(slot)];
        if (card >= 0) {
            const BoardPoint at = board.HandPos[static_cast<std::size_t>(slot)];
            slides.push_back({card, at.x, at.y});
        }
    }
    slideTogether(game, slides, dealSteps(game.CardSpeed).hand);
    const bool user = IsUserPlayer(game, player);
    for (const Slide& slide : slides) {
        PictureControl& image = CardImage(game, slide.card);
        if (user) {
            image.Width = kCardWidth;
            image.Height = kCardHeight;
            Card_ShowFace(game, slide.card);
        } else {
            image.Width = kComputerCardWidth;
            image.Height = kComputerCardHeight;
        }
    }
    소리_재생하기(game, "TUCK");
}

// Bonus cards dealt to the floor belong to seon; each is replaced from the stock, and a
// replacement that is itself a bonus card goes the same way on the next round.
void giveFloorBonusCardsToSeon(Game& game, int seon) {
    for (;;) {
        int moved = 0;
        for (int card = kFirstBonusCard; card < CardsInPlay(game); ++card) {
            CardInfo& info = CardAt(game, card);
            if (info.Location != OnFloor) {
                continue;
            }
            if (info.Slot >= 0) {
                SlotAt(game, info.Slot).Occupied = 0;
            }
            info.Location = static_cast<std::int16_t>(seon + 10);
            info.Slot = -1;
            Pile_Add(game, seon, card, false);
            ++moved;
        }
        if (moved == 0 || handStopped(game)) {
            return;
        }
        for (int replaced = 0; replaced < moved; ++replaced) {
            const int card = Stock_Take(game, true);
            if (card < 0) {
                return;
            }
            소리_재생하기(game, "HOLD");
            const int slot = Floor_FreeSlot(game);
            CardInfo& info = CardAt(game, card);
            info.Location = OnFloor;
            info.Slot = static_cast<std::int16_t>(slot);
            FloorSlotInfo& place = SlotAt(game, slot);
            place.Occupied = 1;
            slideTogether(game, {{card, place.X, place.Y}}, dealSteps(game.CardSpeed).floor);
            Card_ShowFace(game, card);
            소리_재생하기(game, "TUCK");
        }
    }
}

// Every month on the floor becomes one stack, the stacks filling slots 0, 1, ... in month order.
void regroupFloor(Game& game) {
    for (FloorSlotInfo& slot : game.FloorSlots) {
        slot.Occupied = 0;
    }
    int slot = -1;
    int previousMonth = -1;
    Point at;
    for (int card = 0; card < CardsInPlay(game); ++card) {
        CardInfo& info = CardAt(game, card);
        if (info.Location != OnFloor) {
            continue;
        }
        if (info.Month != previousMonth) {
            ++slot;
            at = {SlotAt(game, slot).X, SlotAt(game, slot).Y};
        } else {
            at = {at.x + kStackStepX, at.y + kStackStepY};
        }
        previousMonth = info.Month;
        info.Slot = static_cast<std::int16_t>(slot);
        SlotAt(game, slot).Occupied = 1;
        Card_Place(game, card, at.x, at.y, false);
    }
}

void dealAndSettle(Game& game) {
    const int seon = Player_ByOrder(game, 1);
    const int second = Player_ByOrder(game, 2);
    for (int round = 0; round < 2; ++round) {
        if (handStopped(game)) {
            return;
        }
        floorPass(game, 4 * round, 4 * round + 3);
        handPass(game, second, 5 * round, 5 * round + 4);
        handPass(game, seon, 5 * round, 5 * round + 4);
    }
    if (handStopped(game)) {
        return;
    }
    giveFloorBonusCardsToSeon(game, seon);
    점수_계산하기(game, seon);
    regroupFloor(game);
    Hand_SortUser(game);
    // The computer shakes and bombs too: its triples are marked the same way as the user's.
    Hand_Compact(game, kComputer);
}

void clearHandCounters(PlayerState& player) {
    player.TurnCount = 0;
    player.GoCount = 0;
    player.LastGoScore = 0;
    player.Score = 0;
    player.ShakeCount = 0;
    player.PpeokCount = 0;
    player.YeolSevenFlag = 0;
    player.GwangPoints = 0;
    player.PiPoints = 0;
    player.PiValue = 0;
    player.GodoriShown = 0;
    player.CheongdanShown = 0;
    player.ChodanShown = 0;
    player.HongdanShown = 0;
    player.GwangCount = 0;
    player.PiCardCount = 0;
    player.YeolCount = 0;
    player.TtiCount = 0;
    player.CapturedCount = 0;
}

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

void resetCards(Game& game) {
    for (int card = 0; card < kCardTableSize; ++card) {
        CardInfo& info = CardAt(game, card);
        info.Location = InStock;
        info.Slot = -1;
        info.Mark = -1;
        PictureControl& image = CardImage(game, card);
        image.Width = kCardWidth;
        image.Height = kCardHeight;
        image.Visible = false;
        image.Tag = card == kSeptemberAnimal ? "T" : "";
        image.Picture = kCardBackPicture;
        Card_Place(game, card, kStockLeft, kStockTop, false);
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

int twoDigits(std::string_view order, int index) {
    const char tens = order[static_cast<std::size_t>(2 * index)];
    const char units = order[static_cast<std::size_t>(2 * index + 1)];
    return (tens - '0') * 10 + (units - '0');
}

enum class DealTarget { Floor, Second, Seon };

struct DealRun {
    int firstPosition;
    int cards;
    DealTarget target;
    int firstSlot;  // floor slot or hand slot
};

constexpr std::array<DealRun, 6> kDealRuns{{
    {0, 4, DealTarget::Floor, 0},
    {4, 5, DealTarget::Second, 0},
    {9, 5, DealTarget::Seon, 0},
    {14, 4, DealTarget::Floor, 4},
    {18, 5, DealTarget::Second, 5},
    {23, 5, DealTarget::Seon, 5},
}};

void clearHandRecords(Game& game) {
    for (PlayerState& player : game.Players) {
        clearHandCounters(player);
    }
    for (PlayerBoard& board : game.Boards) {
        board.PileCount.fill(0);
        for (auto& row : board.CapturedPile) {
            row.fill(-1);
        }
        board.Hand.fill(-1);
    }
    game.GameInfo.CurrentPlayer = -1;
    game.GameInfo.CurrentMission = -1;
    game.GameInfo.HandState = "F";
    game.GameInfo.ThreeGoFlag = 0;
    game.GameInfo.AwaitingUserPlay = false;
    game.TurnInfo = TurnInfoRecord{};
    for (FloorSlotInfo& slot : game.FloorSlots) {
        slot.Occupied = 0;
    }
    game.PpeokOwner.fill(-1);
    CardAt(game, kSeptemberAnimal).Kind = Yeol;
}

void clearWindowControls(Game& game) {
    GameWindow& window = game.window;
    window.쉐입_차례표시.Visible = false;
    window.쉐입_차례표시.Tag = "0";
    window.겜차례타이머.setEnabled(false);
    window.픽쳐_미션수행.Tag = "N";
    for (Label& label : window.lblPinum) {
        label.Visible = false;
        label.Caption = "0";
    }
    window.임지_타임아웃.Visible = false;
    window.lblMessage.Caption.clear();
    window.lblMessage.Visible = false;
    for (auto* placeholders : {&window.폭탄패, &window.폭탄패1}) {
        for (PictureControl& image : *placeholders) {
            image.Visible = false;
            image.Tag.clear();
        }
    }
    for (int card = 0; card < kCardTableSize; ++card) {
        PictureControl& image = CardImage(game, card);
        image.Visible = false;
        image.Tag.clear();
        if (card > 0) {
            image.Picture.clear();
        }
    }
    for (int player = 0; player < kPlayers; ++player) {
        Status_Score(game, player, true);
        Status_GoCount(game, player, true);
        Status_ShakeCount(game, player, true);
        Status_PpeokCount(game, player, true);
    }
}

}  // namespace

void 게임_시작(Game& game, int cardCount, std::string_view dealOrder, std::string firstName) {
    if (game.GameInfo.HandState == "S" || !DealOrder_IsValid(dealOrder, cardCount)) {
        return;
    }
    game.GameInfo.HandState = "S";
    setUpPlayers(game);
    game.GameInfo.CardCount = static_cast<std::int16_t>(cardCount);
    chooseSeon(game, std::move(firstName));
    resetCards(game);
    Deck_Deal(game, cardCount, dealOrder);
    drawStock(game, cardCount);
    dealAndSettle(game);
    소리_재생하기(game, "START");
}

bool Money_IsShort(const Game& game) {
    const std::string needed = BCals_Multiply(std::to_string(game.StakeFactor), game.StakePerPoint);
    return BCals_Subtract(game.Players[kUser].Money, needed).starts_with('-');
}

std::string Deck_Shuffle(Game& game) {
    const int cards = kMonthCards + game.GameInfo.ServicePiCount;
    std::vector<int> pool(static_cast<std::size_t>(cards));
    for (int i = 0; i < cards; ++i) {
        pool[static_cast<std::size_t>(i)] = i;
    }
    game.random.reseed(game.platform.clock.randomSeed());
    std::string order;
    order.reserve(static_cast<std::size_t>(2 * cards));
    // The pick at step i comes from positions 0 .. i - 1 only; the card at i then fills the gap.
    for (int i = cards - 1; i >= 0; --i) {
        const auto pick = static_cast<std::size_t>(static_cast<double>(i) * game.random.uniform());
        const int card = pool[pick];
        order += static_cast<char>('0' + card / 10);
        order += static_cast<char>('0' + card % 10);
        pool[pick] = pool[static_cast<std::size_t>(i)];
    }
    return order;
}

void Deck_Deal(Game& game, int cardCount, std::string_view dealOrder) {
    if (!DealOrder_IsValid(dealOrder, cardCount)) {
        return;
    }
    game.Stock.fill(-1);
    game.DealOrder.fill(-1);
    for (int i = 0; i < cardCount; ++i) {
        const auto card = static_cast<std::int16_t>(twoDigits(dealOrder, i));
        game.Stock[static_cast<std::size_t>(i)] = card;
        game.DealOrder[static_cast<std::size_t>(i)] = card;
        CardAt(game, card).Location = InStock;
    }
    const int seon = Player_ByOrder(game, 1);
    const int second = Player_ByOrder(game, 2);
    for (const DealRun& run : kDealRuns) {
        for (int i = 0; i < run.cards; ++i) {
            std::int16_t& entry = game.Stock[static_cast<std::size_t>(run.firstPosition + i)];
            CardInfo& info = CardAt(game, entry);
            const int slot = run.firstSlot + i;
            if (run.target == DealTarget::Floor) {
                info.Location = OnFloor;
                info.Slot = static_cast<std::int16_t>(slot);
            } else {
                const int player = run.target == DealTarget::Seon ? seon : second;
                info.Location = static_cast<std::int16_t>(player);
                BoardOf(game, player).Hand[static_cast<std::size_t>(slot)] = entry;
            }
            entry = -1;
        }
    }
}

bool DealOrder_IsValid(std::string_view dealOrder, int cardCount) {
    if (cardCount < kDealtCards || cardCount > kCardTableSize ||
        dealOrder.size() != static_cast<std::size_t>(2 * cardCount)) {
        return false;
    }
    if (!std::all_of(dealOrder.begin(), dealOrder.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    std::array<bool, kCardTableSize> seen{};
    for (int i = 0; i < cardCount; ++i) {
        const int card = twoDigits(dealOrder, i);
        if (card >= cardCount || seen[static_cast<std::size_t>(card)]) {
            return false;
        }
        seen[static_cast<std::size_t>(card)] = true;
    }
    return true;
}

void Game_ResetHand(Game& game) {
    clearHandRecords(game);
    clearWindowControls(game);
}

void tmrMix_Timer(Game& game) {
    GameWindow& window = game.window;
    Canvas* board = window.픽쳐_게임판.canvas.get();
    window.MixTicks += 1;
    if (window.MixTicks < kMixFrames) {
        if (window.tmrMix.Tag == "T") {
            window.tmrMix.Tag = "N";
            window.MixTicks = 0;
            window.MixPhase = 0;
        } else {
            window.MixPhase = window.MixPhase >= 1 ? 0 : window.MixPhase + 1;
        }
        Rect source = kMixFrame;
        if (window.MixPhase == 1) {
            source.left = kMixSecondFrameLeft;
            소리_재생하기(game, "CHAK");
        }
        if (board != nullptr) {
            board->drawPicture("mix.jpg", source,
                               {kMixSpriteAt.x, kMixSpriteAt.y, kMixFrame.width, kMixFrame.height});
        }
        return;
    }
    window.tmrMix.setEnabled(false);
    window.MixTicks = 0;
    window.MixPhase = 0;
    if (board != nullptr) {
        // The sprite was never part of the board: the background comes back where it was drawn.
        const Rect sprite{kMixSpriteAt.x, kMixSpriteAt.y, kMixFrame.width, kMixFrame.height};
        board->drawPicture("img_groom.jpg", sprite, sprite);
        board->refresh();
    }
}

}  // namespace matgo
