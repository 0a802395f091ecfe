/*
 * Serves the current month's ranking as one HTML page at GET /ranking. The handler keeps the name
 * parameter only when Utf8_CodePoints accepts it; otherwise it builds the page as if no name was
 * given. rankingPage reads every entry of the month in one read transaction. It then puts together
 * a line about the named user from ownLine, the table (or a note when the month has no entries)
 * and a form that sends a name back to the same route. Every name and amount placed in the markup
 * passes through Html_Escape.
 */
#include "calendar.h"
#include "html.h"
#include "online/utf8_text.h"
#include "pages.h"
#include "ranking.h"
#include "scoring/bcals/bcals.h"

namespace matgo {

namespace {

// How many rows the table shows before it only looks for the named user's row.
constexpr std::size_t kRankingPageRows = 100;
constexpr std::string_view kRoot = "./";

// Wins, losses and draws in that order, each count followed by its unit.
std::string recordText(const RankEntry& e) {
    return std::to_string(e.wins) + "승 " + std::to_string(e.losses) + "패 " +
           std::to_string(e.draws) + "무";
}

// A row for the named user gets the class me so it stands out. The amount is shown as
// Money_UnitText formats it.
std::string row(const RankEntry& e, bool own) {
    return std::string(own ? "<tr class=\"me\">" : "<tr>") + "<td class=\"n\">" +
           std::to_string(e.rank) + "</td><td>" + Html_Escape(e.name) + "</td><td>" +
           recordText(e) + "</td><td class=\"n\">" + Html_Escape(Money_UnitText(e.moneyWon)) +
           "</td></tr>\n";
}

std::string table(const std::vector<RankEntry>& entries, const std::string& name) {
    std::string rows;
    bool ownShown = false;
    // Every entry within the first kRankingPageRows is shown, and an entry whose name equals the
    // searched name is marked as the user's own.
    for (std::size_t i = 0; i < entries.size() && i < kRankingPageRows; ++i) {
        const bool own = entries[i].name == name;
        ownShown = ownShown || own;
        rows += row(entries[i], own);
    }
    // Past the first rows only the user's own row is added, after an ellipsis row. With 150
    // entries and the user 130th, the table holds rows 1 to 100, the ellipsis and row 130. The
    // search ends at the first match and does not run when the user was already shown.
    for (std::size_t i = kRankingPageRows; i < entries.size() && !ownShown; ++i) {
        if (entries[i].name == name) {
            rows += "<tr><td colspan=\"4\" class=\"note\">…</td></tr>\n" + row(entries[i], true);
            ownShown = true;
        }
    }
    return "<div class=\"table\"><table>\n<tr><th class=\"n\">순위</th><th>게임명</th>"
           "<th>전적</th><th class=\"n\">딴 점수</th></tr>\n" +
           rows + "</table></div>\n";
}

std::string ownLine(const std::vector<RankEntry>& entries, const std::string& name) {
    // No name was given, or it was dropped for failing the UTF-8 check: no line at all.
    if (name.empty()) {
        return {};
    }
    for (const RankEntry& e : entries) {
        if (e.name == name) {
            return "<p class=\"lead\"><b>" + Html_Escape(name) + "</b>님은 이달 <b>" +
                   std::to_string(e.rank) + "위</b>입니다 (" + recordText(e) + ", " +
                   Html_Escape(Money_UnitText(e.moneyWon)) + ").</p>\n";
        }
    }
    // The name matches no entry, and the month's entries hold only users with a result in it.
    return "<p class=\"lead\"><b>" + Html_Escape(name) +
           "</b>님은 이달 게임 기록이 없어 순위에 없습니다.</p>\n";
}

std::string rankingPage(PageContext& context, const std::string& name) {
    // The month comes from the settings' clock, so the page always shows the current month.
    const std::string month = Calendar_Month(context.settings.clock());
    const std::vector<RankEntry> entries = Database_Transact(
        context.db, TxMode::Read, [&](SqlTransaction& tx) { return Ranking_Month(tx, month); });
    std::string body = "<section class=\"card\"><h1>" + Page_MonthText(month) + " 순위</h1>\n" +
                       "<p class=\"note\">이번 달에 한 판이라도 게임을 한 모든 회원이 이달에 딴 "
                       "점수(잃은 점수를 뺀 것) 순으로 오릅니다. 딴 점수가 같으면 승수가 많은 "
                       "회원이 앞섭니다.</p>\n" +
                       ownLine(entries, name);
    // With no entries at all, the table is replaced by a plain note.
    body +=
        entries.empty() ? "<p>이번 달에는 아직 게임 기록이 없습니다.</p>\n" : table(entries, name);
    body +=
        "<form method=\"get\" action=\"ranking\"><div class=\"field\"><label for=\"name\">"
        "게임명으로 찾기</label><input id=\"name\" name=\"name\" maxlength=\"12\" value=\"" +
        Html_Escape(name) +
        "\"></div><p><button type=\"submit\">찾기</button></p></form></section>\n"
        "<p><a class=\"button quiet\" href=\"./\">처음으로</a></p>";
    return Html_Page("이달의 순위", body, kRoot);
}

}  // namespace

void Pages_RegisterRanking(HttpRouter& router, PageContext& context) {
    router.get("/ranking", [&context](const HttpRequest& request, HttpResponse& response) {
        std::string name = request.param("name");
        Page_Send(response, rankingPage(context, Utf8_CodePoints(name) ? name : std::string()));
    });
}

}  // namespace matgo
