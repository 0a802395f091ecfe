#include <functional>

#include <algorithm>
#include <string_view>

#include "base/calendar.h"
#include "base/money_text.h"
#include "http/http_form.h"
#include "reports/ranking.h"
#include "site/html.h"
#include "site/pages.h"
#include "site/site_text.h"

namespace matgo {

namespace {

// As many rows as the ranking panel shows whole with names of the longest kind.
constexpr std::int64_t kRankingPanelRows = 10;
constexpr std::int64_t kResultPanelRows = 5;

struct Redirect {
    std::string_view number;
    std::string_view path;
};

// The numbered addresses the game opens ("redir.asp?no=N") and the pages they lead to.
constexpr Redirect kRedirects[] = {
    {"1", "member/join"}, {"2", "member/lost"}, {"3", "member/topup"}, {"4", "shop/items"},
    {"6", "bye"},         {"7", "capture"},     {"9", "contest"},
};

// The pages of the site, as the home page lists them.
struct SiteLink {
    std::string_view path;
    std::string_view title;
    std::string_view about;
};

constexpr SiteLink kSiteLinks[] = {
    {"member/join", "무료 회원가입", "게임명을 정하고 바로 시작하십시오"},
    {"member/me", "내 정보", "보유 점수, 아이템, 이달의 기록"},
    {"ranking", "이달의 순위", "이번 달 딴 점수 순위"},
    {"member/topup", "무료충전", "점수가 모자랄 때 하루 한 번"},
    {"shop/items", "아이템충전", "서비스피와 점당 아이템"},
    {"contest", "이달의 게임대회", "신청하면 아이템을 쓸 수 있습니다"},
    {"capture", "캡처 갤러리", "멋진 판을 자랑하십시오"},
    {"news", "오늘의 소식", "운영자의 새 소식"},
    {"member/lost", "게임명/비밀번호 분실", "운영자에게 문의하는 방법"},
};

std::string homePage(const ServiceSettings& settings) {
    std::string tiles;
    for (const SiteLink& link : kSiteLinks) {
        tiles += "<a class=\"tile\" href=\"" + std::string(link.path) + "\"><b>" +
                 std::string(link.title) + "</b><span>" + std::string(link.about) + "</span></a>\n";
    }
    std::string body =
        "<section class=\"card\"><h1>벨모라맞고에 오신 것을 환영합니다</h1>\n"
        "<p class=\"lead\">컴퓨터와 한 판 한 판 겨루는 맞고 게임입니다. 게임의 점수와 "
        "아이템, 이달의 순위를 이곳에서 보실 수 있습니다.</p></section>\n"
        "<div class=\"tiles\">\n" +
        tiles + "</div>\n";
    if (!settings.publicUrl.empty()) {
        body += "<p class=\"note\">게임의 서버 주소: " + Html_Escape(settings.publicUrl) + "</p>";
    }
    return Html_Page("", body, "./");
}

std::string byePage() {
    return Html_Page("감사합니다",
                     "<section class=\"card\"><h1>벨모라맞고 재미있으셨나요?</h1>\n"
                     "<p>이용해 주셔서 감사합니다.</p>\n"
                     "<p><a class=\"button\" href=\"ranking\">이달의 순위 보기</a> "
                     "<a class=\"button quiet\" href=\"./\">처음으로</a></p></section>",
                     "./");
}

// A panel's table of entries: the rank, and the name over the money won (a name of the longest
// kind and an amount in the hundreds of millions do not both fit on one line of a panel's width);
// the paragraph `none` when there are no entries.
std::string panelTable(const std::vector<RankEntry>& entries, const std::string& name,
                       std::string_view none) {
    if (entries.empty()) {
        return "<p>" + std::string(none) + "</p>\n";
    }
    std::string table = "<table cellspacing=\"0\">\n";
    for (const RankEntry& e : entries) {
        table += std::string(e.name == name ? "<tr class=\"me\">" : "<tr>") + "<td class=\"r\">" +
                 std::to_string(e.rank) + "</td><td>" + Html_Escape(e.name) + "<div class=\"n\">" +
                 Html_Escape(SiteText_Money(e.moneyWon)) + "</div></td></tr>\n";
    }
    return table + "</table>\n";
}

std::string rankingPanel(PageContext& context, const std::string& name) {
    const std::string month = Calendar_Month(context.settings.clock());
    const RankingPage top = context.ranking.page(month, 0, kRankingPanelRows);
    std::string body = "<p class=\"title\">" + Page_MonthText(month) + " 순위</p>\n";
    body += panelTable(top.entries, name, "아직 기록이 없습니다.");
    const auto own = name.empty() ? std::nullopt : context.ranking.own(month, name);
    if (own) {
        body += "<p class=\"me\">" + Html_Escape(name) + "님 " + std::to_string(own->rank) + "위 " +
                SiteText_Record(own->wins, own->losses, own->draws) + "<br>" +
                Html_Escape(SiteText_Money(own->moneyWon)) + "</p>\n";
    } else {
        // Everyone who finishes a hand this month is ranked; a player not yet there learns how.
        body += "<p class=\"note\">" + (name.empty() ? std::string() : Html_Escape(name) + "님, ") +
                "이번 달에 한 판을 마치면 순위에 오릅니다.</p>\n";
    }
    body += "<p><a href=\"../ranking?name=" + Html_Escape(HttpForm_Encode(name)) +
            "\">전체 순위 보기</a></p>";
    return Html_Panel("순위", body);
}

// The month's best: only those who came out ahead this month, who lead the ranking.
std::string resultPanel(PageContext& context) {
    const std::string month = Calendar_Month(context.settings.clock());
    std::vector<RankEntry> winners = context.ranking.page(month, 0, kResultPanelRows).entries;
    std::erase_if(winners, [](const RankEntry& e) { return Money_Compare(e.moneyWon, "0") <= 0; });
    return Html_Panel("이달의 고수",
                      "<p class=\"title\">이달의 고수</p>\n" +
                          panelTable(winners, {}, "이번 달에는 아직 점수를 딴 회원이 없습니다."));
}

std::string newsText(PageContext& context) {
    const auto rows = Database_Transact(context.db, TxMode::Read, [](SqlTransaction& tx) {
        return tx.run("SELECT body FROM news WHERE id = 1");
    });
    return rows.empty() ? std::string() : Sql_Text(rows.front(), 0);
}

std::string newsBody(PageContext& context) {
    const std::string text = newsText(context);
    return text.empty() ? std::string("오늘은 새 소식이 없습니다.") : Html_Lines(text);
}

// Shown in the game's news window.
std::string newsPanel(PageContext& context) {
    return Html_Panel("벨모라맞고 투데이",
                      "<p class=\"title\">오늘의 소식</p>\n<p>" + newsBody(context) + "</p>");
}

// The same news as a page of the site, which the home page links.
std::string newsPage(PageContext& context) {
    return Html_Page("오늘의 소식",
                     "<section class=\"card\"><h1>오늘의 소식</h1>\n<p class=\"news\">" +
                         newsBody(context) +
                         "</p>\n<p class=\"note\">게임을 시작하면 게임 창에도 이 소식이 "
                         "나옵니다.</p></section>",
                     "./");
}

std::string bannerPanel(PageContext& context) {
    const std::string text = newsText(context);
    const std::string headline = text.substr(0, text.find('\n'));
    return Html_Panel("벨모라맞고",
                      "<b>벨모라맞고에 오신 것을 환영합니다!</b><br>\n" +
                          Html_Escape(headline.empty() ? "즐거운 시간 보내십시오." : headline));
}

void redirect(const ServiceSettings& settings, const HttpRequest& request, HttpResponse& response) {
    const std::string number = request.param("no");
    for (const Redirect& r : kRedirects) {
        if (r.number == number) {
            response.setRedirect(settings.publicUrl + std::string(r.path));
            return;
        }
    }
    Page_Send(response, Html_Message("없는 페이지", "찾으시는 페이지가 없습니다.", "./", "./"),
              404);
}

using PageBuilder = std::function<std::string(const HttpRequest&)>;

void page(HttpRouter& router, const std::string& path, PageBuilder builder) {
    router.get(path,
               [builder = std::move(builder)](const HttpRequest& request, HttpResponse& response) {
                   Page_Send(response, builder(request));
               });
}

}  // namespace

void Pages_RegisterPanels(HttpRouter& router, PageContext& context) {
    page(router, "/", [&context](const HttpRequest&) { return homePage(context.settings); });
    page(router, "/bye", [](const HttpRequest&) { return byePage(); });
    page(router, "/ad/login.asp", [&context](const HttpRequest&) { return bannerPanel(context); });
    page(router, "/ad/ad.asp", [](const HttpRequest&) {
        return Html_Panel("벨모라맞고",
                          "<b>아이템으로 더 크게!</b><br>\n"
                          "<a href=\"../shop/items\">아이템충전</a> | "
                          "<a href=\"../contest\">게임대회</a> | "
                          "<a href=\"../member/me\">내 정보</a>");
    });
    page(router, "/ad/web3.asp", [&context](const HttpRequest& request) {
        return rankingPanel(context, request.param("sid"));
    });
    page(router, "/ad/result2.asp",
         [&context](const HttpRequest&) { return resultPanel(context); });
    // The game appends "/today/gostop.asp" to a base URL that ends in "/".
    for (const char* path : {"/today/gostop.asp", "//today/gostop.asp"}) {
        page(router, path, [&context](const HttpRequest&) { return newsPanel(context); });
    }
    page(router, "/news", [&context](const HttpRequest&) { return newsPage(context); });
    const auto redirectHandler = [&context](const HttpRequest& request, HttpResponse& response) {
        redirect(context.settings, request, response);
    };
    // The closing page and the contest page are opened with an empty POST.
    router.get("/redir.asp", redirectHandler);
    router.post("/redir.asp", redirectHandler);
}

}  // namespace matgo
