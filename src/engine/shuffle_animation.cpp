#include "engine/shuffle_animation.h"

#include "media/play_sound.h"

namespace matgo {

namespace {

// The shuffle sprite of "mix.jpg": two 136 x 135 frames side by side, drawn centred over the
// stock so that the deck seems to be shuffled where it is then laid.
constexpr Rect kMixFrame{0, 0, 136, 135};
constexpr int kMixSecondFrameLeft = 135;
constexpr Point kMixSpriteAt{208, 215};
constexpr int kMixFrames = 7;

}  // namespace

void tmrMix_Timer(Game& game) {
    GameWindow& window = game.window;
    // The sprite is only ever seen: a game nobody watches keeps the frames' count and sounds only.
    Canvas* board = game.Presenting ? window.픽쳐_게임판.canvas.get() : nullptr;
    window.MixTicks += 1;
    if (window.MixTicks < kMixFrames) {
        if (window.tmrMix.Tag == "T") {
            window.tmrMix.Tag = "N";
            window.MixTicks = 0;
            window.MixPhase = 0;
        } else {
            window.MixPhase = window.MixPhase >= 1 ? 0 : window.MixPhase + 1;
        }
        Rect source = kMixFrame;
        if (window.MixPhase == 1) {
            source.left = kMixSecondFrameLeft;
            소리_재생하기(game, "CHAK");
        }
        if (board != nullptr) {
            board->drawPicture("mix.jpg", source,
                               {kMixSpriteAt.x, kMixSpriteAt.y, kMixFrame.width, kMixFrame.height});
        }
        return;
    }
    window.tmrMix.setEnabled(false);
    window.MixTicks = 0;
    window.MixPhase = 0;
    if (board != nullptr) {
        // The sprite was never part of the board: the background comes back where it was drawn.
        const Rect sprite{kMixSpriteAt.x, kMixSpriteAt.y, kMixFrame.width, kMixFrame.height};
        board->drawPicture("img_groom.jpg", sprite, sprite);
        board->refresh();
    }
}

}  // namespace matgo
