// Checks every picture the game shows against the pack: the file must exist and every source
// rectangle copied from it must lie inside it. Pictures are seen where a real window would paint
// them: the operations on the recording canvases and the pictures assigned to the controls,
// looked at whenever the event loop lets the screen repaint.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game.h"
#include "platform/controls.h"
#include "platform/geometry.h"
#include "resources/picture_pack.h"

namespace matgo::test {

class PictureAudit {
  public:
    explicit PictureAudit(std::string folder) : folder_(std::move(folder)) {}

    // A copy of `source` out of the named picture (a file, a path under images/, or an image
    // list entry with an optional overlay).
    void copied(std::string_view picture, Rect source);
    // A picture shown whole by a control.
    void shown(std::string_view picture);
    // Reads and forgets what the game window's controls drew and show.
    void look(GameWindow& window);
    // The same for one control, such as a window's background.
    void look(PictureControl& control);

    const std::set<std::string>& problems() const { return problems_; }
    // File names of the pack that were drawn or shown.
    const std::set<std::string>& seen() const { return seen_; }

  private:
    const PictureHeader* header(const std::string& file);
    void check(std::string_view picture, const Rect* source);

    std::string folder_;
    std::map<std::string, std::optional<PictureHeader>> headers_;
    std::set<std::string> checked_;
    std::set<std::string> problems_;
    std::set<std::string> seen_;
};

}  // namespace matgo::test
