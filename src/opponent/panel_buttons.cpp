/*
 * Paints one of a panel button's two frames, up or pressed, onto the panel and refreshes it.
 */
#include "opponent/panel_buttons.h"

namespace matgo {

void drawButton(PictureControl& panel, const PanelButton& button, bool pressed) {
    const Rect source{pressed ? button.width : 0, 0, button.width, button.height};
    panel.canvas->drawPicture(button.picture, source, button.at());
    panel.canvas->refresh();
}

}  // namespace matgo
