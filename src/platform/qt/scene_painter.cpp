/*
 * Paints the game window's scene through a QPainter. The picture controls are painted first, in
 * the scene's order and only where they meet the area. The window's 쉐입_차례표시 shape and its lblPinum
 * labels, lblMessage and 라벨_패속도 are drawn after them, so they are always on top. Pictures come
 * from the PictureCache, and a control's canvas layer is drawn over its picture.
 */
#include "platform/qt/scene_painter.h"

#include <QPainter>
#include <QPen>

#include "platform/qt/game_fonts.h"
#include "platform/qt/game_window_scene.h"
#include "platform/qt/picture_cache.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_colour.h"
#include "platform/qt/scene_snapshot.h"

namespace matgo {

namespace {

constexpr int kShapeBorder = 2;

}  // namespace

ScenePainter::ScenePainter(const GameWindowScene& scene, PictureCache& pictures)
    : scene_(scene), pictures_(pictures) {}

void ScenePainter::paint(QPainter& painter, const QRect& area) const {
    // Hidden controls, and controls outside the area, are skipped; shapes and labels are drawn
    // whatever the area.
    for (const SceneControl& entry : scene_.inPaintOrder()) {
        const PictureControl& control = *entry.control;
        if (control.Visible && scene_.bounds(control).intersects(area)) {
            paintPicture(painter, control);
        }
    }
    const GameWindow& window = scene_.window();
    paintShape(painter, window.쉐입_차례표시);
    for (const Label& label : window.lblPinum) {
        paintLabel(painter, label);
    }
    paintLabel(painter, window.lblMessage);
    paintLabel(painter, window.라벨_패속도);
}

// A picture box shows its picture at its natural size under the canvas layer; an image control
// without a canvas stretches its picture over its rectangle.
void ScenePainter::paintPicture(QPainter& painter, const PictureControl& control) const {
    const QRect bounds = scene_.bounds(control);
    const auto* canvas = dynamic_cast<const QtCanvas*>(control.canvas.get());
    painter.save();
    // IntersectClip keeps any clip the caller set and adds the control's bounds, so an oversized
    // picture cannot spill onto its neighbours.
    painter.setClipRect(bounds, Qt::IntersectClip);
    if (!control.Picture.empty()) {
        const QImage& picture = canvas != nullptr
                                    ? pictures_.picture(control.Picture)
                                    : pictures_.stretched(control.Picture, bounds.size());
        if (picture.isNull()) {
            // A picture that could not be loaded is drawn as the cache's missing-picture mark over
            // the bounds.
            pictures_.drawMissing(painter, bounds, control.Picture);
        } else {
            painter.drawImage(bounds.topLeft(), picture);
        }
    }
    if (canvas != nullptr) {
        // The canvas is drawn after the picture, so what it holds covers the picture.
        painter.drawImage(bounds.topLeft(), canvas->image());
    }
    // Restoring removes this control's clip before the next control is painted.
    painter.restore();
}

void ScenePainter::paintShape(QPainter& painter, const Shape& shape) {
    // A zero or negative size draws nothing.
    if (!shape.Visible || shape.Width <= 0 || shape.Height <= 0) {
        return;
    }
    painter.save();
    QPen pen(toQColor(shape.BorderColor));
    pen.setWidth(kShapeBorder);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the outline, so moving it in by half the width keeps the border inside
    // the shape: 100 by 40 at (10,10) is drawn as 98 by 38 at (11,11).
    const int inset = kShapeBorder / 2;
    painter.drawRect(QRect(shape.Left, shape.Top, shape.Width, shape.Height)
                         .adjusted(inset, inset, -inset, -inset));
    painter.restore();
}

void ScenePainter::paintLabel(QPainter& painter, const Label& label) {
    if (!label.Visible || label.Caption.empty()) {
        return;
    }
    painter.save();
    painter.setFont(GameFonts::at(label.FontSize, label.FontBold));
    painter.setPen(toQColor(label.ForeColor));
    // The caption is drawn on one line from the top left of LabelBounds, without wrapping.
    painter.drawText(LabelBounds(label), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(label.Caption));
    painter.restore();
}

}  // namespace matgo
