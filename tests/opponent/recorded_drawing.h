// Reading back what the game drew on a picture control's recording canvas.
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/headless/recording_canvas.h"

namespace matgo {

inline RecordingCanvas& recorded(PictureControl& control) {
    return static_cast<RecordingCanvas&>(*control.canvas);
}

// The picture copies recorded on the control, in order.
inline std::vector<CanvasOperation> pictureCopies(PictureControl& control) {
    std::vector<CanvasOperation> copies;
    for (const CanvasOperation& op : recorded(control).operations()) {
        if (op.kind == CanvasOperation::Kind::Picture) {
            copies.push_back(op);
        }
    }
    return copies;
}

// The texts recorded on the control, in order.
inline std::vector<CanvasOperation> texts(PictureControl& control) {
    std::vector<CanvasOperation> found;
    for (const CanvasOperation& op : recorded(control).operations()) {
        if (op.kind == CanvasOperation::Kind::Text) {
            found.push_back(op);
        }
    }
    return found;
}

// A copy of the board's own background into the same rectangle: the area is erased.
inline bool isErase(const CanvasOperation& op, Rect area) {
    return op.kind == CanvasOperation::Kind::Picture && op.picture == "img_groom.jpg" &&
           op.source == area && op.destination == area;
}

}  // namespace matgo
