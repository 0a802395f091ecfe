#include "scoring/score_calculation.h"

#include <algorithm>
#include <array>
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

// Shows `visit` each card of a pile row (the entries before its count, passing over a -1 left
// there) and answers how many there were. Read in place: nothing is copied out of the row.
template <typename Visit>
int forEachInRow(const Game& game, int player, int kind, Visit visit) {
    const PlayerBoard& board = BoardOf(game, player);
    const auto& row = board.CapturedPile[static_cast<std::size_t>(kind)];
    const int count =
        std::min<int>(board.PileCount[static_cast<std::size_t>(kind)], kPileRowCapacity);
    int cards = 0;
    for (int entry = 0; entry < count; ++entry) {
        const int card = row[static_cast<std::size_t>(entry)];
        if (card != -1) {
            ++cards;
            visit(CardAt(game, card));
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

int gwangPoints(int gwang, bool withRainGwang) {
    switch (gwang) {
        case 3:
            return withRainGwang ? 2 : 3;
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

// The ribbons' points from the row's count and its cards of each ribbon colour (by subtype).
int ttiPoints(Game& game, int player, int count, const std::array<int, Chodan + 1>& ofSubtype) {
    if (count < 3) {
        return 0;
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

    bool withRainGwang = false;
    const int gwang = forEachInRow(game, player, Gwang, [&](const CardInfo& info) {
        withRainGwang = withRainGwang || info.Subtype == RainGwang;
    });
    const int gwangScore = gwangPoints(gwang, withRainGwang);
    state.GwangPoints = static_cast<std::int16_t>(gwangScore);
    state.GwangCount = static_cast<std::int16_t>(gwang);

    const int yeol = forEachInRow(game, player, Yeol, [](const CardInfo&) {});
    const int yeolScore = yeolPoints(game, player, yeol);
    state.YeolSevenFlag = yeol >= 7 ? 1 : 0;
    state.YeolCount = static_cast<std::int16_t>(yeol);

    std::array<int, Chodan + 1> ofSubtype{};
    const int tti = forEachInRow(game, player, Tti, [&](const CardInfo& info) {
        if (info.Subtype >= Hongdan && info.Subtype <= Chodan) {
            ++ofSubtype[static_cast<std::size_t>(info.Subtype)];
        }
    });
    const int ttiScore = ttiPoints(game, player, tti, ofSubtype);
    state.TtiCount = static_cast<std::int16_t>(tti);

    int doubles = 0;
    const int pi = forEachInRow(game, player, Pi, [&](const CardInfo& info) {
        doubles += info.Subtype == DoublePi ? 1 : 0;
    });
    state.PiCardCount = static_cast<std::int16_t>(pi);
    // A double pi counts twice.
    const int value = pi + doubles;
    showPiCount(game, player, value);
    state.PiValue = static_cast<std::int16_t>(value);
    state.PiPoints = static_cast<std::int16_t>(value >= 10 ? value - 9 : 0);

    state.CapturedCount = static_cast<std::int16_t>(gwang + yeol + tti + pi);
    state.Score = static_cast<std::int16_t>(gwangScore + yeolScore + ttiScore + state.PiPoints);
    Status_Score(game, player, false);
}

}  // namespace matgo
