// A board without a screen: every grab yields the same smooth colour pattern, which covers any
// area asked for, or a picture a test gives; a test can make grabbing fail. The areas asked for
// are kept, in order.
#pragma once

#include <optional>
#include <vector>

#include "platform/screen_grab.h"

namespace matgo {

class PatternScreenGrab final : public ScreenGrab {
  public:
    std::optional<RgbImage> grabBoard(Rect area) override;

    // Later grabs yield this picture (cropped or padded with black to the area asked for).
    void setPicture(RgbImage picture) { picture_ = std::move(picture); }
    void setFailing(bool failing) { failing_ = failing; }
    const std::vector<Rect>& areas() const { return areas_; }

    // The pattern at a board position: gradients of red across, green down, blue diagonally.
    static void patternAt(int x, int y, std::uint8_t* rgb);

  private:
    RgbImage cropped(Rect area) const;

    std::optional<RgbImage> picture_;
    bool failing_ = false;
    std::vector<Rect> areas_;
};

}  // namespace matgo
