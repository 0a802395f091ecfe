/*
 * Holds the fixed opponent roster and the picture names. When ImageFiles_Fill runs, it turns each
 * name into a full path in the images folder beside the program.
 */
#include "shell/static_tables.h"

#include <string_view>

#include "shell/paths.h"

namespace matgo {

namespace {

// The position here is the index into game.ImageFiles, since both arrays have kImageFileCount
// entries. For example, kLoadingImage 24 selects "img_load.jpg".
constexpr std::array<std::string_view, kImageFileCount> kImageNames{
    "btn_GameMenu_Exit2.gif",
    "btn_GameMenu_Min.gif",
    "btn_GameStart.gif",
    "btn_GoStopMenu_Go.gif",
    "btn_GoStopMenu_Stop.gif",
    "btn_GukJin_No.gif",
    "btn_GukJin_Yes.gif",
    "btn_LoginHome.gif",
    "btn_LoginLoss.gif",
    "btn_LoginMember.gif",
    "btn_LoginOK.gif",
    "btn_ResultOK.gif",
    "btn_WaitMenu_Exit.gif",
    "btn_GameMenu_Option.gif",
    "btn_Item.gif",
    "btn_CaptureOK.gif",
    "img_Avatas.gif",
    "img_groom.jpg",
    "img_Mission.gif",
    "img_Sun.gif",
    "whatoo.gif",
    "img_prem.gif",
    "img_preg.gif",
    "img_rank.gif",
    "img_load.jpg",
    "datMS.gif",
    "datMF.gif",
    "datMN.gif",
    "mix.jpg",
    "num_current.gif",
    "num_state.gif",
    "num_Mission_BeSu.gif",
    "pop_Window_Chong.gif",
    "pop_Window_GoStop.gif",
    "pop_Window_GukJin.gif",
    "pop_Window_Login.gif",
    "datDraw.jpg",
    "datResult.jpg",
    "pop_Window_Select.gif",
    "pop_Window_Wave.gif",
    "pop_Window_WaveOK.gif",
};

}  // namespace

void OpponentRoster_Fill(Game& game) {
    game.OpponentRoster = {{
        {"벨모라가게쥔장", "M"},
        {"진한벨모라양", "F"},
        {"검사품벨모라군", "M"},
        {"고급박스양", "F"},
        {"정직달임군", "M"},
    }};
}

void ImageFiles_Fill(Game& game) {
    for (std::size_t i = 0; i < kImageNames.size(); ++i) {
        // Path_ImageFile only joins text, so a missing picture still gets its path here.
        game.ImageFiles[i] = Path_ImageFile(game.platform.files, kImageNames[i]);
    }
}

}  // namespace matgo
