/*
 * Snapshots each Qt-backed canvas among the scene's controls into kept_; putBack() paints those
 * snapshots back onto the same canvases.
 */
#include "canvas_look.h"

#include "platform/qt/game_window_scene.h"
#include "platform/qt/qt_canvas.h"

namespace matgo {

void CanvasLook::keep() {
    kept_.clear();
    for (const SceneControl& entry : scene_.controls()) {
        // Controls whose canvas is not a QtCanvas are skipped and never restored.
        if (auto* canvas = dynamic_cast<QtCanvas*>(entry.control->canvas.get())) {
            kept_.push_back({canvas, canvas->image()});
        }
    }
}

void CanvasLook::putBack() {
    for (const Kept& kept : kept_) {
        kept.canvas->restore(kept.image);
    }
}

}  // namespace matgo
