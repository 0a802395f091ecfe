#include <charconv>

#include "site/html.h"
#include "site/pages.h"

namespace matgo {

namespace {

constexpr int kGallerySize = 24;

std::string galleryPage(PageContext& context) {
    const auto rows = Database_Transact(context.db, TxMode::Read, [&](SqlTransaction& tx) {
        return tx.run(
            "SELECT c.id, a.name FROM captures c JOIN accounts a ON a.id = c.account_id "
            "ORDER BY c.id DESC LIMIT $1",
            {std::int64_t{kGallerySize}});
    });
    std::string gallery;
    for (const SqlRow& row : rows) {
        const std::string id = std::to_string(Sql_Int(row, 0));
        gallery += "<figure><img src=\"capture/" + id + ".jpg\" alt=\"\"><figcaption>" +
                   Html_Escape(Sql_Text(row, 1)) + "</figcaption></figure>\n";
    }
    if (gallery.empty()) {
        gallery = "<p>아직 올라온 캡쳐가 없습니다.</p>";
    } else {
        gallery = "<div class=\"gallery\">\n" + gallery + "</div>";
    }
    return Html_Page("캡쳐 갤러리",
                     "<section class=\"card\"><h1>캡쳐 갤러리</h1>\n"
                     "<p class=\"note\">게임에서 찍은 캡쳐를 올려 자랑하십시오. " +
                         Captures_KeptNote() +
                         "</p>\n"
                         "<form method=\"post\" enctype=\"multipart/form-data\">\n" +
                         Page_CredentialInputs() +
                         "<div class=\"field\"><label for=\"capture\">캡쳐 파일 (JPEG, 2MB "
                         "이하)</label><input id=\"capture\" type=\"file\" name=\"capture\" "
                         "accept=\"image/jpeg\" required></div>\n"
                         "<p><button type=\"submit\">올리기</button></p>\n</form></section>\n" +
                         gallery,
                     "./");
}

void refuse(HttpResponse& response, const CaptureRefusal& refusal) {
    Page_Send(response, Html_Message("캡쳐 올리기", refusal.message, "capture", "./"),
              refusal.status);
}

// The picture is checked before the password's slow check, and encoded again only for a
// signed-in player within his upload rate.
void upload(PageContext& context, const HttpRequest& request, HttpResponse& response) {
    const std::string bytes = Page_FormFile(request, "capture");
    if (const auto refused = context.captures.inspect(bytes)) {
        refuse(response, *refused);
        return;
    }
    std::int64_t accountId = 0;
    std::optional<CaptureRefusal> refused;
    const std::string message =
        Page_WithAccount(context, request, [&](SqlTransaction& tx, const AccountRow& account) {
            accountId = account.id;
            refused = context.captures.admit(tx, account.id);
            return std::string();
        });
    if (accountId == 0) {
        Page_Send(response, Html_Message("캡쳐 올리기", message, "capture", "./"));
        return;
    }
    if (refused) {
        refuse(response, *refused);
        return;
    }
    const auto stored = context.captures.store(accountId, bytes);
    if (const auto* refusal = std::get_if<CaptureRefusal>(&stored)) {
        refuse(response, *refusal);
        return;
    }
    Page_Send(response,
              Html_Message("캡쳐 올리기", Captures_StoredMessage(std::get<CaptureStored>(stored)),
                           "capture", "./"));
}

void image(PageContext& context, const HttpRequest& request, HttpResponse& response) {
    std::int64_t id = 0;
    const std::string text = request.matches[1];
    std::from_chars(text.data(), text.data() + text.size(), id);
    const std::optional<std::string> bytes = Database_Transact(
        context.db, TxMode::Read, [&](SqlTransaction& tx) { return Captures_Jpeg(tx, id); });
    if (!bytes) {
        response.status = 404;
        return;
    }
    response.addHeader("Cache-Control", "public, max-age=86400");
    response.setContent(*bytes, "image/jpeg");
}

}  // namespace

void Pages_RegisterCapture(HttpRouter& router, PageContext& context) {
    router.get("/capture", [&context](const HttpRequest&, HttpResponse& response) {
        Page_Send(response, galleryPage(context));
    });
    router.post("/capture", [&context](const HttpRequest& request, HttpResponse& response) {
        upload(context, request, response);
    });
    router.getMatching(R"(/capture/(\d{1,18})\.jpg)",
                       [&context](const HttpRequest& request, HttpResponse& response) {
                           image(context, request, response);
                       });
}

}  // namespace matgo
