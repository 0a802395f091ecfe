// The two-frame buttons painted on the decision panels and the result picture, and the places
// of the two-card choice's cards: each is written once, for the drawing and the hit test alike.
#pragma once

#include <string_view>

#include "engine/game.h"

namespace matgo {

// A two-frame button painted on a panel: the normal frame at source x 0, the pressed one at
// source x = width. A press counts from its left and top edges to left + width and top + height,
// both included.
struct PanelButton {
    std::string_view picture;
    int left;
    int top;
    int width;
    int height;

    Rect at() const { return {left, top, width, height}; }
    bool hit(int x, int y) const {
        return x >= left && x <= left + width && y >= top && y <= top + height;
    }
};

constexpr PanelButton kGoButton{"btn_GoStopMenu_Go.gif", 12, 40, 94, 59};
constexpr PanelButton kStopButton{"btn_GoStopMenu_Stop.gif", 114, 40, 94, 59};
constexpr PanelButton kYesButton{"btn_GukJin_Yes.gif", 28, 96, 75, 34};
constexpr PanelButton kNoButton{"btn_GukJin_No.gif", 123, 96, 75, 34};
constexpr PanelButton kCaptureButton{"btn_CaptureOK.gif", 94, 164, 99, 40};
constexpr PanelButton kResultOkButton{"btn_ResultOK.gif", 198, 164, 99, 40};
// The two offered cards of the choice panel.
constexpr PanelButton kChoiceCardA{"", 32, 16, kCardWidth, kCardHeight};
constexpr PanelButton kChoiceCardB{"", 93, 16, kCardWidth, kCardHeight};

// Draws the button up or pressed and refreshes the panel.
void drawButton(PictureControl& panel, const PanelButton& button, bool pressed);

}  // namespace matgo
