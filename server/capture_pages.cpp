/*
 * Serves the capture gallery through three routes registered on the router. GET /capture lists the
 * 24 newest captures with their account names, together with an upload form. POST /capture checks
 * that the upload looks like a JPEG of at most 2 MiB and stores it as base64 text in the captures
 * table under the account resolved by Page_WithAccount. GET /capture/N.jpg reads that text back,
 * decodes it, and sends the bytes as image/jpeg.
 */
#include <sodium.h>

#include <charconv>

#include "html.h"
#include "pages.h"

namespace matgo {

namespace {

constexpr std::size_t kMaxCaptureBytes = 2 * 1024 * 1024;
constexpr int kGallerySize = 24;

// Only the start-of-image bytes FF D8 FF and the closing FF D9 are checked, plus a size of 4 bytes
// to 2 MiB. The image itself is never decoded.
bool isJpeg(const std::string& bytes) {
    return bytes.size() >= 4 && bytes.size() <= kMaxCaptureBytes &&
           static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 &&
           static_cast<unsigned char>(bytes[2]) == 0xFF &&
           static_cast<unsigned char>(bytes[bytes.size() - 2]) == 0xFF &&
           static_cast<unsigned char>(bytes[bytes.size() - 1]) == 0xD9;
}

std::string toBase64(const std::string& bytes) {
    const int variant = sodium_base64_VARIANT_ORIGINAL;
    // ENCODED_LEN counts the terminating NUL. For 3 bytes it gives 4 characters plus 1 NUL = 5,
    // and pop_back() then leaves the 4 characters.
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(),
                      reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), variant);
    text.pop_back();
    return text;
}

std::optional<std::string> fromBase64(const std::string& text) {
    // Every 4 characters decode to at most 3 bytes, and 3 bytes of slack cover a length that is
    // not a multiple of 4. For example, 8 characters give a 9-byte buffer for at most 6 bytes.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    // With no characters to ignore, any stray whitespace or invalid character makes decoding fail,
    // giving nullopt.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0) {
        return std::nullopt;
    }
    // The buffer is cut down to the number of bytes actually decoded.
    bytes.resize(length);
    return bytes;
}

// Captures are read newest first (highest id), capped at kGallerySize rows.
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
        // The relative src resolves against /capture to /capture/ID.jpg, which is the image route.
        // Account names are user text, so they are escaped.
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
                     "<p class=\"note\">게임에서 찍은 캡쳐를 올려 자랑하십시오.</p>\n"
                     "<form method=\"post\" enctype=\"multipart/form-data\">\n" +
                         Page_CredentialInputs() +
                         "<div class=\"field\"><label for=\"capture\">캡쳐 파일 (JPEG, 2MB "
                         "이하)</label><input id=\"capture\" type=\"file\" name=\"capture\" "
                         "accept=\"image/jpeg\" required></div>\n"
                         "<p><button type=\"submit\">올리기</button></p>\n</form></section>\n" +
                         gallery,
                     "./");
}

void upload(PageContext& context, const HttpRequest& request, HttpResponse& response) {
    const std::string bytes = Page_FormFile(request, "capture");
    // A bad file is refused with 400 before any transaction or account check.
    if (!isJpeg(bytes)) {
        Page_Send(
            response,
            Html_Message("캡쳐 올리기", "2MB 이하의 JPEG 파일만 올릴 수 있습니다", "capture", "./"),
            400);
        return;
    }
    // The clock is read once, outside the transaction, and stored as uploaded_at.
    const std::int64_t now = context.settings.clock();
    const std::string message =
        Page_WithAccount(context, request, [&](SqlTransaction& tx, const AccountRow& account) {
            tx.run(
                "INSERT INTO captures (account_id, uploaded_at, jpeg_base64) VALUES ($1, $2, $3)",
                {account.id, now, toBase64(bytes)});
            return std::string("캡쳐를 올렸습니다");
        });
    Page_Send(response, Html_Message("캡쳐 올리기", message, "capture", "./"));
}

void image(PageContext& context, const HttpRequest& request, HttpResponse& response) {
    std::int64_t id = 0;
    const std::string text = request.matches[1];
    // The route's regex allows only 1 to 18 digits, so the text always parses and fits in int64_t,
    // whose maximum has 19 digits.
    std::from_chars(text.data(), text.data() + text.size(), id);
    const auto rows = Database_Transact(context.db, TxMode::Read, [&](SqlTransaction& tx) {
        return tx.run("SELECT jpeg_base64 FROM captures WHERE id = $1", {id});
    });
    // A missing row and stored text that fails to decode both end as 404 with no body.
    const std::optional<std::string> bytes =
        rows.empty() ? std::nullopt : fromBase64(Sql_Text(rows.front(), 0));
    if (!bytes) {
        response.status = 404;
        return;
    }
    // Lets clients and caches keep the image for 86400 seconds, one day.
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
    // The 18-digit cap in the pattern is what keeps the from_chars in image() from overflowing.
    router.getMatching(R"(/capture/(\d{1,18})\.jpg)",
                       [&context](const HttpRequest& request, HttpResponse& response) {
                           image(context, request, response);
                       });
}

}  // namespace matgo
