/*
 * Computes window places as pure functions of rectangles: candidate corners are pushed onto a
 * screen by moveOnto and compared by the area they overlap.
 */
#include "platform/qt/window_placement.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>

namespace matgo {

namespace {

// The window's edge moved in as far as needed to lie on [low, high); a window longer than that
// keeps its start on it.
int moveInto(int start, int length, int low, int high) {
    // Example on [0, 1000): start 900, length 300 gives 700; length 1200 gives min(900, -200) =
    // -200, raised to 0.
    return std::max(low, std::min(start, high - length));
}

QPoint moveOnto(QRect window, QRect screen) {
    // QRect's right and bottom are the last pixel inside, hence the + 1 for the end bound.
    return {moveInto(window.left(), window.width(), screen.left(), screen.right() + 1),
            moveInto(window.top(), window.height(), screen.top(), screen.bottom() + 1)};
}

qint64 area(QRect rect) {
    return rect.isEmpty() ? 0 : qint64{rect.width()} * rect.height();
}

}  // namespace

QPoint GameWindow_Place(std::optional<QPoint> kept, QSize window, const QList<QRect>& screens,
                        QRect primary) {
    if (kept) {
        const QRect there(*kept, window);
        const QRect* best = nullptr;
        for (const QRect& screen : screens) {
            // The screen with the largest overlap wins, the first among equals; a kept place
            // overlapping no screen leaves best null.
            if (area(there.intersected(screen)) > (best ? area(there.intersected(*best)) : 0)) {
                best = &screen;
            }
        }
        if (best != nullptr) {
            return moveOnto(there, *best);
        }
    }
    QRect middle(QPoint(), window);
    middle.moveCenter(primary.center());
    return moveOnto(middle, primary);
}

std::optional<QPoint> WindowPlace_Read(std::string_view text) {
    const QStringList parts =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(u',');
    if (parts.size() != 2) {
        return std::nullopt;
    }
    bool xRead = false;
    bool yRead = false;
    const int x = parts[0].toInt(&xRead);
    const int y = parts[1].toInt(&yRead);
    // The trimmed checks reject spaces around either number, so "10, 20" reads as nothing while
    // "10,20" reads as (10, 20).
    if (!xRead || !yRead || parts[0].trimmed() != parts[0] || parts[1].trimmed() != parts[1]) {
        return std::nullopt;
    }
    return QPoint(x, y);
}

std::string WindowPlace_Text(QPoint place) {
    return std::to_string(place.x()) + "," + std::to_string(place.y());
}

QPoint TodayWindow_Place(QRect game, QSize today, QRect screen, QRect free) {
    const int right = game.right() + 1;
    const int left = game.left() - today.width();
    const std::array<QPoint, 4> places{
        {{right, game.top()}, {left, game.top()}, {right, free.top()}, {left, free.top()}}};
    const auto covered = [&](QPoint at) {
        const QRect window = QRect(at, today).intersected(game);
        return area(window) - area(window.intersected(free));
    };
    QPoint best = moveOnto(QRect(places.front(), today), screen);
    for (const QPoint& place : places) {
        const QPoint at = moveOnto(QRect(place, today), screen);
        // Strictly less keeps the earlier candidate on ties; a place beside the game window covers
        // none of it and so beats any overlapping one.
        if (covered(at) < covered(best)) {
            best = at;
        }
    }
    return best;
}

}  // namespace matgo
