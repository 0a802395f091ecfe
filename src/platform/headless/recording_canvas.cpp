/*
 * Turns each drawing call into a CanvasOperation appended to the canvas's list; with recording
 * off, the draw methods return before building anything and record ignores what it gets.
 */
#include "platform/headless/recording_canvas.h"

namespace matgo {

void RecordingCanvas::record(CanvasOperation operation) {
    if (recording_) {
        operations_.push_back(std::move(operation));
    }
}

void RecordingCanvas::clear() {
    // Dropping earlier operations and then recording a default operation, whose kind is Clear,
    // leaves the list starting with the clear itself.
    operations_.clear();
    record({});
}

void RecordingCanvas::drawPicture(std::string_view picture, Rect source, Rect destination,
                                  std::optional<Colour> transparent) {
    if (!recording_) {
        return;
    }
    CanvasOperation op;
    op.kind = CanvasOperation::Kind::Picture;
    op.picture = picture;
    op.source = source;
    op.destination = destination;
    op.transparent = transparent;
    record(std::move(op));
}

void RecordingCanvas::drawText(std::string_view text, Point at, const TextStyle& style) {
    if (!recording_) {
        return;
    }
    CanvasOperation op;
    op.kind = CanvasOperation::Kind::Text;
    op.text = text;
    op.at = at;
    op.style = style;
    record(std::move(op));
}

void RecordingCanvas::drawBox(Rect box, Colour colour, bool filled) {
    if (!recording_) {
        return;
    }
    CanvasOperation op;
    op.kind = CanvasOperation::Kind::Box;
    op.destination = box;
    // The box colour travels in style.colour, and the rest of the style keeps its defaults.
    op.style.colour = colour;
    op.filled = filled;
    record(std::move(op));
}

void RecordingCanvas::refresh() {
    if (!recording_) {
        return;
    }
    CanvasOperation op;
    op.kind = CanvasOperation::Kind::Refresh;
    record(std::move(op));
}

std::unique_ptr<Canvas> RecordingCanvasFactory::makeCanvas(std::string_view, int, int) {
    // The control name and size are ignored; each canvas only takes the factory's recording
    // switch.
    return std::make_unique<RecordingCanvas>(recording_);
}

}  // namespace matgo
