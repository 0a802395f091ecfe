/*
 * Serves the capture gallery: a page listing the newest captures, the upload form that posts back
 * to the same address, and each stored picture by its id. A post goes through upload, which checks
 * in turn the sender's credentials, that a file was sent, the file's header, the account's upload
 * rate, and finally re-encodes and stores the file through the context's capture desk. The first
 * refusal becomes a FormProblem, and the gallery page is shown again with that problem and the
 * sent fields. Pictures are read back from the store and served as JPEG with a day of caching.
 */
#include <charconv>
#include <cstdlib>

#include "base/calendar.h"

#include "site/html.h"
#include "site/pages.h"

namespace matgo {

namespace {

// How many of the newest captures, across all accounts, the gallery shows.
constexpr int kGallerySize = 24;

// "2026-12-13" as "2026년 12월 13일".
std::string dayText(const std::string& day) {
    // Expects the form YYYY-MM-DD: the first seven characters give the month text, and atoi on the
    // part from offset 8 drops a leading zero, so a day of "05" prints as "5".
    return Page_MonthText(day.substr(0, 7)) + " " + std::to_string(std::atoi(day.c_str() + 8)) +
           "일";
}

std::string gallery(PageContext& context) {
    const auto rows = Database_Transact(context.db, TxMode::Read, [&](SqlTransaction& tx) {
        // Newest first by id. The id also forms the picture's address.
        return tx.run(
            "SELECT c.id, a.name, c.uploaded_at FROM captures c "
            "JOIN accounts a ON a.id = c.account_id ORDER BY c.id DESC LIMIT $1",
            {std::int64_t{kGallerySize}});
    });
    std::string figures;
    for (const SqlRow& row : rows) {
        // Relative to the page at /capture, this resolves to /capture/<id>.jpg, the pattern that
        // image serves.
        const std::string picture = "capture/" + std::to_string(Sql_Int(row, 0)) + ".jpg";
        // The name appears in an attribute and in element text, so it is escaped once here.
        const std::string name = Html_Escape(Sql_Text(row, 1));
        const std::string day = Calendar_Day(Sql_Int(row, 2));
        // The picture links to itself at full size.
        figures += "<figure><a href=\"" + picture + "\" title=\"크게 보기\"><img src=\"" + picture +
                   "\" alt=\"" + name + "님의 캡처\"></a><figcaption>" + name +
                   "<time datetime=\"" + day + "\">" + dayText(day) +
                   "</time></figcaption></figure>\n";
    }
    if (figures.empty()) {
        return "<p>아직 올라온 캡처가 없습니다.</p>";
    }
    return "<p class=\"note\">그림을 누르면 크게 볼 수 있습니다.</p>\n<div class=\"gallery\">\n" +
           figures + "</div>";
}

std::string galleryPage(PageContext& context, const FormState& state) {
    return Html_Page(
        "캡처 갤러리",
        "<section class=\"card\"><h1>캡처 갤러리</h1>\n"
        "<p class=\"note\">게임에서 찍은 캡처를 올려 자랑하십시오. " +
            Captures_KeptNote() +
            "</p>\n"
            "<form method=\"post\" enctype=\"multipart/form-data\">\n" +
            Page_CredentialFields(state, "./") +
            Form_Field({"capture", "캡처 파일", "type=\"file\" accept=\"image/jpeg\" required",
                        "JPEG 파일, 2MB 이하."},
                       state) +
            "<p><button type=\"submit\">올리기</button></p>\n</form></section>\n" +
            gallery(context),
        "./");
}

FormProblem fileProblem(const CaptureRefusal& refusal) {
    // A rate refusal marks no field, since choosing another file would not help; every other
    // refusal marks the file field.
    return {refusal.status, refusal.status == kRefusedTooMany ? "" : "capture", refusal.message};
}

// Who sends comes first: a sender not signed in is asked to sign in whatever his file. Only
// then the file's header is read, his upload counted, and the picture encoded again.
std::variant<CaptureStored, FormProblem> upload(PageContext& context, const HttpRequest& request) {
    // The callback only records the id, which is used after Page_WithAccount's transaction has
    // ended.
    std::int64_t accountId = 0;
    if (auto problem =
            Page_WithAccount(context, request, [&](SqlTransaction&, const AccountRow& account) {
                accountId = account.id;
                return std::optional<FormProblem>();
            })) {
        return *problem;
    }
    const std::string bytes = Page_FormFile(request, "capture");
    // An empty file part counts the same as no file chosen.
    if (bytes.empty()) {
        return FormProblem{kRefusedInput, "capture", "올릴 캡처 파일을 골라 주십시오."};
    }
    // The header check runs before the rate is counted, so a file refused here does not use up one
    // of the account's uploads.
    if (const auto refused = context.captures.inspect(bytes)) {
        return fileProblem(*refused);
    }
    // The upload rate is counted in the store, so that every instance of the service sees it.
    const auto refused = Database_Transact(context.db, TxMode::Write, [&](SqlTransaction& tx) {
        return context.captures.admit(tx, accountId);
    });
    if (refused) {
        return fileProblem(*refused);
    }
    // Re-encoding happens after the rate transaction has committed, so a file refused here has
    // already been counted.
    auto stored = context.captures.store(accountId, bytes);
    if (const auto* refusal = std::get_if<CaptureRefusal>(&stored)) {
        return fileProblem(*refusal);
    }
    return std::get<CaptureStored>(stored);
}

void uploadSent(PageContext& context, const HttpRequest& request, HttpResponse& response) {
    FormState state = Page_SentForm(request);
    const auto outcome = upload(context, request);
    if (const auto* problem = std::get_if<FormProblem>(&outcome)) {
        state.problem = *problem;
        Page_Send(response, galleryPage(context, state), problem->status);
        return;
    }
    Page_Send(response,
              Html_Message("캡처 올리기", Captures_StoredMessage(std::get<CaptureStored>(outcome)),
                           "capture", "./"));
}

void image(PageContext& context, const HttpRequest& request, HttpResponse& response) {
    std::int64_t id = 0;
    const std::string text = request.matches[1];
    // The route allows only 1 to 18 digits, so the number fits in int64; id stays 0 only if
    // parsing fails.
    std::from_chars(text.data(), text.data() + text.size(), id);
    const std::optional<std::string> bytes = Database_Transact(
        context.db, TxMode::Read, [&](SqlTransaction& tx) { return Captures_Jpeg(tx, id); });
    // A missing capture, or stored text that does not decode, gives 404.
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
        Page_Send(response, galleryPage(context, {}));
    });
    router.post("/capture", [&context](const HttpRequest& request, HttpResponse& response) {
        uploadSent(context, request, response);
    });
    router.getMatching(R"(/capture/(\d{1,18})\.jpg)",
                       [&context](const HttpRequest& request, HttpResponse& response) {
                           image(context, request, response);
                       });
}

}  // namespace matgo
