// What the HTTP front allows a connection. The sizes are the service's own, written here once; the
// deadlines, the cap on connections and the workers are what the operator set (ServiceSettings),
// which the service copies in.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace matgo {

struct HttpFrontLimits {
    // The request line and every header line together: far above what a browser sends, and it
    // bounds the number of header lines too.
    std::size_t headerBytes = 16 * 1024;
    // A file sent to one of the upload paths: the largest request, a capture upload with its form
    // fields.
    std::size_t bodyBytes = 3 * 1024 * 1024;
    // Every other body (chunked too): a URL-encoded form, the game's requests (at most 4 KiB of
    // payload) and the site's forms.
    std::size_t formBodyBytes = 8 * 1024;
    std::chrono::milliseconds idle{};     // from connecting to the first byte
    std::chrono::milliseconds request{};  // from connecting to the last byte
    std::chrono::milliseconds write{};    // writing the reply
    std::size_t maxConnections = 0;       // lowered to what the open-files limit allows
    int workers = 0;
    // The paths that take a file (multipart/form-data); nothing else needs a large body, so a
    // client cannot make every connection hold megabytes.
    std::vector<std::string> uploadPaths;
    // Reverse proxies whose X-Forwarded-For names the client (http/client_address.h).
    std::vector<std::string> trustedProxies;
};

}  // namespace matgo
