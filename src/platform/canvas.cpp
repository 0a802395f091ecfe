/*
 * Builds the image-list picture names that backends resolve: the list name, '#' and the index,
 * plus '+' and the mark for an overlay.
 */
#include "platform/canvas.h"

namespace matgo {

std::string ImageListPicture(std::string_view list, int index) {
    std::string name(list);
    name += '#';
    name += std::to_string(index);
    return name;
}

std::string ImageListOverlay(std::string_view list, int index, int mark) {
    std::string name = ImageListPicture(list, index);
    name += '+';
    name += std::to_string(mark);
    return name;
}

}  // namespace matgo
