/*
 * Unit tests for the form helpers: percent-decoding with or without '+' as a blank, encoding of
 * query values, finding a field in a urlencoded body, taking the boundary from a multipart
 * Content-Type, and splitting a multipart body into parts. Each test feeds literal inputs and
 * compares exact results; bad escapes are expected to pass through decoding unchanged, while
 * lookups, boundaries and multipart bodies that don't qualify give std::nullopt.
 */
#include <gmock/gmock.h>

#include "http/http_form.h"

namespace matgo::test {
namespace {

TEST(HttpForm, DecodesPercentEscapesAndFormBlanks) {
    struct Case {
        const char* text;
        bool plusIsBlank;
        const char* decoded;
    };
    // Hex digits count in either case; a '%' not followed by two hex digits, as in "100%" or
    // "%zz", is kept as it stands.
    const Case cases[] = {
        {"a%20b", false, "a b"},  {"a+b", true, "a b"},
        {"a+b", false, "a+b"},    {"%ED%99%8D%EA%B8%B8", true, "홍길"},
        {"%7e%7E", true, "~~"},   {"100%", true, "100%"},
        {"%zz%4", true, "%zz%4"}, {"%2", true, "%2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HttpForm_Decode(c.text, c.plusIsBlank), std::string(c.decoded)) << c.text;
    }
    // %00 decodes to a real NUL byte, so the expected string states its length 3 rather than
    // ending at the NUL.
    EXPECT_EQ(HttpForm_Decode("a%00b", true), std::string("a\0b", 3));
}

TEST(HttpForm, EncodesAQueryValueThatDecodesBack) {
    EXPECT_EQ(HttpForm_Encode("홍 a&b=c/d?"), "%ED%99%8D%20a%26b%3Dc%2Fd%3F");
    // These characters stay as they are; others, blanks and '/' included, become %XX with
    // upper-case hex.
    EXPECT_EQ(HttpForm_Encode("Az09-_.!~*'()"), "Az09-_.!~*'()");
    const std::string any = "+ %|^\"<>\x01\xff";
    // Decoding with plusIsBlank true means the encoder must escape '+' itself, or it would come
    // back as a blank.
    EXPECT_EQ(HttpForm_Decode(HttpForm_Encode(any), true), any);
}

TEST(HttpForm, AValueIsTheFirstOfItsKeyDecoded) {
    // The repeated "name" gives its first value, "flag" without '=' reads as empty, and keys are
    // decoded before matching, so "a%62c" matches "abc".
    const std::string text = "name=%ED%99%8D+a&flag&name=second&empty=&a%62c=d";
    EXPECT_EQ(HttpForm_Value(text, "name"), "홍 a");
    EXPECT_EQ(HttpForm_Value(text, "flag"), "");
    EXPECT_EQ(HttpForm_Value(text, "empty"), "");
    EXPECT_EQ(HttpForm_Value(text, "abc"), "d");
    EXPECT_EQ(HttpForm_Value(text, "missing"), std::nullopt);
    EXPECT_EQ(HttpForm_Value("", "name"), std::nullopt);
}

TEST(HttpForm, TheBoundaryComesFromAMultipartContentType) {
    EXPECT_EQ(HttpForm_Boundary("multipart/form-data; boundary=----abc"), "----abc");
    // Media type and parameter names match in any case, and a quoted boundary keeps its blank and
    // ';'.
    EXPECT_EQ(HttpForm_Boundary("Multipart/Form-Data; charset=utf-8; BOUNDARY=\"a b;c\""), "a b;c");
    EXPECT_EQ(HttpForm_Boundary("multipart/form-data"), std::nullopt);
    EXPECT_EQ(HttpForm_Boundary("multipart/form-data; boundary="), std::nullopt);
    EXPECT_EQ(HttpForm_Boundary("multipart/form-data; boundary=\"open"), std::nullopt);
    EXPECT_EQ(HttpForm_Boundary("text/plain; boundary=abc"), std::nullopt);
    EXPECT_EQ(HttpForm_Boundary("multipart/form-data; boundary=" + std::string(71, 'b')),
              std::nullopt);
}

// Builds one part on boundary "b": delimiter, disposition line, any extra header lines, the blank
// line, then the content and the CRLF that comes before the next delimiter.
std::string part(const std::string& disposition, const std::string& content,
                 const std::string& extraHead = "") {
    return "--b\r\nContent-Disposition: form-data; " + disposition + "\r\n" + extraHead + "\r\n" +
           content + "\r\n";
}

TEST(HttpForm, AMultipartBodyGivesItsFieldsAndItsFile) {
    const std::string body = "preamble\r\n" + part("name=\"name\"", "홍길동") +
                             part("name=\"capture\"; filename=\"c.jpg\"", "\xff\xd8--b\r\n\xff",
                                  "Content-Type: image/jpeg\r\n") +
                             part("NAME=empty", "") + "--b--\r\nepilogue";
    const auto parts = HttpForm_Multipart(body, "b");
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 3u);
    EXPECT_EQ((*parts)[0].name, "name");
    EXPECT_EQ((*parts)[0].content, "홍길동");
    EXPECT_FALSE((*parts)[0].file);
    EXPECT_EQ((*parts)[1].name, "capture");
    EXPECT_TRUE((*parts)[1].file);
    EXPECT_EQ((*parts)[1].filename, "c.jpg");
    EXPECT_EQ((*parts)[1].contentType, "image/jpeg");
    EXPECT_EQ((*parts)[1].content, "\xff\xd8--b\r\n\xff");
    EXPECT_EQ((*parts)[2].name, "empty");
    EXPECT_EQ((*parts)[2].content, "");
}

TEST(HttpForm, AMalformedMultipartBodyGivesNothing) {
    std::string manyParts;
    // Thirty-three parts are more than the reader is expected to accept.
    for (int i = 0; i < 33; ++i) {
        manyParts += part("name=\"f" + std::to_string(i) + "\"", "v");
    }
    // Among them: no closing delimiter, a head with no blank line, a first delimiter with extra
    // characters, no or non-form-data disposition, an unclosed quote, a filename with no name, a
    // header line without a colon or of 5000 bytes, and two file parts.
    const std::string cases[] = {
        "",
        "no delimiter at all",
        part("name=\"a\"", "never ends"),
        "--b\r\nContent-Disposition: form-data; name=\"a\"\r\nno blank line",
        part("name=\"a\"", "x") + "--b",
        "--bX\r\n" + part("name=\"a\"", "x").substr(5) + "--b--",
        "--b\r\nContent-Type: text/plain\r\n\r\nx\r\n--b--",
        "--b\r\nContent-Disposition: attachment; name=\"a\"\r\n\r\nx\r\n--b--",
        "--b\r\nContent-Disposition: form-data; name=\"a\r\n\r\nx\r\n--b--",
        "--b\r\nContent-Disposition: form-data; filename=\"x\"\r\n\r\nx\r\n--b--",
        "--b\r\nno colon here\r\n\r\nx\r\n--b--",
        "--b\r\nX-Long: " + std::string(5000, 'h') + "\r\n\r\nx\r\n--b--",
        part("name=\"a\"; filename=\"1\"", "x") + part("name=\"b\"; filename=\"\"", "y") + "--b--",
        manyParts + "--b--",
    };
    for (const std::string& body : cases) {
        EXPECT_EQ(HttpForm_Multipart(body, "b"), std::nullopt) << body.substr(0, 120);
    }
    // An empty boundary is refused even for a body that would otherwise parse.
    EXPECT_EQ(HttpForm_Multipart(part("name=\"a\"", "x") + "--b--", ""), std::nullopt);
}

}  // namespace
}  // namespace matgo::test
