/*
 * Helpers the page handlers share: reading a POST form field, the credential inputs, month text,
 * the client's address, authentication that logs refusals, and sending a page with fixed headers.
 * Page_WithAccount chains them: form fields first, then Page_Authenticate, then the caller's
 * action, run from the success callback with the transaction and the account.
 */
#include <charconv>

#include "authentication.h"
#include "client_address.h"
#include "html.h"
#include "online/utf8_text.h"
#include "pages.h"

namespace matgo {

namespace {

// A multipart field carrying a filename is an upload and gives empty text. A url-encoded body is
// matched by Content-Type prefix, so "; charset=utf-8" after it still counts. Any other type gives
// empty text.
std::string bodyField(const httplib::Request& request, const std::string& key) {
    if (request.is_multipart_form_data()) {
        if (!request.has_file(key)) {
            return {};
        }
        const httplib::MultipartFormData field = request.get_file_value(key);
        return field.filename.empty() ? field.content : std::string();
    }
    if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
        httplib::Params fields;
        httplib::detail::parse_query_text(request.body, fields);
        const auto found = fields.find(key);
        return found == fields.end() ? std::string() : found->second;
    }
    return {};
}

}  // namespace

std::string Page_FormField(const httplib::Request& request, const std::string& key) {
    // Only a POST body is read, never the query string. Text that Utf8_CodePoints refuses becomes
    // empty, so callers treat bad text as missing.
    const std::string value = request.method == "POST" ? bodyField(request, key) : std::string();
    return Utf8_CodePoints(value) ? value : std::string();
}

std::string Page_CredentialInputs() {
    return "<div class=\"field\"><label for=\"name\">게임명</label>"
           "<input id=\"name\" name=\"name\" maxlength=\"12\" autocomplete=\"username\" "
           "required></div>\n"
           "<div class=\"field\"><label for=\"password\">비밀번호</label>"
           "<input id=\"password\" name=\"password\" type=\"password\" maxlength=\"64\" "
           "autocomplete=\"current-password\" required></div>\n";
}

// The text needs digits, a dash, then digits; anything else is returned unchanged. Both numbers
// are printed anew, so a leading zero on the month is dropped, and text after the month number is
// not checked.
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

std::string Page_ClientAddress(const PageContext& context, const httplib::Request& request) {
    return ClientAddress_Of(request.remote_addr, request.get_header_value("X-Forwarded-For"),
                            context.settings.trustedProxies);
}

AuthResult Page_Authenticate(PageContext& context, const httplib::Request& request,
                             const std::string& name, const std::string& password,
                             const AuthSuccess& onSuccess) {
    const std::string address = Page_ClientAddress(context, request);
    // Only refusals are logged, with the path, the name given and the client address; a success is
    // left to onSuccess.
    const AuthResult auth = Authenticate(context.db, context.hasher, name, password, address,
                                         context.settings.clock(), onSuccess);
    if (auth.outcome != AuthOutcome::Ok) {
        context.refusals.write(Authentication_LogLine(auth, request.path, name, address));
    }
    return auth;
}

std::string Page_WithAccount(PageContext& context, const httplib::Request& request,
                             const AccountAction& action) {
    const std::string name = Page_FormField(request, "name");
    const std::string password = Page_FormField(request, "password");
    // Either field empty returns the prompt before any database work.
    if (name.empty() || password.empty()) {
        return "게임명과 비밀번호를 입력해 주십시오";
    }
    std::string message;
    const AuthResult auth = Page_Authenticate(
        context, request, name, password, [&](SqlTransaction& tx, std::int64_t id) {
            const auto account = Accounts_FindById(tx, context.db.dialect(), id, true);
            message = action(tx, *account);
        });
    // The action's message is returned only on success; on a refusal, the authentication's own
    // message takes its place.
    if (auth.outcome != AuthOutcome::Ok) {
        return Authentication_Message(auth);
    }
    return message;
}

void Page_Send(httplib::Response& response, const std::string& html, int status) {
    response.status = status;
    // Every page gets the same content security policy and is never cached.
    response.set_header("Content-Security-Policy", kPagePolicy);
    response.set_header("Cache-Control", "no-store");
    response.set_content(html, "text/html; charset=utf-8");
}

}  // namespace matgo
