/*
 * Reads POST form fields and uploaded files, renders the shared sign-in fields, formats months and
 * amounts, and runs account actions after a password check. Page_WithAccount reads the credentials
 * through Page_FormField, authenticates through Page_Authenticate, which logs failures, and runs
 * the action inside the successful sign-in's transaction. Page_SignInProblem turns a failed
 * sign-in into the answer shown on the form. Page_Send adds the content policy and no-store
 * headers to every page.
 */
#include <charconv>

#include "accounts/authentication.h"
#include "http/client_address.h"
#include "http/http_form.h"
#include "online/utf8_text.h"
#include "site/html.h"
#include "site/pages.h"
#include "site/site_text.h"

namespace matgo {

namespace {

// The first part of that name, when the body is a well-formed multipart form.
std::optional<HttpFormPart> multipartPart(const HttpRequest& request, std::string_view key) {
    // With no boundary in Content-Type, or a body that does not parse, there are no parts and the
    // result is nothing. If several parts share the name, the first one is used.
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
    // A file part under a field's name yields "". Page_FormFile does the opposite and takes only
    // file parts.
    return part && !part->file ? std::string(part->content) : std::string();
}

std::string bodyField(const HttpRequest& request, const std::string& key) {
    // The body format is chosen by the Content-Type prefix. Any other type, or none, yields "" for
    // every key.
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
    // Only a POST body is read, so a GET's query fields never count. A value that is not valid
    // UTF-8 comes back as "" just like an absent field.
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

std::string Page_CredentialFields(const FormState& state, std::string_view root) {
    // Both links are built from `root`, so they resolve the same way from the top level and from
    // member/.
    const std::string links = "<p class=\"note links\">처음이시면 <a href=\"" + std::string(root) +
                              "member/join\">회원가입</a>, 비밀번호를 잊으셨으면 <a href=\"" +
                              std::string(root) + "member/lost\">정보 분실</a>로 가십시오.</p>\n";
    return Form_Problem(state) +
           Form_Field({"name", "게임명", "maxlength=\"12\" autocomplete=\"username\" required", ""},
                      state) +
           Form_Field({"password", "비밀번호",
                       "type=\"password\" minlength=\"4\" maxlength=\"64\" "
                       "autocomplete=\"current-password\" required",
                       ""},
                      state) +
           links;
}

FormState Page_SentForm(const HttpRequest& request, std::initializer_list<const char*> fields) {
    FormState state;
    // The name is always kept, so every refused form shows it again. The other fields are added
    // only when named.
    state.values["name"] = Page_FormField(request, "name");
    for (const char* field : fields) {
        state.values[field] = Page_FormField(request, field);
    }
    return state;
}

std::string Page_Money(std::string_view amount) {
    // The formatted amount is escaped before it goes inside the span.
    return "<span class=\"money\">" + Html_Escape(SiteText_Money(amount)) + "</span>";
}

std::string Page_MonthText(std::string_view month) {
    int year = 0;
    int number = 0;
    const char* end = month.data() + month.size();
    // The year is parsed up to the first non-digit, which must be '-', and then the month number.
    // "2026-12" gives 2026 and 12. Text that does not start this way, such as "2026" with no dash,
    // is returned unchanged.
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
    // Only failures are written, and the line carries the path, the name and the client's address.
    if (auth.outcome != AuthOutcome::Ok) {
        context.refusals.write(
            Authentication_LogLine(auth, request.path, name, request.remoteAddress));
    }
    return auth;
}

FormProblem Page_SignInProblem(const AuthResult& auth) {
    switch (auth.outcome) {
        case AuthOutcome::Locked:
            // The lock time is rounded up to whole minutes. 61 seconds shows as 2 minutes, and 60
            // shows as 1.
            return {kRefusedTooMany, "",
                    "비밀번호를 여러 번 잘못 입력하셨습니다. " +
                        std::to_string((auth.lockedSeconds + 59) / 60) +
                        "분 후에 다시 해 주십시오."};
        case AuthOutcome::Blocked:
            return {kRefusedSignIn, "", "이용이 정지된 게임명입니다. 운영자에게 문의해 주십시오."};
        default:
            return {kRefusedSignIn, "", "게임명 또는 비밀번호가 맞지 않습니다."};
    }
}

std::optional<FormProblem> Page_WithAccount(PageContext& context, const HttpRequest& request,
                                            const AccountAction& action) {
    const std::string name = Page_FormField(request, "name");
    const std::string password = Page_FormField(request, "password");
    // The missing name is reported before the missing password. Neither check reaches
    // authentication, so neither one counts as a failed attempt.
    if (name.empty()) {
        return FormProblem{kRefusedSignIn, "name", "게임명을 입력해 주십시오."};
    }
    if (password.empty()) {
        return FormProblem{kRefusedSignIn, "password", "비밀번호를 입력해 주십시오."};
    }
    std::optional<FormProblem> problem;
    const AuthResult auth = Page_Authenticate(
        context, request, name, password, [&](SqlTransaction& tx, std::int64_t id) {
            const auto account = Accounts_FindById(tx, context.db.dialect(), id, true);
            problem = action(tx, *account);
        });
    // A failed sign-in takes precedence. The action never ran in that case, so `problem` is still
    // empty.
    if (auth.outcome != AuthOutcome::Ok) {
        return Page_SignInProblem(auth);
    }
    return problem;
}

void Page_Send(HttpResponse& response, const std::string& html, int status) {
    response.status = status;
    // Every page carries kPagePolicy and no-store, so pages that show balances or forms are not
    // kept by the browser or caches.
    response.addHeader("Content-Security-Policy", kPagePolicy);
    response.addHeader("Cache-Control", "no-store");
    response.setContent(html, "text/html; charset=utf-8");
}

}  // namespace matgo
