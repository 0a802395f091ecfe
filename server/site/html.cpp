/*
 * Assembles the site's HTML: escaping, line breaks, relative roots, the full page frame with
 * header and footer, the self-contained panel, and the one-message page. Html_Message builds on
 * Html_Page, which calls header(); every link is made from a root given by Html_RootOf, so pages
 * still work under a path prefix.
 */
#include "site/html.h"

#include <algorithm>

#include "site/site_assets.h"

namespace matgo {

namespace {

// The links of the header, relative to the site's root.
constexpr std::string_view kSiteLinks[][2] = {
    {"ranking", "순위"}, {"member/me", "내 정보"}, {"shop/items", "아이템"},
    {"contest", "대회"}, {"capture", "캡처"},      {"member/join", "회원가입"},
};

// Joins `root` to each relative path in kSiteLinks. With root "../", "ranking" becomes
// "../ranking".
std::string header(std::string_view root) {
    std::string nav;
    for (const auto& [path, label] : kSiteLinks) {
        nav += "<a href=\"" + std::string(root) + std::string(path) + "\">" + std::string(label) +
               "</a>";
    }
    return "<header class=\"top\"><div class=\"bar\"><a class=\"brand\" href=\"" +
           std::string(root) + "\">벨모라맞고</a>\n<nav>" + nav + "</nav></div></header>\n";
}

}  // namespace

std::string Html_Escape(std::string_view text) {
    std::string out;
    // The escaped text is at least as long as the input, so its size is a lower bound for the
    // reservation.
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Html_Lines(std::string_view text) {
    std::string out;
    // Escaping comes first; it leaves '\n' and '\r' alone. A CR is dropped and an LF becomes
    // "<br>" plus a newline, so "a\r\nb" gives "a<br>\nb".
    for (char c : Html_Escape(text)) {
        if (c == '\n') {
            out += "<br>\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

std::string Html_RootOf(std::string_view path) {
    // Leading slashes are skipped, and each '/' after them is one folder to climb. "/member/join"
    // counts 1 and gives "../"; "/ranking" and "/" count 0 and give "./".
    const std::size_t start = path.find_first_not_of('/');
    const auto folders =
        start == std::string_view::npos ? 0 : std::count(path.begin() + start, path.end(), '/');
    std::string root;
    for (long i = 0; i < folders; ++i) {
        root += "../";
    }
    return root.empty() ? "./" : root;
}

std::string Html_Page(std::string_view title, std::string_view body, std::string_view root) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // An empty title leaves only the game's name. It is not escaped because it is a fixed literal.
    page += "<title>" + (title.empty() ? std::string() : Html_Escape(title) + " - ") +
            "벨모라맞고</title>\n";
    // The stylesheet link is prefixed with `root`, so it resolves from any folder depth.
    page += "<link rel=\"stylesheet\" href=\"" + std::string(root) +
            SiteAssets_Get().stylesheetLink + "\">\n";
    page += "</head>\n<body>\n" + header(root) + "<main>\n";
    page += body;
    page += "\n</main>\n<footer><a href=\"" + std::string(root) +
            "\">처음으로</a> · 벨모라맞고</footer>\n</body></html>\n";
    return page;
}

std::string Html_Panel(std::string_view title, std::string_view body) {
    // The style sits inline, so the panel needs no other request. kPagePolicy allows this through
    // 'unsafe-inline'.
    std::string page = "<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\">";
    page += "<title>" + Html_Escape(title) + "</title><style>";
    page +=
        "body{margin:0;font-family:'NanumGothic','Nanum Gothic',sans-serif;font-size:14px;"
        "background-color:#1d3b2a;color:#ffffff}"
        "a{color:#ffd84a}p{margin:0 0 6px 0}"
        ".title{font-size:15px;font-weight:bold;margin:2px 0 4px 0;color:#ffd84a}"
        "table{width:100%}td{padding:0 2px}"
        "td.r{text-align:right;color:#ffd84a}.n{text-align:right;color:#c9d6cc}"
        ".me{color:#9fe8b6}.note{color:#c9d6cc}";
    page += "</style></head>\n<body>\n";
    page += body;
    page += "\n</body></html>\n";
    return page;
}

std::string Html_Message(std::string_view title, std::string_view message,
                         std::string_view backLink, std::string_view root) {
    // The message goes through Html_Lines, so its '\n' become line breaks. The back link is
    // escaped and stays relative to the current page.
    const std::string body = "<section class=\"card\"><h1>" + Html_Escape(title) + "</h1>\n<p>" +
                             Html_Lines(message) + "</p>\n<p><a class=\"button\" href=\"" +
                             Html_Escape(backLink) + "\">돌아가기</a></p></section>";
    return Html_Page(title, body, root);
}

}  // namespace matgo
