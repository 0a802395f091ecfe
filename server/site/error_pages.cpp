/*
 * Picks the page for a refused or failed request by HTTP status and sends it, styled like the rest
 * of the site. Its links lead back to the root, worked out from the path that was asked for.
 */
#include "site/error_pages.h"

#include "site/html.h"
#include "site/pages.h"

namespace matgo {

namespace {

struct ErrorText {
    int status;
    std::string_view title;
    std::string_view message;
};

// What a visitor reads for each refusal of the front or the router, in plain words.
constexpr ErrorText kErrors[] = {
    {404, "없는 페이지", "찾으시는 페이지가 없습니다. 주소를 확인해 주십시오."},
    {413, "너무 큰 내용", "보내신 내용이 너무 커서 받을 수 없습니다."},
    {431, "너무 긴 주소", "주소가 너무 길어서 열 수 없습니다. 처음 화면에서 다시 찾아 주십시오."},
    {500, "잠시 후 다시", "지금은 처리하지 못했습니다. 잠시 후 다시 이용해 주십시오."},
};

constexpr ErrorText kOtherError = {400, "열 수 없는 주소",
                                   "이 주소로는 페이지를 열 수 없습니다. 주소를 확인해 주십시오."};

}  // namespace

void ErrorPage_Send(HttpResponse& response, int status, std::string_view path) {
    // A status not in kErrors gets the general text but keeps its own status. For example, 405
    // shows kOtherError's words and is sent as 405.
    ErrorText text = kOtherError;
    for (const ErrorText& e : kErrors) {
        if (e.status == status) {
            text = e;
        }
    }
    // Both the back link and the page's root are the way up from `path`. For example, "/member/x"
    // gives "../".
    const std::string root = Html_RootOf(path);
    Page_Send(response, Html_Message(text.title, text.message, root, root), status);
}

}  // namespace matgo
