#include <charconv>

#include "accounts/authentication.h"
#include "http/client_address.h"
#include "http/http_form.h"
#include "online/utf8_text.h"
#include "site/html.h"
#include "site/pages.h"

namespace matgo {

namespace {

// The first part of that name, when the body is a well-formed multipart form.
std::optional<HttpFormPart> multipartPart(const HttpRequest& request, std::string_view key) {
    const std::optional<std::string> boundary = HttpForm_Boundary(request.header("Content-Type"));
    const auto parts = boundary ? HttpForm_Multipart(request.body, *boundary) : std::nullopt;
    for (const HttpFormPart& part : parts.value_or(std::vector<HttpFormPart>())) {
        if (part.name == key) {
            return part;
        }
    }
    return std::nullopt;
}

std::string multipartField(const HttpRequest& request, std::string_view key) {
    const std::optional<HttpFormPart> part = multipartPart(request, key);
    return part && !part->file ? std::string(part->content) : std::string();
}

std::string bodyField(const HttpRequest& request, const std::string& key) {
    const std::string type = request.header("Content-Type");
    if (type.starts_with("multipart/form-data")) {
        return multipartField(request, key);
    }
    if (type.starts_with("application/x-www-form-urlencoded")) {
        return HttpForm_Value(request.body, key).value_or(std::string());
    }
    return {};
}

}  // namespace

std::string Page_FormField(const HttpRequest& request, const std::string& key) {
    const std::string value = request.method == "POST" ? bodyField(request, key) : std::string();
    return Utf8_CodePoints(value) ? value : std::string();
}

std::string Page_FormFile(const HttpRequest& request, const std::string& key) {
    if (request.method != "POST") {
        return {};
    }
    const std::optional<HttpFormPart> part = multipartPart(request, key);
    return part && part->file ? std::string(part->content) : std::string();
}

std::string Page_CredentialInputs() {
    return "<div class=\"field\"><label for=\"name\">게임명</label>"
           "<input id=\"name\" name=\"name\" maxlength=\"12\" autocomplete=\"username\" "
           "required></div>\n"
           "<div class=\"field\"><label for=\"password\">비밀번호</label>"
           "<input id=\"password\" name=\"password\" type=\"password\" maxlength=\"64\" "
           "autocomplete=\"current-password\" required></div>\n";
}

std::string Page_MonthText(std::string_view month) {
    int year = 0;
    int number = 0;
    const char* end = month.data() + month.size();
    const auto [dash, yearError] = std::from_chars(month.data(), end, year);
    if (yearError != std::errc() || dash == end || *dash != '-' ||
        std::from_chars(dash + 1, end, number).ec != std::errc()) {
        return std::string(month);
    }
    return std::to_string(year) + "년 " + std::to_string(number) + "월";
}

AuthResult Page_Authenticate(PageContext& context, const HttpRequest& request,
                             const std::string& name, const std::string& password,
                             const AuthSuccess& onSuccess) {
    const AuthResult auth =
        Authenticate(context.db, context.hasher, name, password, request.remoteAddress,
                     context.settings.clock(), onSuccess);
    if (auth.outcome != AuthOutcome::Ok) {
        context.refusals.write(
            Authentication_LogLine(auth, request.path, name, request.remoteAddress));
    }
    return auth;
}

std::string Page_WithAccount(PageContext& context, const HttpRequest& request,
                             const AccountAction& action) {
    const std::string name = Page_FormField(request, "name");
    const std::string password = Page_FormField(request, "password");
    if (name.empty() || password.empty()) {
        return "게임명과 비밀번호를 입력해 주십시오";
    }
    std::string message;
    const AuthResult auth = Page_Authenticate(
        context, request, name, password, [&](SqlTransaction& tx, std::int64_t id) {
            const auto account = Accounts_FindById(tx, context.db.dialect(), id, true);
            message = action(tx, *account);
        });
    if (auth.outcome != AuthOutcome::Ok) {
        return Authentication_Message(auth);
    }
    return message;
}

void Page_Send(HttpResponse& response, const std::string& html, int status) {
    response.status = status;
    response.addHeader("Content-Security-Policy", kPagePolicy);
    response.addHeader("Cache-Control", "no-store");
    response.setContent(html, "text/html; charset=utf-8");
}

}  // namespace matgo
