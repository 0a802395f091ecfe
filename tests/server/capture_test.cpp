// The capture gallery's uploads: only pictures this service encoded itself are stored and served,
// within limits of size and pixels, at most so many an hour and so many kept per account.
#include <gmock/gmock.h>
#include <sodium.h>

#include "site/capture_store.h"
#include "support/account_probe.h"
#include "support/jpeg_sample.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kHtml = "<html><body><script>alert(document.cookie)</script></body></html>";

class CaptureTest : public ServiceTest {
  protected:
    httplib::Result upload(const std::string& bytes, const std::string& name = "player") {
        const httplib::MultipartFormDataItems items = {
            {"name", name, "", ""},
            {"password", "password", "", ""},
            {"capture", bytes, "capture.jpg", "image/jpeg"},
        };
        return service().client()->Post("/capture", items);
    }

    std::int64_t stored() { return StoredCount(service(), "SELECT COUNT(*) FROM captures"); }

    std::int64_t newestId() { return StoredCount(service(), "SELECT MAX(id) FROM captures"); }

    std::string served(std::int64_t id) {
        const httplib::Result result =
            service().client()->Get("/capture/" + std::to_string(id) + ".jpg");
        EXPECT_TRUE(result && result->status == 200) << id;
        return result ? result->body : std::string();
    }
};

// A JPEG that is also an HTML page (a page after its end, or in a comment inside it) is stored
// as a new encoding of its picture alone.
TEST_P(CaptureTest, APolyglotIsStoredAsItsPictureEncodedAgain) {
    service().addUser("player", "password");
    const std::string picture = Jpeg_Sample(320, 200);
    for (const std::string& polyglot : {picture + kHtml, Jpeg_WithComment(picture, kHtml)}) {
        ASSERT_TRUE(Jpeg_DecodedSize(polyglot));  // a picture viewer shows it as a picture
        const httplib::Result result = upload(polyglot);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        EXPECT_THAT(result->body, HasSubstr("캡처를 올렸습니다"));
        const std::string bytes = served(newestId());
        EXPECT_EQ(Jpeg_DecodedSize(bytes), std::pair(320, 200));
        EXPECT_THAT(bytes, AllOf(Not(HasSubstr("<html")), Not(HasSubstr("<script")),
                                 Not(HasSubstr("alert"))));
        EXPECT_NE(bytes, picture);
    }
    EXPECT_EQ(stored(), 2);
}

TEST_P(CaptureTest, RefusedUploadsStoreNothing) {
    service().addUser("player", "password");
    const std::string picture = Jpeg_Sample(64, 48);
    struct Case {
        std::string what;
        std::string bytes;
        int status;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"no file", "", 400, "파일을 골라"},
        {"PNG", "\x89PNG\r\n\x1A\n" + std::string(64, '\0'), 400, "JPEG 그림 파일만"},
        {"JPEG start and end only", "\xFF\xD8\xFF\xE0picture\xFF\xD9", 400, "JPEG 그림 파일만"},
        {"cut short", picture.substr(0, picture.size() / 2), 400, "손상되지 않았는지"},
        {"HTML named .jpg", kHtml, 400, "JPEG 그림 파일만"},
        {"header of 60000 x 60000", Jpeg_WithHeaderSize(picture, 60000, 60000), 413, "4096화소"},
        {"header of 5000 x 10", Jpeg_WithHeaderSize(picture, 5000, 10), 413, "4096화소"},
        {"header of 4000 x 4000", Jpeg_WithHeaderSize(picture, 4000, 4000), 413, "800만 화소"},
        {"above 2 MiB", picture + std::string(2 * 1024 * 1024, '\0'), 413, "2MB 이하"},
    };
    for (const Case& c : cases) {
        const httplib::Result result = upload(c.bytes);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what;
        EXPECT_THAT(result->body, HasSubstr(c.message)) << c.what;
    }
    EXPECT_EQ(stored(), 0);
}

// Each account keeps its most recent captures: a new one beyond them drops the oldest. Uploads
// beyond the hour's allowance are refused until the hour has passed, for that account only.
TEST_P(CaptureTest, AnAccountKeepsItsNewestCapturesAndUploadsAtAnHourlyPace) {
    service().addUser("player", "password");
    service().addUser("other", "password");
    const std::string picture = Jpeg_Sample(100, 60);
    for (int i = 0; i < kCaptureUploadsPerWindow; ++i) {
        ASSERT_EQ(upload(picture)->status, 200) << i;
    }
    const std::int64_t oldest = StoredCount(service(), "SELECT MIN(id) FROM captures");
    const httplib::Result tooMany = upload(picture);
    EXPECT_EQ(tooMany->status, 429);
    EXPECT_THAT(tooMany->body, AllOf(HasSubstr("한 시간에"), HasSubstr("주십시오")));
    EXPECT_EQ(upload(picture, "other")->status, 200);
    EXPECT_EQ(stored(), kCaptureUploadsPerWindow + 1);

    service().advanceClock(kCaptureWindowSeconds);
    const httplib::Result beyond = upload(picture);
    EXPECT_EQ(beyond->status, 200);
    EXPECT_THAT(beyond->body, HasSubstr("가장 오래된 캡처 1장을 지웠습니다"));
    EXPECT_EQ(StoredCount(service(),
                          "SELECT COUNT(*) FROM captures c JOIN accounts a ON a.id = "
                          "c.account_id WHERE a.name = 'player'"),
              kCapturesKept);
    EXPECT_EQ(service().client()->Get("/capture/" + std::to_string(oldest) + ".jpg")->status, 404);
    EXPECT_THAT(service().client()->Get("/capture")->body, HasSubstr("최근 캡처 10장"));
}

// Captures stored before uploads were encoded again are brought under the same rules: an
// account's oldest beyond what it keeps go, pictures are encoded again, unreadable ones go.
TEST_P(CaptureTest, StoredCapturesAreBroughtUnderTheRules) {
    service().addUser("player", "password");
    const std::string picture = Jpeg_Sample(80, 40);
    const auto add = [&](const std::string& base64) {
        service().db().transact(TxMode::Write, [&](SqlTransaction& tx) {
            tx.run(
                "INSERT INTO captures (account_id, uploaded_at, jpeg_base64) SELECT id, 0, $1 "
                "FROM accounts WHERE name = 'player'",
                {base64});
        });
    };
    const auto base64 = [](const std::string& bytes) {
        std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL),
                         '\0');
        sodium_bin2base64(text.data(), text.size(),
                          reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                          sodium_base64_VARIANT_ORIGINAL);
        text.pop_back();
        return text;
    };
    for (int i = 0; i < kCapturesKept - 1; ++i) {
        add(base64(Jpeg_WithComment(picture, kHtml)));
    }
    add(base64("\xFF\xD8\xFF\xE0" + kHtml + "\xFF\xD9"));
    add("not base64 at all!");
    service().db().transact(TxMode::Write, [](SqlTransaction& tx) { Captures_ReencodeStored(tx); });
    // One too many: the oldest goes; the two unreadable go.
    EXPECT_EQ(stored(), kCapturesKept - 2);
    const std::string bytes = served(newestId());
    EXPECT_EQ(Jpeg_DecodedSize(bytes), std::pair(80, 40));
    EXPECT_THAT(bytes, Not(HasSubstr("<script")));
}

MATGO_ON_BOTH_BACKENDS(CaptureTest);

}  // namespace
}  // namespace matgo::test
