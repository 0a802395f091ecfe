#include "platform/qt/qt_screen_grab.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstddef>

namespace matgo {

namespace {

RgbImage toRgbImage(const QImage& image) {
    RgbImage result{image.width(), image.height(), {}};
    const auto rowBytes = static_cast<std::size_t>(image.width()) * RgbImage::kBytesPerPixel;
    result.pixels.resize(rowBytes * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        std::copy(row, row + rowBytes,
                  result.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes) * y);
    }
    return result;
}

}  // namespace

std::optional<RgbImage> QtScreenGrab::grabBoard(Rect area) {
    const QRect wanted(area.left, area.top, area.width, area.height);
    if (board_.isNull() || wanted.isEmpty()) {
        return std::nullopt;
    }
    // Only the board's own pixels are grabbed; the rest of the area stays black.
    const QRect onBoard = wanted.intersected(board_->rect());
    QImage image(wanted.size(), QImage::Format_RGB888);
    image.fill(Qt::black);
    if (!onBoard.isEmpty()) {
        const QPixmap grabbed = board_->grab(onBoard);
        if (grabbed.isNull()) {
            return std::nullopt;
        }
        // On a high-density screen the pixmap has more pixels than the area; the capture keeps
        // the area's own size.
        QImage drawn = grabbed.toImage();
        drawn.setDevicePixelRatio(1.0);
        if (drawn.size() != onBoard.size()) {
            drawn = drawn.scaled(onBoard.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        QPainter(&image).drawImage(onBoard.topLeft() - wanted.topLeft(), drawn);
    }
    return toRgbImage(image);
}

}  // namespace matgo
