// The sound step of the close-down, kept apart so that it joins the sound manager in one place:
// this is where the sound manager's own close-down (stop all, unload all, close) is called.
#include "shell/close_down.h"

namespace matgo {

void CloseDown_Sounds(Game& /*game*/) {
    // Not connected yet: the sound manager that owns the playing sounds joins here.
}

}  // namespace matgo
