/*
 * Renders the month's ranking at /ranking in pages of a hundred, reading through context.ranking
 * so entries may be a few seconds old. The query's page number is clamped to 1..kLastPage and made
 * 0-based, and the name is replaced by an empty one when Utf8_CodePoints rejects it. rankingPage
 * assembles an explanation, the named player's own line, the table with that player's row set
 * apart when it falls on another page, links to the neighbouring pages, and a search form that
 * sends the name back to this same address.
 */
#include <algorithm>
#include <charconv>

#include "base/calendar.h"
#include "http/http_form.h"
#include "online/utf8_text.h"
#include "reports/ranking.h"
#include "site/html.h"
#include "site/pages.h"
#include "site/site_text.h"

namespace matgo {

namespace {

// Also the step between pages' first ranks and the count written in the link labels.
constexpr std::int64_t kRankingPageRows = 100;
// Pages as far as a million ranked players; an address beyond shows the last of them.
constexpr std::int64_t kLastPage = 10000;
// The ranking page lies at the site's root.
constexpr std::string_view kRoot = "./";

std::string recordText(const RankEntry& e) {
    return SiteText_Record(e.wins, e.losses, e.draws);
}

// Classed cells: at phone widths a row stacks into the rank beside the name over the record and
// the money won.
std::string row(const RankEntry& e, bool own) {
    // `own` gives the row the "me" class so the player's own line stands out.
    return std::string(own ? "<tr class=\"me\">" : "<tr>") + "<td class=\"n rank\">" +
           std::to_string(e.rank) + "</td><td class=\"name\">" + Html_Escape(e.name) +
           "</td><td class=\"record\">" + recordText(e) + "</td><td class=\"n won\">" +
           Page_Money(e.moneyWon) + "</td></tr>\n";
}

// The page's rows, with the player's own row set apart before or after them when it lies on
// another page.
std::string table(const RankingPage& page, const std::optional<RankEntry>& own) {
    // Records whether the player's row already appeared among the page's entries.
    std::string rows;
    bool ownShown = false;
    for (const RankEntry& e : page.entries) {
        // Matched by name, the same key the own entry was looked up by.
        const bool isOwn = own && e.name == own->name;
        ownShown = ownShown || isOwn;
        rows += row(e, isOwn);
    }
    // The page has entries here, since rankingPage builds a table only then, so front() is valid.
    // On page 2 (ranks 101–200) a player ranked 37 goes above a gap row, one ranked 250 below it.
    if (own && !ownShown) {
        const std::string gap = "<tr><td colspan=\"4\" class=\"note gap\">…</td></tr>\n";
        rows = own->rank < page.entries.front().rank ? row(*own, true) + gap + rows
                                                     : rows + gap + row(*own, true);
    }
    return "<div class=\"table\"><table class=\"ranking\">\n<thead><tr><th class=\"n\">순위</th>"
           "<th>게임명</th><th>전적</th><th class=\"n\">딴 점수</th></tr></thead>\n<tbody>\n" +
           rows + "</tbody></table></div>\n";
}

// The query counts pages from 1 while `index` counts from 0. The name is form-encoded for the
// query and the whole query HTML-escaped for the attribute, turning & into &amp;.
std::string pageLink(std::int64_t index, const std::string& name, std::string_view text) {
    std::string query = "ranking?page=" + std::to_string(index + 1);
    if (!name.empty()) {
        query += "&name=" + HttpForm_Encode(name);
    }
    return "<a class=\"button quiet\" href=\"" + Html_Escape(query) + "\">" + std::string(text) +
           "</a>";
}

// A lone first page gets no links line. For index 2, first is 2·100+1 = 201: a link to page=2,
// "201위부터", then page=4 when more entries follow.
std::string pageLinks(std::int64_t index, const RankingPage& page, const std::string& name) {
    if (index == 0 && !page.more) {
        return {};
    }
    const std::int64_t first = index * kRankingPageRows + 1;
    std::string links = "<p>";
    if (index > 0) {
        links += pageLink(index - 1, name, "‹ 앞 " + std::to_string(kRankingPageRows) + "명") + " ";
    }
    links += std::to_string(first) + "위부터 ";
    if (page.more) {
        links += pageLink(index + 1, name, "다음 " + std::to_string(kRankingPageRows) + "명 ›");
    }
    return links + "</p>\n";
}

// Nothing without a name; a name with no entry gets the same note whether or not such a player
// exists.
std::string ownLine(const std::optional<RankEntry>& own, const std::string& name) {
    if (name.empty()) {
        return {};
    }
    if (own) {
        return "<p class=\"lead\"><b>" + Html_Escape(name) + "</b>님은 이달 <b>" +
               std::to_string(own->rank) + "위</b>입니다 (" + recordText(*own) + ", " +
               Page_Money(own->moneyWon) + ").</p>\n";
    }
    return "<p class=\"lead\"><b>" + Html_Escape(name) +
           "</b>님은 이달 게임 기록이 없어 순위에 없습니다.</p>\n";
}

// From_chars leaves `number` at 1 when the text has no leading digits or overflows, and takes a
// numeric prefix otherwise. "0" and "-5" clamp to page 1 (index 0); "20000" clamps to 10000 (index
// 9999).
std::int64_t pageIndex(const std::string& text) {
    std::int64_t number = 1;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return std::clamp<std::int64_t>(number, 1, kLastPage) - 1;
}

// The own entry is looked up only when a name was given.
std::string rankingPage(PageContext& context, const std::string& name, std::int64_t index) {
    const std::string month = Calendar_Month(context.settings.clock());
    const RankingPage page = context.ranking.page(month, index, kRankingPageRows);
    const std::optional<RankEntry> own =
        name.empty() ? std::nullopt : context.ranking.own(month, name);
    std::string body = "<section class=\"card\"><h1>" + Page_MonthText(month) + " 순위</h1>\n" +
                       "<p class=\"note\">이번 달에 한 판이라도 게임을 한 모든 회원이 이달에 딴 "
                       "점수(잃은 점수를 뺀 것) 순으로 오릅니다. 딴 점수가 같으면 승수가 많은 "
                       "회원이 앞섭니다. 순위는 몇 초마다 새로 셉니다.</p>\n" +
                       ownLine(own, name);
    // An empty page beyond the first means an address past the last ranked player; it offers a
    // link back to the first page instead of a table.
    if (page.entries.empty()) {
        body += index == 0 ? "<p>이번 달에는 아직 게임 기록이 없습니다.</p>\n"
                           : "<p>이 쪽에는 순위가 없습니다. " +
                                 pageLink(0, name,
                                          "처음 " + std::to_string(kRankingPageRows) + "명 보기") +
                                 "</p>\n";
    } else {
        body += table(page, own) + pageLinks(index, page, name);
    }
    // The search submits by GET to this address with only the name, so the result starts again at
    // the first page.
    body +=
        "<form method=\"get\" action=\"ranking\"><div class=\"field\"><label for=\"name\">"
        "게임명으로 찾기</label><input id=\"name\" name=\"name\" maxlength=\"12\" value=\"" +
        Html_Escape(name) +
        "\"></div><p><button type=\"submit\">찾기</button></p></form></section>\n"
        "<p><a class=\"button quiet\" href=\"./\">처음으로</a></p>";
    return Html_Page("이달의 순위", body, kRoot);
}

}  // namespace

// A name Utf8_CodePoints rejects is dropped, and the page is shown without an own line rather than
// refused.
void Pages_RegisterRanking(HttpRouter& router, PageContext& context) {
    router.get("/ranking", [&context](const HttpRequest& request, HttpResponse& response) {
        std::string name = request.param("name");
        Page_Send(response, rankingPage(context, Utf8_CodePoints(name) ? name : std::string(),
                                        pageIndex(request.param("page"))));
    });
}

}  // namespace matgo
