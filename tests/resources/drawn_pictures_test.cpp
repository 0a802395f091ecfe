// Everything the game draws comes from the pack: hands of play by a robot user and by a user who
// walked away, and the windows that hands rarely reach, all on recording canvases, with every
// picture checked where a real window would paint it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/login.h"
#include "online/login_window.h"
#include "opponent/decision_panels.h"
#include "opponent/player_input.h"
#include "opponent/result_panel.h"
#include "resources/picture_audit.h"
#include "scoring/settlement.h"
#include "shell/board_buttons.h"
#include "sim/session.h"

namespace matgo::test {
namespace {

using sim::Session;
using sim::SessionConfig;
using sim::UserMode;

// One watched session: the user mode, the servicePi setting, the seed for the session, and how
// many hands to play.
struct PlayRun {
    UserMode user;
    int servicePi;
    std::uint64_t seed;
    int hands;
};

// Plays the hands of one sign-in with the audit looking at every repaint.
void playWatched(const PlayRun& run, PictureAudit& audit) {
    SessionConfig config;
    config.seed = run.seed;
    config.servicePi = run.servicePi;
    config.user = run.user;
    config.recordDrawing = true;
    Session session(config);
    // Each repaint hands the game window to the audit, which reads what its recording canvases
    // drew since the last look.
    session.platform().loop.observeRepaints([&] { audit.look(session.game().window); });
    for (int i = 0; i < run.hands; ++i) {
        // An ASSERT failure here only returns from playWatched, and the test goes on with the next
        // run.
        ASSERT_TRUE(session.playHand().ended) << "hand " << i;
    }
    // A last look catches drawing done after the final repaint.
    audit.look(session.game().window);
}

void expectSeen(const PictureAudit& audit, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        // seen() holds file names, so pictures from an image list count under their list's file.
        EXPECT_TRUE(audit.seen().count(file)) << file << " was never drawn";
    }
}

TEST(DrawnPictures, HandsOfPlayDrawOnlyPicturesOfThePack) {
    PictureAudit audit(PackFolder());
    // Two robot runs with different servicePi values and seeds, and one timeout run, give 3000
    // hands in all.
    for (const PlayRun& run :
         {PlayRun{UserMode::Robot, 5, 11, 1500}, PlayRun{UserMode::Robot, 1, 12, 1000},
          PlayRun{UserMode::Timeout, 3, 13, 500}}) {
        playWatched(run, audit);
    }
    // Each problem is reported as its own failure, so all of them show, not only the first.
    for (const std::string& problem : audit.problems()) {
        ADD_FAILURE() << problem;
    }
    // Each of these files must have been drawn at least once by the three runs.
    expectSeen(audit, {"img_groom.jpg",         "mix.jpg",
                       "list_hwatu.png",        "list_timeout.png",
                       "list_bomb.png",         "num_state.gif",
                       "num_current.gif",       "img_Mission.gif",
                       "num_Mission_BeSu.gif",  "pop_Window_GoStop.gif",
                       "btn_GoStopMenu_Go.gif", "btn_GoStopMenu_Stop.gif",
                       "pop_Window_GukJin.gif", "btn_GukJin_Yes.gif",
                       "btn_GukJin_No.gif",     "pop_Window_Wave.gif",
                       "pop_Window_WaveOK.gif", "pop_Window_Select.gif",
                       "datResult.jpg",         "datDraw.jpg",
                       "btn_ResultOK.gif",      "img_Avatas.gif",
                       "img_rank.gif",          "img_Sun.gif",
                       "img_prem.gif",          "btn_GameStart.gif",
                       "btn_Item.gif",          "eft_GO1.gif"});
}

TEST(DrawnPictures, RareWindowsAndTheLoginDrawOnlyPicturesOfThePack) {
    PictureAudit audit(PackFolder());
    SessionConfig config;
    config.user = UserMode::Robot;
    config.recordDrawing = true;
    Session session(config);
    Game& game = session.game();
    session.platform().loop.observeRepaints([&] { audit.look(game.window); });
    ASSERT_TRUE(session.playHand().ended);

    // These windows are opened directly through the game's routines, and the clicks at (100, 170)
    // and (200, 170) go to picResult.
    게임_총통폼셋팅(game, kComputer, 3);
    게임_흔듬확인폼셋팅(game, kComputer, 8);
    생성_특별결과창(game, kUser, "C");
    picResult_MouseDown(game, MouseButton::Left, 100, 170);
    picResult_MouseDown(game, MouseButton::Left, 200, 170);
    생성_특별결과창(game, kComputer, "P");
    picResult_MouseDown(game, MouseButton::Left, 200, 170);
    // Each point is hit-tested twice, with 0 and with 1 as the last argument.
    for (const auto& [x, y] : {std::pair{430, 380}, std::pair{730, 10}}) {
        Board_HitTest(game, x, y, 0);
        Board_HitTest(game, x, y, 1);
    }
    // One look covers everything drawn by the calls above.
    audit.look(game.window);

    // The login window is a separate object, and look(GameWindow&) does not cover it, so its
    // Background is audited after each press.
    LoginWindow login(session.platform().canvases);
    frmNet_Activate(game, login);
    for (const LoginArea& area : kLoginAreas) {
        // Every area except the Login action is pressed at its top-left corner.
        if (area.action != LoginAction::Login) {
            frmNet_MouseDown(game, login, MouseButton::Left, area.left, area.top);
            audit.look(login.Background);
        }
    }

    for (const std::string& problem : audit.problems()) {
        ADD_FAILURE() << problem;
    }
    expectSeen(audit,
               {"pop_Window_Chong.gif", "pop_Window_WaveOK.gif", "datResult.jpg", "btn_Item.gif",
                "btn_GameMenu_Min.gif", "pop_Window_Login.gif", "btn_WaitMenu_Exit.gif",
                "btn_LoginMember.gif", "btn_LoginLoss.gif", "btn_LoginHome.gif"});
}

// The first three calls must raise no problem. A copy shifted to x 95 of num_state.gif, an unknown
// file and a 200 x 133 copy of eft_GO1.gif then add one problem each, which makes three.
TEST(DrawnPictures, AuditCatchesAMissingFileAndACopyPastItsEdge) {
    PictureAudit audit(PackFolder());
    audit.copied("num_state.gif", {90, 0, 10, 14});
    audit.copied("img_Avatas.gif", {0, 240, 100, 120});
    audit.shown("임리_화투#60");
    EXPECT_TRUE(audit.problems().empty());
    audit.copied("num_state.gif", {95, 0, 10, 14});
    audit.shown("no_such_picture.gif");
    audit.copied("eft_GO1.gif", {0, 0, 200, 133});
    EXPECT_EQ(audit.problems().size(), 3u);
}

}  // namespace
}  // namespace matgo::test
