/*
 * Draws the game's pictures, text and boxes onto a premultiplied ARGB layer that has the screen's
 * pixel ratio, in the game's coordinates. Every drawing call, clear and restore raises revision_,
 * which views compare with the revision they last painted. refresh raises it too and calls the
 * shared listener so those views check.
 */
#include "platform/qt/qt_canvas.h"

#include <QPainter>
#include <QRect>
#include <QtMath>
#include <utility>

#include "platform/qt/game_fonts.h"
#include "platform/qt/picture_cache.h"
#include "platform/qt/qt_colour.h"

namespace matgo {

namespace {

QRect toQRect(Rect rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

}  // namespace

QtCanvas::QtCanvas(PictureCache& pictures, std::shared_ptr<const CanvasListener> listener,
                   int width, int height, qreal scale)
    : pictures_(pictures),
      listener_(std::move(listener)),
      image_(qCeil(qMax(1, width) * scale), qCeil(qMax(1, height) * scale),
             QImage::Format_ARGB32_Premultiplied) {
    // With the ratio set, painters on the layer take the game's coordinates and draw at screen
    // resolution.
    image_.setDevicePixelRatio(scale);
    image_.fill(Qt::transparent);
}

void QtCanvas::restore(const QImage& image) {
    image_ = image;
    ++revision_;
}

void QtCanvas::clear() {
    image_.fill(Qt::transparent);
    ++revision_;
}

void QtCanvas::drawPicture(std::string_view picture, Rect source, Rect destination,
                           std::optional<Colour> transparent) {
    const QImage& image =
        transparent ? pictures_.keyed(picture, *transparent) : pictures_.picture(picture);
    QPainter painter(&image_);
    if (image.isNull()) {
        pictures_.drawMissing(painter, toQRect(destination), picture);
    } else if (source.width == destination.width && source.height == destination.height) {
        painter.drawImage(QPoint(destination.left, destination.top), image, toQRect(source));
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(toQRect(destination), image, toQRect(source));
    }
    ++revision_;
}

void QtCanvas::drawText(std::string_view text, Point at, const TextStyle& style) {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(GameFonts::at(style.size, style.bold));
    painter.setPen(toQColor(style.colour));
    // at.y is the top of the text, but drawText takes a baseline, so the font's ascent moves it
    // down.
    const int ascent = painter.fontMetrics().ascent();
    painter.drawText(QPoint(at.x, at.y + ascent),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    ++revision_;
}

void QtCanvas::drawBox(Rect box, Colour colour, bool filled) {
    // Empty boxes draw nothing and leave the revision unchanged.
    if (box.width <= 0 || box.height <= 0) {
        return;
    }
    QPainter painter(&image_);
    if (filled) {
        painter.fillRect(toQRect(box), toQColor(colour));
    } else {
        painter.setPen(toQColor(colour));
        // An outlined rectangle covers one pixel more than its width and height, so one is taken
        // off to keep the outline inside the box.
        painter.drawRect(box.left, box.top, box.width - 1, box.height - 1);
    }
    ++revision_;
}

void QtCanvas::refresh() {
    ++revision_;
    if (listener_ && listener_->refreshed) {
        listener_->refreshed();
    }
}

}  // namespace matgo
