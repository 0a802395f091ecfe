/*
 * Fuzz check for the form readers. The input is split into a boundary and a body, the body is
 * parsed as multipart, and every returned view is checked to lie within the body. At most one part
 * may be a file. The other readers are then run on the same data, and encoding then decoding the
 * whole input must give it back.
 */
#include "fuzz/form_fuzz_entry.h"

#include <algorithm>
#include <string_view>

#include "http/http_form.h"

namespace matgo {

namespace {

// An empty view passes whatever its data pointer, since it refers to no bytes. A non-empty view
// must begin and end within body.
bool inside(std::string_view part, std::string_view body) {
    return part.empty() ||
           (part.data() >= body.data() && part.data() + part.size() <= body.data() + body.size());
}

std::string checkMultipart(std::string_view body, std::string_view boundary) {
    const auto parts = HttpForm_Multipart(body, boundary);
    if (!parts) {
        return {};
    }
    for (const HttpFormPart& part : *parts) {
        if (!inside(part.name, body) || !inside(part.filename, body) ||
            !inside(part.contentType, body) || !inside(part.content, body)) {
            return "a part points outside the body";
        }
    }
    // Counts the parts flagged as files. More than one is a broken rule.
    if (std::count_if(parts->begin(), parts->end(), [](const auto& p) { return p.file; }) > 1) {
        return "more than one file was accepted";
    }
    return {};
}

}  // namespace

std::string HttpForm_FuzzOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) {
        return {};
    }
    // The length byte is capped at what remains after it. For example, data[0] = 200 with 10 bytes
    // of input gives a 9-byte boundary and an empty body.
    const std::size_t boundaryLength = std::min<std::size_t>(data[0], input.size() - 1);
    const std::string_view boundary = input.substr(1, boundaryLength);
    const std::string_view body = input.substr(1 + boundaryLength);
    if (std::string broken = checkMultipart(body, boundary); !broken.empty()) {
        return broken;
    }
    // The results of these two calls are ignored. They run only so the fuzzer exercises them on
    // arbitrary input.
    HttpForm_Boundary(input);
    HttpForm_Value(body, boundary);
    // The round trip covers the whole input, length byte included.
    if (HttpForm_Decode(HttpForm_Encode(input), true) != input) {
        return "encoded text does not decode to itself";
    }
    return {};
}

}  // namespace matgo
