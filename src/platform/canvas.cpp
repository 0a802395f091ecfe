#include "platform/canvas.h"

namespace matgo {

std::string ImageListPicture(std::string_view list, int index) {
    std::string name(list);
    name += '#';
    name += std::to_string(index);
    return name;
}

}  // namespace matgo
