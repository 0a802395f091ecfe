// Where the game window and the news window go on the screen. Places and rectangles are in the
// screen's pixels and take in the windows' frames.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>
#include <string_view>

namespace matgo {

// The game window's place: where it was last, moved in as far as needed to lie whole on the screen
// it is mostly on (its top-left corner stays on the screen when the window is the larger); the
// middle of the primary screen when no place is kept or the kept one is on no screen any more.
// The screens are their free areas (without panels and task bars).
QPoint GameWindow_Place(std::optional<QPoint> kept, QSize window, const QList<QRect>& screens,
                        QRect primary);

// The kept place as the settings hold it, "x,y"; nothing for any other text.
std::optional<QPoint> WindowPlace_Read(std::string_view text);
std::string WindowPlace_Text(QPoint place);

// The news window's place: beside the game window, on its right or else on its left, when the
// screen has room for it there. Where it has none, of those two places moved onto the screen, at
// the game window's top or at the top of its free part, the one that covers the least of the game
// window outside its free part (the part that holds no control); the first of equals. Always on
// the screen.
QPoint TodayWindow_Place(QRect game, QSize today, QRect screen, QRect free);

}  // namespace matgo
