/*
 * Shows a picture control: the widget takes the control's rectangle, then paints the background,
 * the control's named picture from the cache, and the canvas layer on top. It hears every refresh
 * of the factory's canvases but repaints only when its own canvas's revision differs from the one
 * paintEvent last recorded.
 */
#include "platform/qt/picture_box_view.h"

#include <QPainter>

#include "platform/controls.h"
#include "platform/qt/picture_cache.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_canvas_factory.h"

namespace matgo {

namespace {

// This is null when the control has no canvas or holds one that is not a Qt canvas. Either way, no
// layer is painted.
const QtCanvas* qtCanvasOf(const PictureControl& control) {
    return dynamic_cast<const QtCanvas*>(control.canvas.get());
}

}  // namespace

PictureBoxView::PictureBoxView(PictureControl& control, QtCanvasFactory& canvases,
                               QColor background, QWidget* parent)
    : QWidget(parent), control_(control), canvases_(canvases), background_(background) {
    canvases_.addRefreshFollower(this, [this] { canvasRefreshed(); });
    sync();
}

void PictureBoxView::sync() {
    // The control's coordinates, in the game's pixels, are used directly as widget coordinates.
    const QRect place(control_.Left, control_.Top, control_.Width, control_.Height);
    if (geometry() != place) {
        setGeometry(place);
    }
    setVisible(control_.Visible);
    // A canvas changed while the view was hidden or elsewhere is picked up here.
    canvasRefreshed();
}

// Any canvas of the game may have been refreshed: only a change of this one is painted.
void PictureBoxView::canvasRefreshed() {
    if (canvasRevision() != paintedRevision_) {
        update();
    }
}

std::uint64_t PictureBoxView::canvasRevision() const {
    const QtCanvas* canvas = qtCanvasOf(control_);
    // With no canvas the revision reads 0, the same as the starting paintedRevision_, so no
    // repaint is requested.
    return canvas != nullptr ? canvas->revision() : 0;
}

void PictureBoxView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (background_.isValid()) {
        painter.fillRect(rect(), background_);
    }
    if (!control_.Picture.empty()) {
        const QImage& picture = canvases_.pictures().picture(control_.Picture);
        if (picture.isNull()) {
            canvases_.pictures().drawMissing(painter, rect(), control_.Picture);
        } else {
            painter.drawImage(QPoint(0, 0), picture);
        }
    }
    if (const QtCanvas* canvas = qtCanvasOf(control_)) {
        // The layer carries its device pixel ratio, so it is drawn at the game's size, over the
        // picture.
        painter.drawImage(QPoint(0, 0), canvas->image());
    }
    // Recording the revision after painting lets later refreshes that changed nothing skip
    // update().
    paintedRevision_ = canvasRevision();
}

}  // namespace matgo
