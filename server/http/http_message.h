// The service's own view of one HTTP exchange: the request as the handlers read it and the reply
// they fill in. Nothing here depends on the HTTP library that carries the bytes.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace matgo {

// Header names compare without regard to case, as HTTP defines them.
struct HeaderNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// A name may repeat (two Content-Length headers, two policies); the order of one name's values
// is the order they came in or were added.
using HttpHeaders = std::multimap<std::string, std::string, HeaderNameLess>;

struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;    // percent-decoded, without the query
    std::string query;   // the text after "?", as sent
    HttpHeaders headers;
    std::string body;
    std::string remoteAddress;  // the client's, for the limits that count by address
    // For a route given as a pattern: the whole path, then each group.
    std::vector<std::string> matches;
    // The route that answers it, as its method and path (or pattern), for the service's
    // metrics; "" until one is found. The text belongs to the router.
    std::string_view route;

    // The first value of the header, or "".
    std::string header(std::string_view name) const;
    std::size_t headerCount(std::string_view name) const;
    bool hasHeader(std::string_view name) const { return headerCount(name) > 0; }
    // The first value of the query parameter, decoded, or "".
    std::string param(std::string_view key) const;
};

struct HttpResponse {
    int status = 200;
    HttpHeaders headers;

    // Adds a header beside any of the same name.
    void addHeader(std::string name, std::string value);
    void setContent(std::string content, std::string_view type);
    // Bytes that live as long as the program (built-in assets): sent without a copy, so that
    // many slow readers of a large asset cost no memory each.
    void setStaticContent(std::string_view content, std::string_view type);
    // 302 to the address.
    void setRedirect(std::string location);
    std::string_view content() const { return owned_.empty() ? borrowed_ : owned_; }

  private:
    void setType(std::string_view type);

    std::string owned_;
    std::string_view borrowed_;
};

}  // namespace matgo
