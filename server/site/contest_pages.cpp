/*
 * Builds the monthly contest page and takes sign-ups for it. A GET shows the form with the count
 * of this month's entrants. A POST checks the name and password through Page_WithAccount and
 * enters the account for the current month. If the account has already entered, the same form is
 * shown again with the refusal.
 */
#include "base/calendar.h"
#include "site/html.h"
#include "site/pages.h"

namespace matgo {

namespace {

// Counts this month's entries in a read transaction and renders the page. The month comes from the
// clock on every call, so the count and heading switch over as soon as the month changes. A
// problem in `state`, and the name as typed, are shown through Page_CredentialFields.
std::string contestForm(PageContext& context, const FormState& state) {
    const std::string month = Calendar_Month(context.settings.clock());
    const std::int64_t entrants =
        Database_Transact(context.db, TxMode::Read, [&](SqlTransaction& tx) {
            return Sql_Int(
                tx.run("SELECT COUNT(*) FROM contest_entries WHERE month = $1", {month}).at(0), 0);
        });
    return Html_Page(
        "게임대회 신청",
        "<section class=\"card\"><h1>" + Page_MonthText(month) +
            " 벨모라맞고 게임대회</h1>\n"
            "<p>대회에 신청하신 회원님은 이번 달 동안 게임에서 아이템을 사용하실 수 있습니다. "
            "신청은 달마다 새로 하십시오.</p>\n"
            "<p class=\"note\">이달의 순위에는 신청과 관계없이 이번 달에 게임을 한 모든 회원이 "
            "오릅니다. <a href=\"ranking\">이달의 순위 보기</a></p>\n"
            "<p>현재 신청자: <b>" +
            std::to_string(entrants) + "명</b></p>\n<form method=\"post\">\n" +
            Page_CredentialFields(state, "./") +
            "<p><button type=\"submit\">신청하기</button></p>\n</form></section>",
        "./");
}

void enter(PageContext& context, const HttpRequest& request, HttpResponse& response) {
    FormState state = Page_SentForm(request);
    const std::int64_t now = context.settings.clock();
    // `now` is read once, so the month entered and the time recorded for the entry come from the
    // same instant. A false result from Accounts_EnterContest becomes the refusal for an entry
    // already made this month.
    state.problem =
        Page_WithAccount(context, request, [&](SqlTransaction& tx, const AccountRow& a) {
            return Accounts_EnterContest(tx, a.id, Calendar_Month(now), now)
                       ? std::nullopt
                       : std::optional<FormProblem>(
                             {kRefusedState, "", "이번 달 게임대회에는 이미 신청하셨습니다."});
        });
    if (state.problem) {
        // The form is sent again with the problem's own status, so a sign-in failure and a
        // repeated entry each keep their status.
        Page_Send(response, contestForm(context, state), state.problem->status);
        return;
    }
    Page_Send(response, Html_Message("게임대회 신청",
                                     "게임대회에 신청되었습니다. 게임에 다시 접속하시면 "
                                     "아이템을 사용하실 수 있습니다.",
                                     "contest", "./"));
}

}  // namespace

void Pages_RegisterContest(HttpRouter& router, PageContext& context) {
    router.get("/contest", [&context](const HttpRequest&, HttpResponse& response) {
        Page_Send(response, contestForm(context, {}));
    });
    router.post("/contest", [&context](const HttpRequest& request, HttpResponse& response) {
        enter(context, request, response);
    });
}

}  // namespace matgo
