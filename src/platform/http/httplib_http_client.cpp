/*
 * Sends one blocking POST at a time through cpp-httplib, keeping one client and one cookie jar for
 * each origin. post splits the address into an origin and a path with splitAddress and gets or
 * creates that origin's client through clientFor. It sets the time-outs on that shared client and
 * sends the origin's jar as one Cookie header. Each Set-Cookie of the reply is then folded back
 * into the same jar by takeCookie. A request that gets no reply leaves the jar as it was.
 */
#include "platform/http/httplib_http_client.h"

#include <httplib.h>

#include <utility>

namespace matgo {

namespace {

struct SplitAddress {
    std::string origin;  // scheme://host[:port]
    std::string path;    // from the first "/" after the host, "/" when there is none
};

std::optional<SplitAddress> splitAddress(std::string_view address) {
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t pathStart = address.find('/', schemeEnd + 3);
    if (pathStart == std::string_view::npos) {
        return SplitAddress{std::string(address), "/"};
    }
    return SplitAddress{std::string(address.substr(0, pathStart)),
                        std::string(address.substr(pathStart))};
}

// Strips only spaces and tabs, and only at the two ends; text that is all blanks becomes empty.
std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Only A to Z in text are folded, so `lower` must already be all lower case for a match.
bool lowerEquals(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c =
            text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) {
            return false;
        }
    }
    return true;
}

// "name=value; Path=/; Max-Age=0": a cookie to keep, or to forget when it has expired at once.
void takeCookie(std::string_view header, std::map<std::string, std::string>& jar) {
    // Only the part before the first ";" is name=value; a header without ";" is taken whole.
    std::string_view pair = header.substr(0, header.find(';'));
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    const std::string name = trimmed(pair.substr(0, equals));
    const std::string value = trimmed(pair.substr(equals + 1));
    if (name.empty()) {
        return;
    }
    // An empty value counts as expired, so "a=" removes cookie a.
    bool expired = value.empty();
    // Skips the ";" that ends the pair; with no ";" there are no attributes.
    std::string_view attributes =
        header.size() > pair.size() ? header.substr(pair.size() + 1) : std::string_view{};
    while (!attributes.empty()) {
        const std::size_t end = attributes.find(';');
        const std::string attribute = trimmed(attributes.substr(0, end));
        const std::size_t attributeEquals = attribute.find('=');
        if (attributeEquals != std::string::npos &&
            lowerEquals(attribute.substr(0, attributeEquals), "max-age")) {
            const std::string age = attribute.substr(attributeEquals + 1);
            // Only Max-Age is looked at: "a=1; Max-Age=-5" erases a, "a=1; Max-Age=60" stores "1",
            // and "Max-Age=00" also stores, since only "0" exactly matches.
            expired = expired || age == "0" || age.starts_with('-');
        }
        attributes =
            end == std::string_view::npos ? std::string_view{} : attributes.substr(end + 1);
    }
    if (expired) {
        jar.erase(name);
    } else {
        jar[name] = value;
    }
}

// Joins in the map's name order: {b=2, a=1} gives "a=1; b=2". An empty jar gives an empty string,
// which post never sends.
std::string cookieHeader(const std::map<std::string, std::string>& jar) {
    std::string header;
    for (const auto& [name, value] : jar) {
        if (!header.empty()) {
            header += "; ";
        }
        header += name + "=" + value;
    }
    return header;
}

}  // namespace

HttplibHttpClient::HttplibHttpClient() = default;
HttplibHttpClient::~HttplibHttpClient() = default;

httplib::Client* HttplibHttpClient::clientFor(const std::string& origin) {
    auto it = clients_.find(origin);
    if (it == clients_.end()) {
        auto client = std::make_unique<httplib::Client>(origin);
        // An invalid origin is not cached, so every later post to it builds and checks a new
        // client again.
        if (!client->is_valid()) {
            return nullptr;
        }
        client->set_keep_alive(true);
        // Requests are small and answered at once: no waiting to coalesce packets.
        client->set_tcp_nodelay(true);
        client->enable_server_certificate_verification(true);
        it = clients_.emplace(origin, std::move(client)).first;
    }
    return it->second.get();
}

std::optional<HttpReply> HttplibHttpClient::post(std::string_view address, std::string_view body,
                                                 std::string_view contentType, int timeoutSeconds) {
    const std::optional<SplitAddress> split = splitAddress(address);
    if (!split) {
        return std::nullopt;
    }
    httplib::Client* client = clientFor(split->origin);
    if (client == nullptr) {
        return std::nullopt;
    }
    // A zero or negative time-out becomes one second. The client is shared, so these settings stay
    // on it until the next post to the same origin.
    const time_t seconds = timeoutSeconds > 0 ? timeoutSeconds : 1;
    client->set_connection_timeout(seconds, 0);
    client->set_read_timeout(seconds, 0);
    client->set_write_timeout(seconds, 0);

    // operator[] creates an empty jar for a new origin even if this request then fails.
    Cookies& jar = cookies_[split->origin];
    httplib::Headers headers;
    if (!jar.empty()) {
        headers.emplace("Cookie", cookieHeader(jar));
    }
    const httplib::Result result =
        client->Post(split->path, headers, std::string(body), std::string(contentType));
    // No reply means nothing is returned and no cookie is taken.
    if (!result) {
        return std::nullopt;
    }
    const std::size_t setCookies = result->get_header_value_count("Set-Cookie");
    // Set-Cookie headers are applied in order, so a later one for the same name wins.
    for (std::size_t i = 0; i < setCookies; ++i) {
        takeCookie(result->get_header_value("Set-Cookie", i), jar);
    }
    // Any status, 500 included, comes back as a reply; only a failed exchange gives nothing.
    return HttpReply{result->status, result->body};
}

}  // namespace matgo
