// The login window as data: its background, the two text boxes (game name and password), the
// banner panel with its embedded page, and the clickable areas painted on the background with
// the button picture each one flashes when pressed.
#pragma once

#include <array>
#include <string_view>

#include "platform/canvas.h"
#include "platform/colour.h"
#include "platform/controls.h"
#include "platform/form_controls.h"

namespace matgo {

constexpr int kLoginWidth = 350;
constexpr int kLoginHeight = 354;
constexpr int kLoginBackgroundImage = 35;
constexpr int kNameBox = 0;
constexpr int kPasswordBox = 1;
constexpr Colour kFocusedBoxColour = Rgb(218, 235, 235);
constexpr Colour kBoxColour = kWhite;

enum class LoginAction { Close, SignUp, LostInformation, Home, Login };

// An area of the background (bounds inclusive) and the button picture drawn over it: the left
// half of the picture shows the button at rest, the right half pressed.
struct LoginArea {
    int left;
    int right;
    int top;
    int bottom;
    int image;  // index in the picture-file table
    Rect button;
    LoginAction action;
};

// Tested in this order.
constexpr std::array<LoginArea, 5> kLoginAreas{{
    {302, 342, 4, 28, 12, {302, 4, 40, 24}, LoginAction::Close},
    {28, 123, 265, 314, 9, {28, 265, 95, 49}, LoginAction::SignUp},
    {129, 224, 265, 314, 8, {129, 265, 95, 49}, LoginAction::LostInformation},
    {230, 325, 265, 314, 7, {230, 265, 95, 49}, LoginAction::Home},
    {236, 293, 196, 245, 10, {236, 196, 57, 49}, LoginAction::Login},
}};

struct LoginWindow {
    explicit LoginWindow(CanvasFactory& canvases);

    bool Loaded = true;
    PictureControl Background;  // the window's surface, with the button pictures drawn on it
    std::array<TextBox, 2> 박스_로그인;
    PictureControl picLogin;  // the banner area, shown once its page has loaded
    WebPanel webLogin;
};

}  // namespace matgo
