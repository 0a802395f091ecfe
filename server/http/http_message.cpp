/*
 * Implements the case-insensitive header ordering and the request and response helpers. A response
 * holds either an owned body or a view of static bytes, and setting one clears the other.
 */
#include "http/http_message.h"

#include <algorithm>
#include <cctype>

#include "http/http_form.h"

namespace matgo {

// Compares bytes after tolower, so "Content-Type" and "content-type" are the same key; the cast to
// unsigned char keeps tolower defined for bytes above 127.
bool HeaderNameLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::string HttpRequest::header(std::string_view name) const {
    // The first of several values, which find() would not promise.
    const auto [first, last] = headers.equal_range(name);
    return first == last ? std::string() : first->second;
}

std::size_t HttpRequest::headerCount(std::string_view name) const {
    return headers.count(name);
}

// An absent key and an empty value both give "".
std::string HttpRequest::param(std::string_view key) const {
    return HttpForm_Value(query, key).value_or(std::string());
}

void HttpResponse::addHeader(std::string name, std::string value) {
    headers.emplace(std::move(name), std::move(value));
}

// content() prefers owned_ only when it is non-empty, so an empty string here gives an empty body.
void HttpResponse::setContent(std::string content, std::string_view type) {
    owned_ = std::move(content);
    borrowed_ = {};
    setType(type);
}

void HttpResponse::setStaticContent(std::string_view content, std::string_view type) {
    owned_.clear();
    borrowed_ = content;
    setType(type);
}

// Erases any earlier Location so the reply carries exactly one.
void HttpResponse::setRedirect(std::string location) {
    status = 302;
    headers.erase("Location");
    addHeader("Location", std::move(location));
}

// Replaces every earlier Content-Type, so the last call wins.
void HttpResponse::setType(std::string_view type) {
    headers.erase("Content-Type");
    addHeader("Content-Type", std::string(type));
}

}  // namespace matgo
