/*
 * Serves the player's own page at /member/me. A GET shows only the sign-in form. A POST passes the
 * request to Page_WithAccount, whose callback reads the account, item counts, contest entry and
 * month's ranking entry in one transaction and renders them; when a problem comes back instead,
 * the form is shown again with that problem and its status. The month is taken once from the
 * service clock and used for both the read and the headings, so the figures and the titles name
 * the same month.
 */
#include "accounts/authentication.h"
#include "accounts/index_score.h"
#include "base/calendar.h"
#include "game/item_catalog.h"
#include "http/http_form.h"
#include "reports/ranking.h"
#include "site/html.h"
#include "site/pages.h"
#include "site/site_text.h"

namespace matgo {

namespace {

// Pages here lie in the member folder, so links and assets climb one level to reach the site's
// root.
constexpr std::string_view kRoot = "../";

// Everything the page shows, read in a single transaction so the balance, items and month's entry
// agree with each other.
struct PlayerView {
    AccountRow account;
    std::array<std::int64_t, kItemKinds> items{};
    bool contest = false;
    std::optional<RankEntry> month;  // nothing without a game this month
};

// The lookup is dereferenced without a check: the caller passes the id of the account
// Page_WithAccount has just found in this same transaction. The month's entry is looked up by
// name, not id.
PlayerView readPlayer(PageContext& context, SqlTransaction& tx, std::int64_t id,
                      const std::string& month) {
    PlayerView view;
    view.account = *Accounts_FindById(tx, context.db.dialect(), id, false);
    view.items = Accounts_ItemCounts(tx, id);
    view.contest = Accounts_ContestEntered(tx, id, month);
    view.month = Ranking_Own(tx, month, view.account.name);
    return view;
}

std::string figure(std::string_view label, const std::string& value) {
    return "<div class=\"figure\"><span>" + std::string(label) + "</span><b>" + value +
           "</b></div>";
}

// One row per item kind in catalogue order; view.items is indexed the same way, so both hold
// kItemKinds entries.
std::string itemTable(const PlayerView& view) {
    std::string rows;
    for (int i = 0; i < kItemKinds; ++i) {
        rows += "<tr><td>" + std::string(kItemCatalog[i].name) + "</td><td class=\"n\">" +
                std::to_string(view.items[i]) + "개</td></tr>\n";
    }
    return "<div class=\"table\"><table>\n<tr><th>아이템</th><th class=\"n\">보유</th></tr>\n" +
           rows + "</table></div>\n";
}

// Rank, record and money won appear only when the player has an entry this month; the contest line
// and the ranking link show either way, the name form-encoded for the query and then escaped for
// the attribute.
std::string monthSection(const PlayerView& view, const std::string& month) {
    std::string body = "<section class=\"card\"><h2>" + Page_MonthText(month) + " 기록</h2>\n";
    if (!view.month) {
        body += "<p>이번 달에는 아직 게임 기록이 없습니다.</p>\n";
    } else {
        const RankEntry& e = *view.month;
        body += "<div class=\"figures\">" + figure("순위", std::to_string(e.rank) + "위") +
                figure("전적", SiteText_Record(e.wins, e.losses, e.draws)) +
                figure("딴 점수", Page_Money(e.moneyWon)) + "</div>\n";
    }
    body +=
        std::string("<p>이달의 게임대회: ") +
        (view.contest ? "신청함" : "신청 안 함 · <a href=\"../contest\">신청하기</a>") +
        "</p>\n<p><a href=\"../ranking?name=" + Html_Escape(HttpForm_Encode(view.account.name)) +
        "\">이달의 순위에서 보기</a></p></section>\n";
    return body;
}

// The 지수 figure is computed here from the lifetime wins, losses and draws rather than read from
// the account.
std::string playerPage(const PlayerView& view, const std::string& month) {
    const AccountRow& a = view.account;
    return Html_Page(
        "내 정보",
        "<section class=\"card\"><h1>" + Html_Escape(a.name) + "님의 정보</h1>\n" +
            "<div class=\"figures\">" + figure("보유 점수", Page_Money(a.balance)) +
            figure("통산 전적", SiteText_Record(a.wins, a.losses, a.draws)) +
            figure("지수", std::to_string(IndexScore(a.wins, a.losses, a.draws))) +
            figure("미션 성공", std::to_string(a.missionWins) + "번") + "</div>\n" +
            "<p><a href=\"topup\">무료충전</a> · <a href=\"../shop/items\">아이템충전</a></p>"
            "</section>\n" +
            monthSection(view, month) + "<section class=\"card\"><h2>아이템</h2>\n" +
            itemTable(view) + "</section>",
        kRoot);
}

std::string signInForm(const FormState& state) {
    return Html_Page("내 정보",
                     "<section class=\"card\"><h1>내 정보 보기</h1>\n"
                     "<p class=\"note\">게임명과 비밀번호로 로그인하시면 보유 점수, 아이템, "
                     "이달의 기록을 보여 드립니다.</p>\n<form method=\"post\">\n" +
                         Page_CredentialFields(state, kRoot) +
                         "<p><button type=\"submit\">로그인</button></p>\n</form></section>",
                     kRoot);
}

// `view` stays default-built until the callback fills it; it is rendered only when no problem came
// back, so a refused sign-in never shows an empty view.
void showPlayer(PageContext& context, const HttpRequest& request, HttpResponse& response) {
    FormState state = Page_SentForm(request);
    const std::int64_t now = context.settings.clock();
    const std::string month = Calendar_Month(now);
    PlayerView view;
    state.problem =
        Page_WithAccount(context, request, [&](SqlTransaction& tx, const AccountRow& account) {
            view = readPlayer(context, tx, account.id, month);
            // An empty optional tells Page_WithAccount the read succeeded and the transaction can
            // finish.
            return std::optional<FormProblem>();
        });
    if (state.problem) {
        Page_Send(response, signInForm(state), state.problem->status);
        return;
    }
    Page_Send(response, playerPage(view, month));
}

}  // namespace

// Only the POST carries credentials; the GET always shows a blank form.
void Pages_RegisterPlayer(HttpRouter& router, PageContext& context) {
    router.get("/member/me", [](const HttpRequest&, HttpResponse& response) {
        Page_Send(response, signInForm({}));
    });
    router.post("/member/me", [&context](const HttpRequest& request, HttpResponse& response) {
        showPlayer(context, request, response);
    });
}

}  // namespace matgo
