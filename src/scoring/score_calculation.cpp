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
constexpr int kGodoriPoints = 5;
constexpr int kRibbonSetPoints = 3;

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

// The birds are counted by where the cards lie, not by the yeol row: the February, April and
// August yeol are the birds.
constexpr CardMask kGodoriBirdCards = Card_Bit(4) | Card_Bit(12) | Card_Bit(29);

bool allBirdsCaptured(const Game& game, int player) {
    return (game.Cards.At(player + 10) & kGodoriBirdCards) == kGodoriBirdCards;
}

int yeolPoints(Game& game, int player, int yeol) {
    int points = yeol >= 5 ? yeol - 4 : 0;
    if (yeol >= 3 && allBirdsCaptured(game, player)) {
        points += kGodoriPoints;
        PlayerState& state = PlayerAt(game, player);
        announceOnce(game, player, state.GodoriShown, "GODORI", "님의 고도리~ 야호!!");
    }
    return points;
}

// The ribbons' points from the row's count and its cards of each ribbon colour.
int ttiPoints(Game& game, int player, int count, const PileTally& tally) {
    if (count < 3) {
        return 0;
    }
    int points = count > 4 ? count - 4 : 0;
    PlayerState& state = PlayerAt(game, player);
    if (tally.Ribbons[Hongdan] == kRibbonSet) {
        points += kRibbonSetPoints;
        announceOnce(game, player, state.HongdanShown, "HONGDAN", "님께서 홍단 작렬~");
    }
    if (tally.Ribbons[Cheongdan] == kRibbonSet) {
        points += kRibbonSetPoints;
        announceOnce(game, player, state.CheongdanShown, "CHUNGDAN", "님의 청단! 나가신다");
    }
    if (tally.Ribbons[Chodan] == kRibbonSet) {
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

    const PileTally& tally = BoardOf(game, player).Tally;
    const int gwang = tally.Cards[Gwang];
    const int gwangScore = gwangPoints(gwang, tally.RainGwang > 0);
    state.GwangPoints = static_cast<std::int16_t>(gwangScore);
    state.GwangCount = static_cast<std::int16_t>(gwang);

    const int yeol = tally.Cards[Yeol];
    const int yeolScore = yeolPoints(game, player, yeol);
    state.YeolSevenFlag = yeol >= 7 ? 1 : 0;
    state.YeolCount = static_cast<std::int16_t>(yeol);

    const int tti = tally.Cards[Tti];
    const int ttiScore = ttiPoints(game, player, tti, tally);
    state.TtiCount = static_cast<std::int16_t>(tti);

    const int pi = tally.Cards[Pi];
    const int doubles = tally.DoublePi;
    state.PiCardCount = static_cast<std::int16_t>(pi);
    // A double pi counts twice.
    const int value = pi + doubles;
    showPiCount(game, player, value);
    state.PiValue = static_cast<std::int16_t>(value);
    state.PiPoints = static_cast<std::int16_t>(value >= 10 ? value - 9 : 0);

    state.CapturedCount = static_cast<std::int16_t>(gwang + yeol + tti + pi);
    state.Score = static_cast<std::int16_t>(gwangScore + yeolScore + ttiScore + state.PiPoints);
    // The digits are drawn only in a window; the check here spares an unwatched game the call.
    if (game.Presenting) {
        Status_Score(game, player, false);
    }
}

}  // namespace matgo
