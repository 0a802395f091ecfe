#include "engine/game_window.h"

#include <string>

namespace matgo {

namespace {

constexpr int kCardWidth = 36;
constexpr int kCardHeight = 55;

}  // namespace

GameWindow::GameWindow(EventLoop& loop, CanvasFactory& canvases) : tmrMix(loop, "tmrMix") {
    픽쳐_게임판.Name = "픽쳐_게임판";
    픽쳐_게임판.move(0, 0, kBoardWidth, kBoardHeight);
    픽쳐_게임판.canvas = canvases.makeCanvas(픽쳐_게임판.Name, kBoardWidth, kBoardHeight);

    for (int card = 0; card < kCardTableSize; ++card) {
        PictureControl& image = 카드[static_cast<std::size_t>(card)];
        image.Name = "카드(" + std::to_string(card) + ")";
        image.Width = kCardWidth;
        image.Height = kCardHeight;
        image.Visible = false;
    }

    픽쳐_미션수행.Name = "픽쳐_미션수행";
    픽쳐_미션수행.move(588, 162, 210, 115);
    픽쳐_미션수행.Tag = "N";
    픽쳐_미션수행.canvas = canvases.makeCanvas(픽쳐_미션수행.Name, 210, 115);

    쉐입_차례표시.Name = "쉐입_차례표시";
    채팅출력창 = ChatBox{};
}

}  // namespace matgo
