/*
 * Checks every picture the game draws against the pack's files. look() reads a control's picture
 * name and the picture operations of its recording canvas, and copied() and shown() pass each one
 * to check(). check() resolves image-list names to their list file, reads each file's header
 * through a cache, and stores a problem for a missing file or a source rectangle out of bounds.
 * Each name, or name with rectangle, is checked only once, and seen_ gathers the files reached so
 * tests can ask which were drawn.
 */
#include "resources/picture_audit.h"

#include <filesystem>

#include "platform/headless/recording_canvas.h"
#include "shell/image_lists.h"

namespace matgo::test {

namespace {

// Empty or negative rectangles fail, and a rectangle may end exactly at the edge: left 90 with
// width 10 in a picture 100 wide ends at 100 and passes, while left 95 does not.
bool inside(const Rect& r, const PictureHeader& h) {
    return r.left >= 0 && r.top >= 0 && r.width > 0 && r.height > 0 &&
           r.left + r.width <= h.width && r.top + r.height <= h.height;
}

std::string describe(std::string_view picture, const Rect& r) {
    return std::string(picture) + " (" + std::to_string(r.left) + ", " + std::to_string(r.top) +
           ", " + std::to_string(r.width) + " x " + std::to_string(r.height) + ")";
}

}  // namespace

// A failed read is cached as an empty optional too, so each file is read once; a null result means
// missing or unreadable.
const PictureHeader* PictureAudit::header(const std::string& file) {
    auto it = headers_.find(file);
    if (it == headers_.end()) {
        it = headers_.emplace(file, ReadPictureHeader(folder_ + "/" + file)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void PictureAudit::check(std::string_view picture, const Rect* source) {
    // The key joins the name and the rectangle, so a copy from another part of the same picture is
    // checked again while exact repeats return here.
    const std::string key = source ? describe(picture, *source) : std::string(picture);
    if (!checked_.insert(key).second) {
        return;
    }
    if (const auto entry = ImageList_Parse(picture)) {
        const std::string file(entry->list->file);
        seen_.insert(file);
        const PictureHeader* h = header(file);
        if (h == nullptr) {
            problems_.insert("missing " + file + " for " + std::string(picture));
            return;
        }
        // Both the index and the overlay cell must lie inside the list file, and a value of 0 is
        // skipped.
        for (const int n : {entry->index, entry->overlay}) {
            if (n != 0 && !inside(entry->cell(n), *h)) {
                problems_.insert("cell outside " + file + ": " + std::string(picture));
            }
        }
        // A source rectangle for a list picture is measured against one cell's width and height,
        // not against the whole file.
        if (source && !inside(*source, PictureHeader{h->format, entry->list->cellWidth,
                                                     entry->list->cellHeight})) {
            problems_.insert("outside its cell: " + key);
        }
        return;
    }
    // A '#' in a name that did not parse as a list entry names no known list.
    if (picture.find('#') != std::string_view::npos) {
        problems_.insert("unknown image-list picture " + std::string(picture));
        return;
    }
    // Only the file-name part is kept, so a picture given with a folder is matched by its name
    // alone.
    const std::string file = std::filesystem::path(std::string(picture)).filename().string();
    seen_.insert(file);
    const PictureHeader* h = header(file);
    if (h == nullptr) {
        problems_.insert("missing " + file);
    } else if (source && !inside(*source, *h)) {
        problems_.insert("outside " + file + " (" + std::to_string(h->width) + " x " +
                         std::to_string(h->height) + "): " + key);
    }
}

void PictureAudit::copied(std::string_view picture, Rect source) {
    check(picture, &source);
}

void PictureAudit::shown(std::string_view picture) {
    check(picture, nullptr);
}

void PictureAudit::look(PictureControl& control) {
    if (!control.Picture.empty()) {
        shown(control.Picture);
    }
    auto* canvas = dynamic_cast<RecordingCanvas*>(control.canvas.get());
    if (canvas == nullptr) {
        return;
    }
    for (const CanvasOperation& op : canvas->operations()) {
        if (op.kind == CanvasOperation::Kind::Picture) {
            copied(op.picture, op.source);
        }
    }
    // Once the operations are read, the canvas is told to forget them.
    canvas->forget();
}

// Looks at the window's single controls first, then at both bomb arrays, the 카드 array and
// imgResult.
void PictureAudit::look(GameWindow& window) {
    for (PictureControl* control :
         {&window.픽쳐_게임판, &window.픽쳐_미션수행, &window.임지_타임아웃, &window.픽쳐_파워바,
          &window.컨톨_효과, &window.픽쳐_아바타, &window.picGostop, &window.picGuja,
          &window.picWave, &window.picCommon, &window.picSelect, &window.picResult}) {
        look(*control);
    }
    for (auto* array : {&window.폭탄패, &window.폭탄패1}) {
        for (PictureControl& control : *array) {
            look(control);
        }
    }
    for (PictureControl& control : window.카드) {
        look(control);
    }
    for (PictureControl& control : window.imgResult) {
        look(control);
    }
}

}  // namespace matgo::test
