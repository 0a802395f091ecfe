// The controls of the small dialog windows as plain data: text boxes, option buttons, command
// buttons, frames, sliders and web panels. The game logic sets their properties; a backend shows
// them and hands the user's typing, choices and clicks back.
#pragma once

#include <string>

#include "platform/colour.h"

namespace matgo {

struct TextBox {
    std::string Text;
    Colour BackColor = 0xFFFFFF;
    bool HasFocus = false;
};

// One of a group of option buttons: choosing one clears the others of its group.
struct OptionButton {
    std::string Caption;
    bool Value = false;
    bool Enabled = true;
};

struct CommandButton {
    std::string Caption;
    bool Enabled = true;
};

// A captioned frame around a group of controls.
struct Frame {
    std::string Caption;
};

// A horizontal slider; the backend writes the user's `Value` back, within Min..Max.
struct Slider {
    int Min = 0;
    int Max = 10;
    int SmallChange = 1;
    int LargeChange = 5;
    int Value = 0;
};

// An embedded browser showing one page; `DocumentComplete` is set by the backend once the page
// has loaded. A refresh of the same address counts `Reloads` up: the backend loads the page again
// whenever the address or the count changes.
struct WebPanel {
    std::string Address;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Visible = true;
    bool DocumentComplete = false;
    int Reloads = 0;
};

}  // namespace matgo
