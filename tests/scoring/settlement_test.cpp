/*
 * Tests the calls that settle a finished hand: 생성_게임결과창 for a normal win, 생성_특별결과창 for a chongtong
 * ("C") or three-ppeok ("P") win, 생성_무승부결과창 for a draw, and 게임_결과 for one player's booking. Each
 * test builds a PlayTable, runs a settlement and reads back several things: the lines written to
 * its trace (notices, sounds and result records), the players' money and counters, the account
 * figures, and the text drawn on the result picture. Money and counters are decimal strings, so
 * expected amounts are worked out with BCals_Add and BCals_Subtract. A settled hand has HandState
 * "F", and later settlement calls on it book nothing more.
 */
#include "scoring/settlement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "opponent/play_table.h"
#include "opponent/recorded_drawing.h"
#include "scoring/bcals/bcals.h"
#include "scoring/missions.h"
#include "shell/settings_scope.h"

namespace matgo {
namespace {

// Frames each block of settlement notices, both before and after it.
constexpr const char* kRule = "notice\t=====================";
// Written when a user booking brings a raised stake back to 100 per point and one service pi.
constexpr const char* kResetNotice =
    "notice\t현재판이 종료되어 점당점수(100점) 또는 서비스피갯수(1장)으로 초기화됩니다";

// The user has 7 points from sixteen single pi; the computer holds one ribbon (or nothing).
struct WonHand : PlayTable {
    // Sixteen single pi give a pi value of 16 and 16 - 9 = 7 pi points, the 7 points behind every
    // amount below. Card 46 gives the loser a capture; without it the win pays nothing.
    explicit WonHand(bool loserCaptured = true) {
        inPile(kUser, {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 30, 31});
        if (loserCaptured) {
            inPile(kComputer, {46});
        }
    }
    // Only the notice lines of the trace, in the order they were written.
    std::vector<std::string> notices() const { return trace.starting("notice"); }
};

TEST(Settlement, ANormalWinPaysTheWinningScoreTimesTheStakeUpToTheLosersBalance) {
    struct Case {
        const char* loserMoney;
        bool loserCaptured;
        const char* amount;
        bool allIn;
    };
    // The three cases: a rich loser pays 7 × 100 = 700; a loser holding 500 pays only 500,
    // followed by an all-in notice; a loser who captured nothing pays 0, and the notice shows 0
    // points.
    for (const Case c : {Case{"1000000", true, "700", false}, Case{"500", true, "500", true},
                         Case{"1000000", false, "0", false}}) {
        SCOPED_TRACE(c.loserMoney);
        WonHand t(c.loserCaptured);
        t.game.Players[kComputer].Money = c.loserMoney;
        생성_게임결과창(t.game, kUser);

        const std::string amount = c.amount;
        const std::vector<std::string> notices = t.notices();
        std::vector<std::string> expected{
            kRule, "notice\t<홍길동>님의 승리! ", "notice\t미션실패~~",
            "notice\t" + amount + "원!  난점수(" + (c.loserCaptured ? "7" : "0") + "점)", kRule};
        if (c.allIn) {
            expected.push_back("notice\t<벨모라가게쥔장>님의 올인으로 남은점수만 지급됩니다");
        }
        EXPECT_EQ(notices, expected);
        // A result record holds the player index, W, L or D, the signed amount and the mission
        // flag; index 0 is the user.
        EXPECT_TRUE(t.trace.has("result\t0\tW\t" + amount + "\t0"));
        EXPECT_TRUE(t.trace.has("result\t1\tL\t-" + amount + "\t0"));

        const PlayerState& won = t.game.Players[kUser];
        const PlayerState& lost = t.game.Players[kComputer];
        EXPECT_EQ(won.Money, BCals_Add("1000000", amount));
        EXPECT_EQ(lost.Money, BCals_Subtract(c.loserMoney, amount));
        EXPECT_EQ(won.Winnings, amount);
        // A zero loss is booked as "0", with no minus sign.
        EXPECT_EQ(lost.Winnings, amount == "0" ? "0" : "-" + amount);
        EXPECT_EQ(won.Wins, "1");
        EXPECT_EQ(lost.Losses, "1");
        // The user's account copies the user's new balance and win count.
        EXPECT_EQ(t.game.Account.Balance, won.Money);
        EXPECT_EQ(t.game.Account.Wins, "1");
        EXPECT_EQ(t.game.GameInfo.FirstPlayerName, PlayTable::kUserName);
        EXPECT_EQ(t.game.GameInfo.HandState, "F");
    }
}

TEST(Settlement, TheResultPictureShowsWinnerAmountScoreAndLoser) {
    WonHand t;
    생성_게임결과창(t.game, kUser);

    // The result picture is shown with the win background.
    PictureControl& result = t.game.window.picResult;
    EXPECT_TRUE(result.Visible);
    EXPECT_EQ(result.Picture, "datResult.jpg");
    struct Line {
        std::string text;
        Point at;
        Colour colour;
        int size;
    };
    std::vector<Line> lines;
    for (const CanvasOperation& op : texts(result)) {
        if (op.style.colour != 0) {  // the black shadows lie under each line
            lines.push_back({op.text, op.at, op.style.colour, op.style.size});
        }
    }
    // Four coloured lines: the winner, the amount, the score times the stake (7 x 100), and the
    // loser with the negative amount.
    ASSERT_EQ(lines.size(), 4u);
    const std::vector<std::string> shown{lines[0].text, lines[1].text, lines[2].text,
                                         lines[3].text};
    EXPECT_EQ(shown, (std::vector<std::string>{"홍길동님 승리~", "700점", "7 x 100점",
                                               "벨모라가게쥔장 = -700점"}));
    EXPECT_EQ(lines[0].at, (Point{95, 22}));
    EXPECT_EQ(lines[2].colour, 0x80FFu);
    EXPECT_EQ(lines[3].at, (Point{86, 134}));
    EXPECT_EQ(lines[3].colour, 0xC0C0C0u);
    EXPECT_EQ(lines[3].size, 10);

    // The settlement's sounds end with GOOD in voice M, then WINNER with an empty voice.
    const std::vector<std::string> sounds = t.trace.starting("sound");
    EXPECT_EQ(std::vector<std::string>(sounds.end() - 2, sounds.end()),
              (std::vector<std::string>{"sound\tGOOD\tM", "sound\tWINNER\t"}));
}

// The first call books the win: one result record for each player, and user money of 1000000 +
// 700. The repeat win, the special win and the draw that follow book nothing.
TEST(Settlement, AResultWindowAfterTheHandEndedBooksNothing) {
    WonHand t;
    생성_게임결과창(t.game, kUser);
    생성_게임결과창(t.game, kUser);
    생성_특별결과창(t.game, kUser, "C");
    생성_무승부결과창(t.game);
    EXPECT_EQ(t.trace.starting("result").size(), 2u);
    EXPECT_EQ(t.game.Players[kUser].Money, "1000700");
}

// A chongtong pays three stakes, 3 × 300 = 900, doubled to 1800 when the winner has met the
// mission.
TEST(Settlement, ChongtongPaysThreeStakesTimesTheMissionMultiplier) {
    struct Case {
        bool missionMet;
        const char* amount;
        const char* missionLine;
    };
    for (const Case c : {Case{false, "900", "notice\t미션실패~~"},
                         Case{true, "1800", "notice\t미션성공으로 x2 적용됨"}}) {
        PlayTable t;
        t.game.StakePerPoint = "300";
        // Missions_Build supplies the missions that CurrentMission picks from.
        t.game.Missions = Missions_Build();
        t.game.GameInfo.CurrentMission = 8;  // the November gwang, x2
        if (c.missionMet) {
            // Card 40 in the winner's pile meets the mission.
            t.inPile(kComputer, {40});
        }
        생성_특별결과창(t.game, kComputer, "C");

        const std::string amount = c.amount;
        // The user loses at a raised stake, so the user's booking adds the reset notice after the
        // framed block.
        EXPECT_EQ(t.trace.starting("notice"),
                  (std::vector<std::string>{kRule, "notice\t<벨모라가게쥔장>님 총통승! ",
                                            "notice\t" + amount + "원 획득!", c.missionLine, kRule,
                                            kResetNotice}));
        const std::string flag = c.missionMet ? "1" : "0";
        EXPECT_TRUE(t.trace.has("result\t1\tW\t" + amount + "\t" + flag));
        EXPECT_TRUE(t.trace.has("result\t0\tL\t-" + amount + "\t" + flag));
        // The mission flag is added to MissionWins only for the winner.
        EXPECT_EQ(t.game.Players[kComputer].MissionWins, flag);
        EXPECT_EQ(t.game.Players[kUser].MissionWins, "0");
        EXPECT_EQ(t.game.Players[kUser].Money, BCals_Subtract("1000000", amount));
        // The sounds begin with the user's loss: NOTGOOD in voice M, then LOSE.
        const std::vector<std::string> sounds = t.trace.starting("sound");
        EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 2),
                  (std::vector<std::string>{"sound\tNOTGOOD\tM", "sound\tLOSE\t"}));
        const std::vector<CanvasOperation> lines = texts(t.game.window.picResult);
        // Eight text draws on the result picture; the one at index 5 says how the hand was won.
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(lines[5].text, "총통으로 승리");
    }
}

// Three ppeok pays 3 × 100 = 300, but the loser holds only 250, so the all-in takes exactly 250
// and leaves the loser at 0.
TEST(Settlement, ThreePpeokPayLikeChongtongAndTheAllInTakesTheLosersBalance) {
    PlayTable t;
    t.game.Players[kComputer].Money = "250";
    생성_특별결과창(t.game, kUser, "P");
    EXPECT_TRUE(t.trace.has("notice\t<홍길동>님 3뻑승! "));
    EXPECT_TRUE(t.trace.has("notice\t250원 획득!"));
    EXPECT_TRUE(t.trace.has("result\t0\tW\t250\t0"));
    EXPECT_EQ(t.game.Players[kComputer].Money, "0");
    EXPECT_EQ(texts(t.game.window.picResult)[5].text, "3뻑으로 승리");
}

// A draw books D with amount 0 for both players, leaves both balances at 1000000 and raises each
// draw counter to 1.
TEST(Settlement, ADrawMovesNoMoneyAndCountsADrawForEach) {
    PlayTable t;
    생성_무승부결과창(t.game);
    EXPECT_EQ(t.trace.starting("notice"),
              (std::vector<std::string>{kRule, "notice\t게임결과 <무승부>", "notice\t미션실패~~",
                                        kRule}));
    EXPECT_EQ(t.trace.starting("result"),
              (std::vector<std::string>{"result\t0\tD\t0\t0", "result\t1\tD\t0\t0"}));
    EXPECT_EQ(t.trace.starting("sound"),
              (std::vector<std::string>{"sound\tHMM\tM", "sound\tNOWIN\t"}));
    for (const PlayerState& player : t.game.Players) {
        EXPECT_EQ(player.Money, "1000000");
        EXPECT_EQ(player.Draws, "1");
    }
    EXPECT_EQ(t.game.Account.Draws, "1");
    // A draw shows datDraw.jpg in place of the win picture.
    EXPECT_EQ(t.game.window.picResult.Picture, "datDraw.jpg");
    EXPECT_EQ(t.game.GameInfo.HandState, "F");
}

// 게임_결과 takes the result letter, the amount and the mission flag. A lowercase "w" still books a
// win, and the reported flag is echoed as given, but MissionWins rises only on a win with flag
// "1".
TEST(Settlement, BookingsCountTheMissionOnlyForAWin) {
    struct Case {
        const char* result;
        const char* mission;
        const char* money;
        const char* reported;
        const char* missionWins;
    };
    for (const Case c : {Case{"w", "1", "1000700", "result\t1\tW\t700\t1", "1"},
                         Case{"L", "1", "999300", "result\t1\tL\t-700\t1", "0"},
                         Case{"W", "0", "1000700", "result\t1\tW\t700\t0", "0"}}) {
        SCOPED_TRACE(std::string(c.result) + c.mission);
        PlayTable t;
        게임_결과(t.game, kComputer, c.result, "700", c.mission);
        EXPECT_EQ(t.game.Players[kComputer].Money, c.money);
        EXPECT_EQ(t.game.Players[kComputer].MissionWins, c.missionWins);
        EXPECT_EQ(t.trace.starting("result"), std::vector<std::string>{c.reported});
        // The computer's bookings leave the account and the stakes alone.
        EXPECT_EQ(t.game.Account.Balance, "1000000");
        EXPECT_EQ(t.game.Account.MissionWins, "0");
    }
}

// Counters are raised as decimal strings of any length. A leading blank or leading zeros are read
// through, an empty or non-numeric value counts as 0, and "-1" becomes "0".
TEST(Settlement, ABookingCountsOneMoreWhateverTheCounterHolds) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"0", "1"}, {"9", "10"}, {"199", "200"}, {"99999999999999999999", "100000000000000000000"},
        {"", "1"},  {" 7", "8"}, {"007", "8"},   {"-1", "0"},
        {"x", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        PlayTable t;
        t.game.Players[kUser].Draws = c.before;
        게임_결과(t.game, kUser, "D", "0", "0");
        EXPECT_EQ(t.game.Players[kUser].Draws, c.after);
        // The user's account draw count takes the same new value.
        EXPECT_EQ(t.game.Account.Draws, c.after);
    }
}

TEST(Settlement, TheUsersHandResetsRaisedStakesWithANotice) {
    // At stake 300 the user's booking restores stake 100 and one service pi, stores both under
    // JumDang and SvcNum, and redraws the board title with the new figures.
    PlayTable raised(3);
    raised.game.StakePerPoint = "300";
    게임_결과(raised.game, kUser, "D", "0", "0");
    EXPECT_TRUE(raised.trace.has(kResetNotice));
    EXPECT_EQ(raised.game.StakePerPoint, "100");
    EXPECT_EQ(raised.game.GameInfo.ServicePiCount, 1);
    EXPECT_EQ(raised.hp.settings.stored(kSettingsApplication, kSettingsSection, "JumDang"), "100");
    EXPECT_EQ(raised.hp.settings.stored(kSettingsApplication, kSettingsSection, "SvcNum"), "1");
    bool titleShown = false;
    for (const CanvasOperation& op : texts(raised.game.window.픽쳐_게임판)) {
        titleShown = titleShown || (op.text.find("점당 <100>원방") != std::string::npos &&
                                    op.text.find("보너스피(1)장") != std::string::npos);
    }
    EXPECT_TRUE(titleShown);

    // At the default stake the user's booking adds no reset notice.
    PlayTable plain;
    게임_결과(plain.game, kUser, "D", "0", "0");
    EXPECT_FALSE(plain.trace.has(kResetNotice));
    // A computer booking leaves a raised stake as it is.
    PlayTable computer(3);
    computer.game.StakePerPoint = "300";
    게임_결과(computer.game, kComputer, "D", "0", "0");
    EXPECT_FALSE(computer.trace.has(kResetNotice));
    EXPECT_EQ(computer.game.StakePerPoint, "300");
}

}  // namespace
}  // namespace matgo
