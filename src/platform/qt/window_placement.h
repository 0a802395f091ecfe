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
// screen has room for it there; otherwise over the board's play area, with its bottom right
// corner at most at playCorner of the game window, where the board's right-hand column (x) and
// the start and item buttons (y) begin, so that it hides none of the column's panels and
// buttons and leaves the way to the first hand open; it reaches up over the game window's top
// edge as far as needed. Always on the screen, which comes first.
QPoint TodayWindow_Place(QRect game, QSize today, QRect screen, QPoint playCorner);

}  // namespace matgo
