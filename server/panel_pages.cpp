/*
 * Registers on the HTTP server the home page, the small panels the game shows, the news page and
 * the numbered redirects. Ranking panels read the current month's ranking through Ranking_Month in
 * a read transaction, and news comes from a single row. Each builder returns HTML that page()
 * sends with Page_Send.
 */
#include <functional>

#include "calendar.h"
#include "html.h"
#include "pages.h"
#include "ranking.h"
#include "scoring/bcals/bcals.h"

namespace matgo {

namespace {

// The number of rows shown by the ranking panel and by the result panel; both draw from the same
// full ranking.
constexpr std::size_t kRankingPanelRows = 15;
constexpr std::size_t kResultPanelRows = 5;

// Views into string literals, so the table can be constexpr and needs no storage of its own.
struct Redirect {
    std::string_view number;
    std::string_view path;
};

// The numbered addresses the game opens ("redir.asp?no=N") and the pages they lead to.
constexpr Redirect kRedirects[] = {
    {"1", "member/join"}, {"2", "member/lost"}, {"3", "member/topup"}, {"4", "shop/items"},
    {"6", "bye"},         {"7", "capture"},     {"9", "contest"},
};

// Links are relative, so they resolve under whatever prefix served this page. The public URL is
// shown only when set, and then escaped.
std::string homePage(const ServiceSettings& settings) {
    std::string body =
        "<h1>벨모라맞고</h1>\n<ul>\n"
        "<li><a href=\"member/join\">무료 회원가입</a></li>\n"
        "<li><a href=\"member/lost\">게임명/비밀번호 분실</a></li>\n"
        "<li><a href=\"member/topup\">무료충전</a></li>\n"
        "<li><a href=\"shop/items\">아이템충전</a></li>\n"
        "<li><a href=\"contest\">이달의 게임대회 신청</a></li>\n"
        "<li><a href=\"capture\">캡쳐 갤러리</a></li>\n"
        "<li><a href=\"ad/web3.asp?sid=\">이달의 순위</a></li>\n"
        "<li><a href=\"today/gostop.asp\">오늘의 소식</a></li>\n</ul>\n";
    if (!settings.publicUrl.empty()) {
        body += "<p class=\"note\">게임의 서버 주소: " + Html_Escape(settings.publicUrl) + "</p>";
    }
    return Html_Page("벨모라맞고", body);
}

// Takes the first limit entries, already ranked. With no entries at all, a single placeholder row
// stands in for the table.
std::string rankingRows(const std::vector<RankEntry>& entries, std::size_t limit) {
    std::string rows;
    for (std::size_t i = 0; i < entries.size() && i < limit; ++i) {
        const RankEntry& e = entries[i];
        rows += "<tr><td>" + std::to_string(e.rank) + "</td><td>" + Html_Escape(e.name) +
                "</td><td>" + std::to_string(e.wins) + "승 " + std::to_string(e.losses) +
                "패</td><td>" + Html_Escape(Money_UnitText(e.moneyWon)) + "</td></tr>\n";
    }
    return rows.empty() ? "<tr><td>아직 기록이 없습니다</td></tr>\n" : rows;
}

std::vector<RankEntry> monthRanking(PageContext& context, const std::string& month) {
    return Database_Transact(context.db, TxMode::Read,
                             [&](SqlTransaction& tx) { return Ranking_Month(tx, month); });
}

// The sid parameter names the player. The whole ranking is scanned, so a player below the shown
// rows still gets a line with rank and record; an empty sid matches no one.
std::string rankingPanel(PageContext& context, const std::string& name) {
    const std::string month = Calendar_Month(context.settings.clock());
    const std::vector<RankEntry> entries = monthRanking(context, month);
    std::string body = "<b>" + Html_Escape(month) + " 순위</b>\n<table>\n" +
                       rankingRows(entries, kRankingPanelRows) + "</table>\n";
    for (const RankEntry& e : entries) {
        if (!name.empty() && e.name == name) {
            body += "<p>" + Html_Escape(name) + "님: " + std::to_string(e.rank) + "위, " +
                    std::to_string(e.wins) + "승 " + std::to_string(e.losses) + "패 " +
                    std::to_string(e.draws) + "무, " + Html_Escape(Money_UnitText(e.moneyWon)) +
                    "</p>";
        }
    }
    return Html_Page("순위", body, true);
}

std::string resultPanel(PageContext& context) {
    const std::string month = Calendar_Month(context.settings.clock());
    return Html_Page("이달의 고수",
                     "<b>이달의 고수</b>\n<table>\n" +
                         rankingRows(monthRanking(context, month), kResultPanelRows) + "</table>",
                     true);
}

std::string newsText(PageContext& context) {
    // The news is the row with id 1. Without it the text is empty, and each page shows its own
    // fallback.
    const auto rows = Database_Transact(context.db, TxMode::Read, [](SqlTransaction& tx) {
        return tx.run("SELECT body FROM news WHERE id = 1");
    });
    return rows.empty() ? std::string() : Sql_Text(rows.front(), 0);
}

std::string newsPage(PageContext& context) {
    const std::string text = newsText(context);
    return Html_Page(
        "벨모라맞고 투데이",
        "<h1>오늘의 소식</h1>\n<p>" +
            (text.empty() ? std::string("오늘은 새 소식이 없습니다.") : Html_Lines(text)) + "</p>");
}

std::string bannerPanel(PageContext& context) {
    const std::string text = newsText(context);
    // Takes the first line of the news. With no newline, find gives npos and substr keeps the
    // whole text; an empty headline falls back to a fixed greeting.
    const std::string headline = text.substr(0, text.find('\n'));
    return Html_Page("벨모라맞고",
                     "<b>벨모라맞고에 오신 것을 환영합니다!</b><br>\n" +
                         Html_Escape(headline.empty() ? "즐거운 게임 되십시요" : headline),
                     true);
}

void redirect(const ServiceSettings& settings, const httplib::Request& request,
              httplib::Response& response) {
    // The number must match exactly, so a missing or unknown one such as "5" gets a 404 page. With
    // no public URL the target stays relative; otherwise the URL already ends in "/", so
    // "member/join" follows it directly.
    const std::string number = request.get_param_value("no");
    for (const Redirect& r : kRedirects) {
        if (r.number == number) {
            response.set_redirect(settings.publicUrl + std::string(r.path));
            return;
        }
    }
    Page_Send(response, Html_Message("벨모라맞고", "없는 페이지입니다", "./"), 404);
}

using PageBuilder = std::function<std::string(const httplib::Request&)>;

void page(httplib::Server& server, const std::string& path, PageBuilder builder) {
    // The builder is moved into the handler, and every page answers with Page_Send's default
    // status.
    server.Get(path, [builder = std::move(builder)](const httplib::Request& request,
                                                    httplib::Response& response) {
        Page_Send(response, builder(request));
    });
}

}  // namespace

void Pages_RegisterPanels(httplib::Server& server, PageContext& context) {
    // Each handler captures context by reference, so the context must outlive the server's
    // handling of requests.
    page(server, "/", [&context](const httplib::Request&) { return homePage(context.settings); });
    page(server, "/bye", [](const httplib::Request&) {
        return Html_Page("벨모라맞고",
                         "<h1>벨모라맞고 재미있으셨나요?</h1>\n<p>이용해 주셔서 감사합니다.</p>\n"
                         "<p><a href=\"ad/web3.asp?sid=\">이달의 순위 보기</a></p>");
    });
    page(server, "/ad/login.asp",
         [&context](const httplib::Request&) { return bannerPanel(context); });
    page(server, "/ad/ad.asp", [](const httplib::Request&) {
        return Html_Page(
            "벨모라맞고",
            "<b>아이템으로 더 크게!</b><br>\n"
            "<a href=\"../shop/items\">아이템충전</a> | <a href=\"../contest\">게임대회</a>",
            true);
    });
    page(server, "/ad/web3.asp", [&context](const httplib::Request& request) {
        return rankingPanel(context, request.get_param_value("sid"));
    });
    page(server, "/ad/result2.asp",
         [&context](const httplib::Request&) { return resultPanel(context); });
    // The game appends "/today/gostop.asp" to a base URL that ends in "/".
    for (const char* path : {"/today/gostop.asp", "//today/gostop.asp"}) {
        page(server, path, [&context](const httplib::Request&) { return newsPage(context); });
    }
    // One handler serves both methods, so GET and POST of the same number lead to the same page.
    const auto redirectHandler = [&context](const httplib::Request& request,
                                            httplib::Response& response) {
        redirect(context.settings, request, response);
    };
    // The closing page and the contest page are opened with an empty POST.
    server.Get("/redir.asp", redirectHandler);
    server.Post("/redir.asp", redirectHandler);
}

}  // namespace matgo
