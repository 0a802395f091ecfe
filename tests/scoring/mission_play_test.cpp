/*
 * Tests mission play on a headless platform: picking a hand's mission, checking it, showing and
 * offering it on the mission panel, and the outcome badges. The fixture's newHandAtSecondTurn
 * resets the panel tag, its recording and the current mission, then sets a mission through 게임_미션.
 * It sets both TurnCount values to 1, which the offer takes as the second turn. Drawing is read
 * back from the panel's recorded copies and texts, and time from the event loop's clock.
 */
#include "scoring/mission_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/wav_bytes.h"
#include "opponent/recorded_drawing.h"
#include "platform/headless/headless_platform.h"

namespace matgo {
namespace {

constexpr int kGodori = 1;      // cards 4, 12, 29; multiplier 3
constexpr int kDdongGwang = 8;  // card 40; multiplier 2

class Missions : public testing::Test {
  protected:
    Missions() {
        // Every file lookup finds a file whose bytes are a 0.05-second silent wave.
        hp.files.setEveryFileExists(true, Wave_SilentClip(0.05));
        game.Missions = Missions_Build();
        game.Account.Name = "나";
        game.Players[kUser].Name = "나";
        game.Players[kComputer].Name = "진한벨모라양";
    }

    PictureControl& panel() { return game.window.픽쳐_미션수행; }

    // The state of the second turn of a new hand with the given mission.
    void newHandAtSecondTurn(int mission) {
        // Clearing the tag, the recording and the mission lets 게임_미션 set the new one, since a hand
        // keeps its first mission.
        panel().Tag = "N";
        recorded(panel()).forget();
        game.GameInfo.CurrentMission = -1;
        게임_미션(game, mission);
        game.Players[kUser].TurnCount = 1;
        game.Players[kComputer].TurnCount = 1;
    }

    std::vector<std::string> chatLines() {
        std::vector<std::string> lines;
        const std::string& text = game.window.채팅출력창.text();
        std::size_t start = 0;
        // Splits at each CRLF. The "<=" yields a final empty line after a trailing CRLF, and a
        // text without a CRLF gives one line.
        while (start <= text.size()) {
            const std::size_t end = text.find("\r\n", start);
            lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
            if (end == std::string::npos) {
                break;
            }
            start = end + 2;
        }
        return lines;
    }

    HeadlessPlatform hp;
    Game game{hp.services()};
};

TEST_F(Missions, AreMetOnlyWithEveryCardInTheWinnersPile) {
    // Godori needs all three of cards 4, 12 and 29 in the winner's pile; with 29 in the user's
    // pile it is unmet and the multiplier is 0.
    game.GameInfo.CurrentMission = kGodori;
    game.Cards.SetLocation(4, InComputerPile);
    game.Cards.SetLocation(12, InComputerPile);
    game.Cards.SetLocation(29, InUserPile);
    EXPECT_FALSE(Mission_Check(game, kComputer).met);
    EXPECT_EQ(Mission_Check(game, kComputer).multiplier, 0);

    game.Cards.SetLocation(29, InComputerPile);
    const MissionOutcome outcome = Mission_Check(game, kComputer);
    EXPECT_TRUE(outcome.met);
    EXPECT_EQ(outcome.multiplier, 3);
    EXPECT_FALSE(Mission_Check(game, kUser).met);

    game.Account.MissionsLeft = 0;  // the fifth offer used the last one
    EXPECT_FALSE(Mission_Check(game, kComputer).met);

    game.Account.MissionsLeft = 5;
    game.GameInfo.CurrentMission = -1;  // no mission in this hand
    EXPECT_FALSE(Mission_Check(game, kComputer).met);
}

TEST_F(Missions, AHandKeepsItsFirstMissionAndNumbersOutOfRangeTakeTheFirst) {
    게임_미션(game, 3);
    게임_미션(game, 5);
    EXPECT_EQ(game.GameInfo.CurrentMission, 3);
    game.GameInfo.CurrentMission = -1;
    // 16 lies outside 0 to 15 and becomes 0, while 15 is kept; the loop then requires each of 2000
    // draws to lie in 0 to 14.
    게임_미션(game, 16);
    EXPECT_EQ(game.GameInfo.CurrentMission, 0);
    game.GameInfo.CurrentMission = -1;
    게임_미션(game, 15);
    EXPECT_EQ(game.GameInfo.CurrentMission, 15);

    for (int i = 0; i < 2000; ++i) {
        const int drawn = Mission_Draw(game);
        ASSERT_GE(drawn, 0);
        ASSERT_LE(drawn, 14);
    }
}

TEST_F(Missions, ShowSlidesInAndDrawsTheMission) {
    newHandAtSecondTurn(kGodori);
    const double before = hp.loop.now();
    Mission_Show(game);
    // The slide takes 0.4 seconds on the loop's clock and leaves the tag at "T".
    EXPECT_NEAR(hp.loop.now() - before, 0.4, 1e-6);
    EXPECT_EQ(panel().Tag, "T");

    const auto copies = pictureCopies(panel());
    // First come five slide frames cut 210 pixels apart out of img_Mission.gif. Then come the
    // three Godori cards, 28 pixels apart, as image list entries one above the card numbers (4
    // gives #5, 29 gives #30). The multiplier badge comes last.
    ASSERT_EQ(copies.size(), 5u + 3u + 1u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(copies[k].picture, "img_Mission.gif");
        EXPECT_EQ(copies[k].source, (Rect{210 * k, 0, 210, 115}));
        EXPECT_EQ(copies[k].destination, (Rect{0, 0, 210, 115}));
    }
    EXPECT_EQ(copies[5].picture, "임리_화투#5");
    EXPECT_EQ(copies[5].destination, (Rect{25, 16, 36, 55}));
    EXPECT_EQ(copies[6].destination, (Rect{53, 16, 36, 55}));
    EXPECT_EQ(copies[7].picture, "임리_화투#30");
    EXPECT_EQ(copies[7].destination, (Rect{81, 16, 36, 55}));
    EXPECT_EQ(copies[8].picture, "num_Mission_BeSu.gif");
    EXPECT_EQ(copies[8].source, (Rect{55, 0, 55, 55}));
    EXPECT_EQ(copies[8].destination, (Rect{121, 18, 55, 55}));
    EXPECT_EQ(texts(panel()).back().text, "승리시 [3배] 획득~");

    const auto lines = chatLines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[lines.size() - 3], "- 미션명: 고도리 잡기");
    EXPECT_EQ(lines[lines.size() - 2], "- 승리후 미션성공 3배 획득");

    // Shown once per hand.
    recorded(panel()).forget();
    Mission_Show(game);
    EXPECT_TRUE(recorded(panel()).operations().empty());
}

TEST_F(Missions, FiveOffersPerSignInThenThePanelSaysTheyAreUsed) {
    for (int hand = 1; hand <= 5; ++hand) {
        // Each offer uses one of five missions, and the chat reports the count left, from 4 after
        // the first hand down to 0 after the fifth.
        newHandAtSecondTurn(kDdongGwang);
        Mission_Offer(game);
        EXPECT_EQ(game.Account.MissionsLeft, 5 - hand);
        EXPECT_EQ(panel().Tag, "T");
        EXPECT_NE(game.window.채팅출력창.text().find("미션기능 [" + std::to_string(5 - hand) +
                                                     "회 남음]"),
                  std::string::npos);
    }
    // The fifth mission was shown, but its hand cannot meet it.
    game.Cards.SetLocation(40, InUserPile);
    EXPECT_FALSE(Mission_Check(game, kUser).met);

    newHandAtSecondTurn(kDdongGwang);
    // A sixth hand finds none left: the count stays 0, the tag is not "T" and only the five slide
    // frames are drawn.
    Mission_Offer(game);
    EXPECT_EQ(game.Account.MissionsLeft, 0);
    EXPECT_NE(panel().Tag, "T");
    EXPECT_EQ(texts(panel()).back().text, "미션 5회 모두 사용됨");
    EXPECT_EQ(pictureCopies(panel()).size(), 5u);  // the slide, no cards, no badge
}

TEST_F(Missions, AContestEntrantKeepsAllMissions) {
    // With ContestEntered "T", seven offers still leave all five missions, and a met mission
    // counts.
    game.Account.ContestEntered = "T";
    for (int hand = 0; hand < 7; ++hand) {
        newHandAtSecondTurn(kDdongGwang);
        Mission_Offer(game);
        EXPECT_EQ(panel().Tag, "T");
    }
    EXPECT_EQ(game.Account.MissionsLeft, 5);
    game.Cards.SetLocation(40, InUserPile);
    EXPECT_TRUE(Mission_Check(game, kUser).met);
}

TEST_F(Missions, OfferedOnlyOnTheSecondTurnOfAHand) {
    newHandAtSecondTurn(kDdongGwang);
    // A computer TurnCount of 0 means the first turn, so nothing is offered or used.
    game.Players[kComputer].TurnCount = 0;  // first turn of the hand
    Mission_Offer(game);
    EXPECT_EQ(game.Account.MissionsLeft, 5);
    EXPECT_EQ(panel().Tag, "N");

    game.Players[kComputer].TurnCount = 1;
    const double before = hp.loop.now();
    Mission_Offer(game);
    EXPECT_EQ(game.Account.MissionsLeft, 4);
    // An offer takes 0.4 seconds for the slide plus 0.7 more.
    EXPECT_NEAR(hp.loop.now() - before, 0.4 + 0.7, 1e-6);
    Mission_Offer(game);  // already shown in this hand
    EXPECT_EQ(game.Account.MissionsLeft, 4);
}

TEST_F(Missions, OutcomeBadgesAndHiding) {
    auto& badges = game.window.imgResult;
    // Badge 0 marks a met mission and badge 1 an unmet one; with no missions left neither shows.
    Mission_ShowOutcome(game, true);
    EXPECT_TRUE(badges[0].Visible);
    EXPECT_FALSE(badges[1].Visible);
    Mission_ShowOutcome(game, false);
    EXPECT_FALSE(badges[0].Visible);
    EXPECT_TRUE(badges[1].Visible);
    EXPECT_FALSE(badges[2].Visible);
    game.Account.MissionsLeft = 0;
    Mission_ShowOutcome(game, false);
    EXPECT_FALSE(badges[0].Visible);
    EXPECT_FALSE(badges[1].Visible);

    // Badge 2 is shown by hand so that Hide is seen to clear every badge.
    badges[2].Visible = true;
    recorded(panel()).forget();
    Mission_Hide(game);
    for (const PictureControl& badge : badges) {
        EXPECT_FALSE(badge.Visible);
    }
    const auto copies = pictureCopies(panel());
    ASSERT_EQ(copies.size(), 5u);
    // Hiding replays the slide frames backwards, from left 840 (4 x 210) to 0.
    EXPECT_EQ(copies.front().source.left, 4 * 210);
    EXPECT_EQ(copies.back().source.left, 0);
}

}  // namespace
}  // namespace matgo
