// Controls of a window as plain data. The game logic reads and writes their properties (a card
// image's picture and tag, a panel's visibility, a label's caption); a backend shows them. Only
// the properties that the game uses are here.
#pragma once

#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/colour.h"

namespace matgo {

// An image or picture-box control. `Picture` names the picture it shows (see Canvas); a picture
// box the game draws on also has a canvas.
struct PictureControl {
    std::string Name;
    std::string Picture;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;
    std::string Tag;
    // Stacking order within the window: larger is in front.
    int ZOrder = 0;
    std::unique_ptr<Canvas> canvas;

    void move(int left, int top) {
        Left = left;
        Top = top;
    }
    void move(int left, int top, int width, int height) {
        move(left, top);
        Width = width;
        Height = height;
    }
};

struct Label {
    std::string Name;
    std::string Caption;
    Colour ForeColor = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;
    int FontSize = 9;
    bool FontBold = false;
    std::string Tag;

    void move(Rect place) {
        Left = place.left;
        Top = place.top;
        Width = place.width;
        Height = place.height;
    }
};

struct Shape {
    std::string Name;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;
    Colour FillColor = 0;
    Colour BorderColor = 0;
    std::string Tag;
};

// Hands out stacking positions: the control brought to the front last is in front of all others.
class ZOrderCounter {
  public:
    void bringToFront(PictureControl& control) { control.ZOrder = ++top_; }

  private:
    int top_ = 0;
};

}  // namespace matgo
