/*
 * Builds the service's HTML. Html_Escape replaces the five characters that could open markup or
 * end a quoted attribute. Html_Lines adds line breaks on top of it. Html_Page wraps a body that is
 * already markup in a page with one of two inline style sheets. Html_Message combines them,
 * escaping each of its texts before it becomes part of the page.
 */
#include "html.h"

namespace matgo {

std::string Html_Escape(std::string_view text) {
    std::string out;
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

// Escaping first works because no entity contains a newline or carriage return. For example,
// "a\r\nb" becomes "a<br>\nb", and a lone "\r" is dropped.
std::string Html_Lines(std::string_view text) {
    std::string out;
    for (char c : Html_Escape(text)) {
        if (c == '\n') {
            out += "<br>\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

std::string Html_Page(std::string_view title, std::string_view body, bool compact) {
    const std::string_view style =
        compact ? "body{margin:0;padding:4px;font-size:12px;background:#1d3b2a;color:#fff}"
                  "a{color:#ffd84a}table{border-collapse:collapse;width:100%}"
                  "td,th{padding:1px 2px;text-align:left}"
                : "body{margin:24px;font-size:15px;background:#f4f1e8;color:#222}"
                  "h1{font-size:22px;color:#1d3b2a}table{border-collapse:collapse}"
                  "td,th{border:1px solid #bbb;padding:4px 8px}"
                  "form p{margin:8px 0}.note{color:#555}";
    std::string page = "<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\">";
    page += "<title>" + Html_Escape(title) + "</title><style>";
    page += style;
    page += "</style></head>\n<body>\n";
    // The body goes in as is, since it is markup; any text in it must already have been escaped by
    // the caller.
    page += body;
    page += "\n</body></html>\n";
    return page;
}

std::string Html_Message(std::string_view title, std::string_view message,
                         std::string_view backLink) {
    std::string body = "<h1>" + Html_Escape(title) + "</h1>\n<p>" + Html_Lines(message) + "</p>\n";
    body += "<p><a href=\"" + Html_Escape(backLink) + "\">돌아가기</a></p>";
    // The raw title goes to Html_Page, which escapes it for the title element, while the heading
    // uses its own escaped copy; neither is escaped twice.
    return Html_Page(title, body);
}

}  // namespace matgo
