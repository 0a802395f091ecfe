/*
 * Looks up image lists by name in the fixed kImageLists table. It splits picture names of the form
 * "list#n" or "list#n+m" into a list, a picture index and an optional overlay, and checks both
 * indexes against the list's picture count.
 */
#include "shell/image_lists.h"

#include <charconv>

namespace matgo {

namespace {

// The whole text must read as an int through std::from_chars: "12" gives 12, while "12a", "" or a
// value outside 1..count (such as 61 for the card list) gives nothing.
std::optional<int> readIndex(std::string_view text, const ImageListInfo& list) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 ||
        value > list.count) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

const ImageListInfo* ImageList_Find(std::string_view name) {
    for (const ImageListInfo& list : kImageLists) {
        if (list.name == name) {
            return &list;
        }
    }
    return nullptr;
}

std::optional<ImageListReference> ImageList_Parse(std::string_view picture) {
    const std::size_t hash = picture.find('#');
    if (hash == std::string_view::npos) {
        return std::nullopt;
    }
    const ImageListInfo* list = ImageList_Find(picture.substr(0, hash));
    if (list == nullptr) {
        return std::nullopt;
    }
    std::string_view rest = picture.substr(hash + 1);
    const std::size_t plus = rest.find('+');
    const std::optional<int> index = readIndex(rest.substr(0, plus), *list);
    if (!index) {
        return std::nullopt;
    }
    ImageListReference reference{list, *index, 0};
    if (plus != std::string_view::npos) {
        const std::optional<int> overlay = readIndex(rest.substr(plus + 1), *list);
        if (!overlay) {
            return std::nullopt;
        }
        reference.overlay = *overlay;
    }
    return reference;
}

}  // namespace matgo
