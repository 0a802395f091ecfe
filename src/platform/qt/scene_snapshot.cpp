/*
 * Records how each picture control, label and shape looks, in a fixed order, and pairs two such
 * records entry by entry to find the area to repaint.
 */
#include "platform/qt/scene_snapshot.h"

#include <QFontMetrics>

#include "platform/qt/game_fonts.h"
#include "platform/qt/game_window_scene.h"
#include "platform/qt/qt_canvas.h"

namespace matgo {

namespace {

// The canvas pointer and, for a Qt canvas, its revision take part in the comparison, so drawing on
// the canvas or swapping it marks the control changed; any other canvas keeps revision 0.
PictureLook lookOf(const GameWindowScene& scene, const PictureControl& control) {
    PictureLook look{scene.bounds(control), control.Visible,      control.Picture,
                     control.ZOrder,        control.canvas.get(), 0};
    if (const auto* canvas = dynamic_cast<const QtCanvas*>(control.canvas.get())) {
        look.revision = canvas->revision();
    }
    return look;
}

TextLook lookOf(const Label& label) {
    return {LabelBounds(label), label.Visible, label.Caption, label.ForeColor, 0,
            label.FontSize,     label.FontBold};
}

TextLook lookOf(const Shape& shape) {
    return {QRect(shape.Left, shape.Top, shape.Width, shape.Height),
            shape.Visible,
            {},
            shape.BorderColor,
            shape.FillColor,
            0,
            false};
}

template <typename Look>
void addChanges(QRegion& region, const std::vector<Look>& before, const std::vector<Look>& after) {
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i] == after[i]) {
            continue;
        }
        if (before[i].visible) {
            // A changed pair adds where the control was if it showed then and where it is if it
            // shows now, so a moved control repaints both places.
            region += before[i].rect;
        }
        if (after[i].visible) {
            region += after[i].rect;
        }
    }
}

}  // namespace

QRect LabelBounds(const Label& label) {
    if (label.Width > 0 && label.Height > 0) {
        return {label.Left, label.Top, label.Width, label.Height};
    }
    const QFontMetrics metrics(GameFonts::at(label.FontSize, label.FontBold));
    const QString caption = QString::fromStdString(label.Caption);
    // Without its own size, the label measures its caption in its font; for example a caption 40
    // pixels wide in a 15-pixel-high font gives a 42 by 15 rectangle.
    return {label.Left, label.Top, metrics.horizontalAdvance(caption) + 2, metrics.height()};
}

SceneSnapshot SceneSnapshot::take(const GameWindowScene& scene) {
    SceneSnapshot snapshot;
    for (const SceneControl& entry : scene.controls()) {
        snapshot.pictures_.push_back(lookOf(scene, *entry.control));
    }
    const GameWindow& window = scene.window();
    for (const Label& label : window.lblPinum) {
        snapshot.texts_.push_back(lookOf(label));
    }
    snapshot.texts_.push_back(lookOf(window.lblMessage));
    snapshot.texts_.push_back(lookOf(window.라벨_패속도));
    snapshot.texts_.push_back(lookOf(window.쉐입_차례표시));
    return snapshot;
}

QRegion SceneSnapshot::changesTo(const SceneSnapshot& later) const {
    QRegion region;
    addChanges(region, pictures_, later.pictures_);
    addChanges(region, texts_, later.texts_);
    return region;
}

}  // namespace matgo
