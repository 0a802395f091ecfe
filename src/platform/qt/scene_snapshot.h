// What the game window showed when last looked at: every control's place, visibility, picture,
// stacking position and canvas revision, every label and shape. Comparing two snapshots gives the
// region that must be repainted, so a change shows without repainting the whole window and an
// idle window repaints nothing.
#pragma once

#include <QRect>
#include <QRegion>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/colour.h"

namespace matgo {

class GameWindowScene;
struct Label;

struct PictureLook {
    QRect rect;
    bool visible = false;
    std::string picture;
    int zOrder = 0;
    const void* canvas = nullptr;
    std::uint64_t revision = 0;
    bool operator==(const PictureLook&) const = default;
};

struct TextLook {
    QRect rect;
    bool visible = false;
    std::string caption;
    Colour colour = 0;
    Colour fill = 0;
    int size = 0;
    bool bold = false;
    bool operator==(const TextLook&) const = default;
};

class SceneSnapshot {
  public:
    static SceneSnapshot take(const GameWindowScene& scene);
    // The window area whose look differs between this snapshot and the later one.
    QRegion changesTo(const SceneSnapshot& later) const;

  private:
    std::vector<PictureLook> pictures_;
    std::vector<TextLook> texts_;
};

// Where a label's text lies: its own rectangle, or the caption's extent when it has no size.
QRect LabelBounds(const Label& label);

}  // namespace matgo
