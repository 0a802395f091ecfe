/*
 * Runs a hand's mission from draw to result. Mission_Draw picks an index and 게임_미션 stores it in
 * GameInfo.CurrentMission, once per hand. Mission_Offer, on both players' first turn, slides the
 * panel in and shows either the mission or the exhausted notice. Mission_Show then sets the panel
 * Tag to "T", after which later offers and shows do nothing. At the hand's end Mission_Check tests
 * the winner's captured pile against the mission cards, Mission_ShowOutcome sets the result
 * badges, and Mission_Hide slides the panel out.
 */
#include "scoring/mission_play.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/wait_and_players.h"
#include "media/play_sound.h"
#include "opponent/board_drawing.h"
#include "opponent/chat_notice.h"

namespace matgo {

namespace {

// The mission sheet holds the five frames of the slide side by side, each the panel's size.
constexpr std::string_view kMissionSheet = "img_Mission.gif";
// Frame f of the sheet starts at x = f * 210, so the last frame, 4, starts at x 840.
constexpr int kPanelWidth = 210;
constexpr int kPanelHeight = 115;
constexpr int kSlideFrames = 5;
constexpr float kFrameSeconds = 0.1f;

constexpr std::string_view kMultiplierBadges = "num_Mission_BeSu.gif";
constexpr int kBadgeSize = 55;
constexpr Point kBadgeAt{121, 18};
constexpr Point kMultiplierTextAt{44, 84};
constexpr Point kExhaustedTextAt{50, 50};
constexpr int kCardTop = 16;

constexpr float kOfferPauseSeconds = 0.7f;
constexpr std::string_view kRule = "----------------------";

PictureControl& panel(Game& game) {
    return game.window.픽쳐_미션수행;
}

// A CurrentMission of -1, or any number past the table's end, yields null, which each caller here
// treats as no mission.
const MissionEntry* currentEntry(const Game& game) {
    const int n = game.GameInfo.CurrentMission;
    if (n < 0 || n >= static_cast<int>(game.Missions.size())) {
        return nullptr;
    }
    return &game.Missions[static_cast<std::size_t>(n)];
}

// Unused slots hold -1 and are dropped, and the used cards keep their order: {0, 28, -1, -1, -1}
// gives {0, 28}.
std::vector<int> missionCards(const MissionEntry& entry) {
    std::vector<int> cards;
    for (const std::int16_t card : entry.cards) {
        if (card != -1) {
            cards.push_back(card);
        }
    }
    return cards;
}

// The panel's drawings are only ever shown: a game nobody watches skips them, and keeps the pauses.
void showFrame(Game& game, int frame) {
    if (!game.Presenting) {
        return;
    }
    Canvas& canvas = *panel(game).canvas;
    canvas.drawPicture(kMissionSheet, {frame * kPanelWidth, 0, kPanelWidth, kPanelHeight},
                       {0, 0, kPanelWidth, kPanelHeight});
    canvas.refresh();
}

// Sliding in shows frames 0 to 4 and sliding out shows 4 to 0; the four waits between frames take
// 0.4 seconds in all.
void slide(Game& game, bool in) {
    for (int step = 0; step < kSlideFrames; ++step) {
        if (step > 0) {
            Util_Wait(game, kFrameSeconds);
        }
        showFrame(game, in ? step : kSlideFrames - 1 - step);
    }
}

// One card is centred; two and three cards spread over the panel's left part.
int cardLeft(int count, int index) {
    if (count == 1) {
        return 62;
    }
    // Two cards sit at x 34 and 72; three sit at 25, 53 and 81.
    return count == 2 ? 34 + 38 * index : 25 + 28 * index;
}

void drawMission(Game& game, const MissionEntry& entry) {
    if (!game.Presenting) {
        return;
    }
    Canvas& canvas = *panel(game).canvas;
    Draw_ShadowText(panel(game), "승리시 [" + std::to_string(entry.multiplier) + "배] 획득~",
                    kBlack, kGold, 1, kMultiplierTextAt.x, kMultiplierTextAt.y, true);
    const std::vector<int> cards = missionCards(entry);
    const int count = static_cast<int>(cards.size());
    for (int i = 0; i < count; ++i) {
        canvas.drawPicture(Card_FacePicture(cards[static_cast<std::size_t>(i)]),
                           {0, 0, kCardWidth, kCardHeight},
                           {cardLeft(count, i), kCardTop, kCardWidth, kCardHeight});
    }
    // The badges lie side by side starting with multiplier 2, so a multiplier of 3 takes the badge
    // at x 55.
    canvas.drawPicture(kMultiplierBadges,
                       {(entry.multiplier - 2) * kBadgeSize, 0, kBadgeSize, kBadgeSize},
                       {kBadgeAt.x, kBadgeAt.y, kBadgeSize, kBadgeSize});
    canvas.refresh();
}

void announceMission(Game& game, const MissionEntry& entry) {
    채팅_알림(game, "frmGame", kRule, kWhite, false);
    채팅_알림(game, "frmGame", "현재판 미션정보", kWhite, true);
    채팅_알림(game, "frmGame", "미션명: " + entry.name, kWhite, false);
    채팅_알림(game, "frmGame", "승리후 미션성공 " + std::to_string(entry.multiplier) + "배 획득",
              kWhite, false);
    채팅_알림(game, "frmGame", kRule, kWhite, false);
}

}  // namespace

int Mission_Draw(Game& game) {
    const int highest = static_cast<int>(game.Missions.size()) - 1;
    // The last two entries are never drawn: the draw spans highest - 1 entries from 0.
    return static_cast<int>(std::floor(game.random.uniform() * (highest - 1)));
}

// Only the first call in a hand takes effect, while CurrentMission is still -1. A number above
// highest - 1 falls back to entry 0, so the table's last index is never stored.
void 게임_미션(Game& game, int missionNumber) {
    if (game.GameInfo.CurrentMission != -1) {
        return;
    }
    const int highest = static_cast<int>(game.Missions.size()) - 1;
    game.GameInfo.CurrentMission =
        static_cast<std::int16_t>(missionNumber > highest - 1 ? 0 : missionNumber);
}

// Runs only while both players are on their first turn and the panel is not yet shown. A contest
// entry shows the mission without using one up. Otherwise one use is spent and the remaining count
// posted, or the exhausted notice appears when none are left. The 0.7 second pause follows in
// every case that gets past the first check.
void Mission_Offer(Game& game) {
    if (game.Players[0].TurnCount != 1 || game.Players[1].TurnCount != 1 ||
        panel(game).Tag == "T") {
        return;
    }
    소리_재생하기(game, "MISSION");
    AccountRecord& account = game.Account;
    if (account.ContestEntered == "T") {
        Mission_Show(game);
    } else if (account.MissionsLeft < 1) {
        Mission_ShowExhausted(game);
    } else {
        --account.MissionsLeft;
        채팅_알림(game, "frmGame", "미션기능 [" + std::to_string(account.MissionsLeft) + "회 남음]",
                  kPink, false);
        Mission_Show(game);
    }
    Util_Wait(game, kOfferPauseSeconds);
}

void Mission_Show(Game& game) {
    const MissionEntry* entry = currentEntry(game);
    if (panel(game).Tag == "T" || entry == nullptr) {
        return;
    }
    slide(game, true);
    drawMission(game, *entry);
    // The Tag is set only after drawing; from here on this guard and Mission_Offer's treat the
    // panel as shown.
    panel(game).Tag = "T";
    announceMission(game, *entry);
}

void Mission_ShowExhausted(Game& game) {
    if (panel(game).Tag == "T") {
        return;
    }
    slide(game, true);
    Draw_ShadowText(panel(game), "미션 5회 모두 사용됨", kBlack, kGold, 1, kExhaustedTextAt.x,
                    kExhaustedTextAt.y, true);
    panel(game).canvas->refresh();
}

void Mission_Hide(Game& game) {
    for (PictureControl& badge : game.window.imgResult) {
        badge.Visible = false;
    }
    slide(game, false);
}

// The mission is met only when every used card of it lies in the player's captured pile. With no
// uses left or no current mission, the default result comes back: unmet, multiplier 0.
MissionOutcome Mission_Check(const Game& game, int player) {
    const MissionEntry* entry = currentEntry(game);
    if (game.Account.MissionsLeft < 1 || entry == nullptr) {
        return {};
    }
    const int pile = InUserPile + player;
    for (const std::int16_t card : entry->cards) {
        if (card != -1 && game.Cards[static_cast<std::size_t>(card)].Location != pile) {
            return {};
        }
    }
    return {true, entry->multiplier};
}

void Mission_ShowOutcome(Game& game, bool met) {
    auto& badges = game.window.imgResult;
    // With uses left, badge 0 marks a met mission and badge 1 a failed one. With none left, both
    // stay hidden and badge 2 is left as it was.
    if (game.Account.MissionsLeft > 0) {
        badges[0].Visible = met;
        badges[1].Visible = !met;
        badges[2].Visible = false;
    } else {
        badges[0].Visible = false;
        badges[1].Visible = false;
    }
}

}  // namespace matgo
