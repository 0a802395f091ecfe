#include "scoring/score_calculation.h"

#include <string>
#include <string_view>

#include "engine/table_access.h"
#include "media/play_sound.h"
#include "opponent/board_drawing.h"
#include "opponent/chat_notice.h"

namespace matgo {

namespace {

constexpr int kRibbonSet = 3;
constexpr int kGodoriBirds = 3;
constexpr int kGodoriPoints = 5;
constexpr int kRibbonSetPoints = 3;

using PileCards = BasicCardList<kPileRowCapacity>;

PileCards pileRow(const Game& game, int player, int kind) {
    const PlayerBoard& board = BoardOf(game, player);
    const auto& row = board.CapturedPile[static_cast<std::size_t>(kind)];
    PileCards cards;
    for (int entry = 0; entry < board.PileCount[static_cast<std::size_t>(kind)]; ++entry) {
        const int card = row[static_cast<std::size_t>(entry)];
        if (card != -1) {
            cards.push(card);
        }
    }
    return cards;
}

// A combination is announced the first time it completes in a hand, as "[name]" and the
// remark; its points count every time.
void announceOnce(Game& game, int player, std::int8_t& shown, std::string_view sound,
                  std::string_view remark) {
    if (shown) {
        return;
    }
    shown = 1;
    const PlayerState& state = PlayerAt(game, player);
    소리_재생하기(game, sound, 1, true, state.VoiceFolder);
    std::string text = "[" + state.Name + "]";
    text += remark;
    채팅_알림(game, "frmGame", text, kYellow, false);
}

int gwangPoints(const Game& game, const PileCards& gwang) {
    switch (gwang.size()) {
        case 3:
            for (const int card : gwang) {
                if (CardAt(game, card).Subtype == RainGwang) {
                    return 2;
                }
            }
            return 3;
        case 4:
            return 4;
        case 5:
            return 15;
        default:
            return 0;
    }
}

// The birds are counted by where the cards lie, not by the yeol row. Only the February, April
// and August yeol are birds, so only they are looked at.
constexpr int kGodoriBirdCards[] = {4, 12, 29};

int birdsCaptured(const Game& game, int player) {
    int birds = 0;
    for (const int card : kGodoriBirdCards) {
        if (card >= CardsInPlay(game)) {
            continue;
        }
        const CardInfo& info = CardAt(game, card);
        if (info.Location == player + 10 && info.Kind == Yeol && info.Subtype == GodoriBird) {
            ++birds;
        }
    }
    return birds;
}

int yeolPoints(Game& game, int player, int yeol) {
    int points = yeol >= 5 ? yeol - 4 : 0;
    if (yeol >= 3 && birdsCaptured(game, player) == kGodoriBirds) {
        points += kGodoriPoints;
        PlayerState& state = PlayerAt(game, player);
        announceOnce(game, player, state.GodoriShown, "GODORI", "님의 고도리~ 야호!!");
    }
    return points;
}

int ttiPoints(Game& game, int player, const PileCards& tti) {
    const int count = tti.size();
    if (count < 3) {
        return 0;
    }
    int ofSubtype[4] = {};
    for (const int card : tti) {
        const int subtype = CardAt(game, card).Subtype;
        if (subtype >= Hongdan && subtype <= Chodan) {
            ++ofSubtype[subtype];
        }
    }
    int points = count > 4 ? count - 4 : 0;
    PlayerState& state = PlayerAt(game, player);
    if (ofSubtype[Hongdan] == kRibbonSet) {
        points += kRibbonSetPoints;
        announceOnce(game, player, state.HongdanShown, "HONGDAN", "님께서 홍단 작렬~");
    }
    if (ofSubtype[Cheongdan] == kRibbonSet) {
        points += kRibbonSetPoints;
        announceOnce(game, player, state.CheongdanShown, "CHUNGDAN", "님의 청단! 나가신다");
    }
    if (ofSubtype[Chodan] == kRibbonSet) {
        points += kRibbonSetPoints;
        announceOnce(game, player, state.ChodanShown, "CHODAN", "님의 초단 초단 ㅋㅋ");
    }
    return points;
}

int piValue(const Game& game, const PileCards& pi) {
    int value = 0;
    for (const int card : pi) {
        value += CardAt(game, card).Subtype == DoublePi ? 2 : 1;
    }
    return value;
}

void showPiCount(Game& game, int player, int value) {
    if (!game.Presenting) {
        return;
    }
    Label& label = game.window.lblPinum[static_cast<std::size_t>(PlayerAt(game, player).IsUser)];
    label.Caption = std::to_string(value);
    label.Visible = value != 0;
}

}  // namespace

void 점수_계산하기(Game& game, int player) {
    PlayerState& state = PlayerAt(game, player);

    const PileCards gwang = pileRow(game, player, Gwang);
    const int gwangScore = gwangPoints(game, gwang);
    state.GwangPoints = static_cast<std::int16_t>(gwangScore);
    state.GwangCount = static_cast<std::int16_t>(gwang.size());

    const int yeol = pileRow(game, player, Yeol).size();
    const int yeolScore = yeolPoints(game, player, yeol);
    state.YeolSevenFlag = yeol >= 7 ? 1 : 0;
    state.YeolCount = static_cast<std::int16_t>(yeol);

    const PileCards tti = pileRow(game, player, Tti);
    const int ttiScore = ttiPoints(game, player, tti);
    state.TtiCount = static_cast<std::int16_t>(tti.size());

    const PileCards pi = pileRow(game, player, Pi);
    state.PiCardCount = static_cast<std::int16_t>(pi.size());
    const int value = piValue(game, pi);
    showPiCount(game, player, value);
    state.PiValue = static_cast<std::int16_t>(value);
    state.PiPoints = static_cast<std::int16_t>(value >= 10 ? value - 9 : 0);

    state.CapturedCount = static_cast<std::int16_t>(gwang.size() + yeol + tti.size() + pi.size());
    state.Score = static_cast<std::int16_t>(gwangScore + yeolScore + ttiScore + state.PiPoints);
    Status_Score(game, player, false);
}

}  // namespace matgo
