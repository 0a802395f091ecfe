#include "engine/game_window.h"

#include <string>

namespace matgo {

namespace {

// The last five seconds of a user's turn count down just above the right end of his hand, clear
// of the floor cards, the status digits and the hand itself.
constexpr Rect kTimeOutPlace{520, 398, 40, 52};
// The card speed shows on the felt between the floor and the user's captured cards.
constexpr Rect kSpeedLabelPlace{140, 432, 130, 16};
// The message label names the player and the time on a captured board: a line of its own between
// the computer's piles and the floor, inside the captured 800 x 600.
constexpr Rect kMessageLabelPlace{96, 152, 480, 16};

void placePanel(PictureControl& panel, const char* name, Rect at, CanvasFactory& canvases) {
    panel.Name = name;
    panel.move(at.left, at.top, at.width, at.height);
    panel.Visible = false;
    panel.canvas = canvases.makeCanvas(panel.Name, at.width, at.height);
}

void nameArray(auto& controls, const std::string& name) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i].Name = name + "(" + std::to_string(i) + ")";
        controls[i].Visible = false;
    }
}

// Mission met, mission failed and the contest link: one place on the result picture, since at
// most one of them shows.
void placeResultBadges(std::array<PictureControl, 3>& badges, const PictureControl& result) {
    constexpr std::array<const char*, 3> kPictures{"datMS.gif", "datMF.gif", "datMN.gif"};
    for (std::size_t i = 0; i < badges.size(); ++i) {
        badges[i].Picture = kPictures[i];
        badges[i].move(result.Left + kMissionBadgeAt.left, result.Top + kMissionBadgeAt.top,
                       kMissionBadgeAt.width, kMissionBadgeAt.height);
    }
}

}  // namespace

GameWindow::GameWindow(EventLoop& loop, CanvasFactory& canvases)
    : tmrMix(loop, "tmrMix"),
      겜차례타이머(loop, "겜차례타이머"),
      겜폭탄타이머(loop, "겜폭탄타이머"),
      타머_파워바(loop, "타머_파워바"),
      tmrGostop(loop, "tmrGostop"),
      tmrGuja(loop, "tmrGuja"),
      tmrSelect(loop, "tmrSelect"),
      tmrWave(loop, "tmrWave"),
      tmrHuu(loop, "tmrHuu") {
    픽쳐_게임판.Name = "픽쳐_게임판";
    픽쳐_게임판.Picture = "img_groom.jpg";
    픽쳐_게임판.move(0, 0, kBoardWidth, kBoardHeight);
    픽쳐_게임판.canvas = canvases.makeCanvas(픽쳐_게임판.Name, kBoardWidth, kBoardHeight);

    nameArray(카드, "카드");
    for (PictureControl& image : 카드) {
        image.Width = kCardWidth;
        image.Height = kCardHeight;
    }
    nameArray(imgResult, "imgResult");
    nameArray(폭탄패, "폭탄패");
    nameArray(폭탄패1, "폭탄패1");

    placePanel(픽쳐_미션수행, "픽쳐_미션수행", {588, 162, 210, 115}, canvases);
    픽쳐_미션수행.Visible = true;
    픽쳐_미션수행.Tag = "N";
    placePanel(picGostop, "picGostop", {189, 228, 223, 148}, canvases);
    picGostop.Picture = "pop_Window_GoStop.gif";
    placePanel(picGuja, "picGuja", {189, 228, 223, 148}, canvases);
    picGuja.Picture = "pop_Window_GukJin.gif";
    placePanel(picWave, "picWave", {189, 228, 223, 148}, canvases);
    picWave.Picture = "pop_Window_Wave.gif";
    placePanel(picCommon, "picCommon", {189, 228, 223, 148}, canvases);
    placePanel(picSelect, "picSelect", {208, 237, 163, 126}, canvases);
    picSelect.Picture = "pop_Window_Select.gif";
    placePanel(picResult, "picResult", {40, 206, 506, 208}, canvases);
    placeResultBadges(imgResult, picResult);
    pic_adWeb.Name = "pic_adWeb";
    pic_adWeb.move(801, 478, 197, 120);
    pic_rankWeb.Name = "pic_rankWeb";
    pic_rankWeb.move(801, 28, 197, 450);
    picWeB.Name = "picWeB";
    picWeB.move(306, 2, 198, 204);
    picWeB.Visible = false;
    placePanel(픽쳐_파워바, "픽쳐_파워바", {0, 0, 64, 14}, canvases);
    placePanel(컨톨_효과, "컨톨_효과", {192, 233, 200, 132}, canvases);
    임지_타임아웃.Name = "임지_타임아웃";
    임지_타임아웃.move(kTimeOutPlace.left, kTimeOutPlace.top, kTimeOutPlace.width,
                       kTimeOutPlace.height);
    임지_타임아웃.Visible = false;
    픽쳐_아바타.Name = "픽쳐_아바타";
    픽쳐_아바타.Visible = false;

    nameArray(lblPinum, "lblPinum");
    for (Label& label : lblPinum) {
        label.Caption = "0";
    }
    lblMessage.Name = "lblMessage";
    lblMessage.move(kMessageLabelPlace);
    lblMessage.ForeColor = 0xFFFF;
    lblMessage.FontBold = true;
    lblMessage.Visible = false;
    라벨_패속도.Name = "라벨_패속도";
    라벨_패속도.move(kSpeedLabelPlace);
    라벨_패속도.FontBold = true;
    라벨_패속도.Visible = false;
    쉐입_차례표시.Name = "쉐입_차례표시";
    쉐입_차례표시.Visible = false;
    쉐입_차례표시.BorderColor = 0xFFFF;

    tmrMix.setInterval(200);
    겜차례타이머.setInterval(1000);
    겜폭탄타이머.setInterval(60);
    타머_파워바.setInterval(30);
    tmrGostop.setInterval(1000);
    tmrGuja.setInterval(1000);
    tmrSelect.setInterval(1000);
    tmrWave.setInterval(1000);
    tmrHuu.setInterval(6000);
}

}  // namespace matgo
