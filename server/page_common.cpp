#include "authentication.h"
#include "html.h"
#include "online/utf8_text.h"
#include "pages.h"

namespace matgo {

std::string Page_FormField(const httplib::Request& request, const std::string& key) {
    std::string value;
    if (request.has_param(key)) {
        value = request.get_param_value(key);
    } else if (request.has_file(key)) {
        const httplib::MultipartFormData field = request.get_file_value(key);
        if (field.filename.empty()) {
            value = field.content;
        }
    }
    return Utf8_CodePoints(value) ? value : std::string();
}

std::string Page_CredentialInputs() {
    return "<p>게임명 <input name=\"name\" maxlength=\"12\" required></p>\n"
           "<p>비밀번호 <input name=\"password\" type=\"password\" maxlength=\"64\" "
           "required></p>\n";
}

std::string Page_WithAccount(PageContext& context, const httplib::Request& request,
                             const AccountAction& action) {
    const std::string name = Page_FormField(request, "name");
    const std::string password = Page_FormField(request, "password");
    if (name.empty() || password.empty()) {
        return "게임명과 비밀번호를 입력해 주십시요";
    }
    std::string message;
    const AuthResult auth =
        Authenticate(context.db, context.hasher, name, password, context.settings.clock(),
                     [&](SqlTransaction& tx, std::int64_t id) {
                         const auto account = Accounts_FindById(tx, context.db.dialect(), id, true);
                         message = action(tx, *account);
                     });
    return auth.outcome == AuthOutcome::Ok ? message : Authentication_Message(auth);
}

void Page_Send(httplib::Response& response, const std::string& html, int status) {
    response.status = status;
    response.set_header("Content-Security-Policy", kPagePolicy);
    response.set_header("Cache-Control", "no-store");
    response.set_content(html, "text/html; charset=utf-8");
}

}  // namespace matgo
