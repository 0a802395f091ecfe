// Reading what a browser sends: percent-encoded query and form text, and multipart/form-data
// bodies (the form fields and at most one file). Malformed input reads as absent, never as a
// part of something else.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace matgo {

// Percent-decoding; with `plusIsBlank` (form and query text) "+" is a blank. A "%" not followed
// by two hex digits stays as it is.
std::string HttpForm_Decode(std::string_view text, bool plusIsBlank);

// The text as a query parameter value: letters, digits and -_.!~*'() stay, the rest is %XX.
std::string HttpForm_Encode(std::string_view text);

// The first value of `key` in "a=1&b=2" text, decoded; nothing when absent.
std::optional<std::string> HttpForm_Value(std::string_view text, std::string_view key);

// One part of a multipart/form-data body; the views point into the body.
struct HttpFormPart {
    std::string_view name;
    std::string_view filename;
    bool file = false;  // the part carries a filename, even an empty one
    std::string_view contentType;
    std::string_view content;
};

// The boundary named by a multipart/form-data Content-Type, or nothing.
std::optional<std::string> HttpForm_Boundary(std::string_view contentType);

// Every part of the body, in order; nothing when the body is malformed, has more than a few
// dozen parts or more than one file.
std::optional<std::vector<HttpFormPart>> HttpForm_Multipart(std::string_view body,
                                                            std::string_view boundary);

}  // namespace matgo
