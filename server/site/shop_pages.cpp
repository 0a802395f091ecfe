#include <charconv>

#include "base/money_text.h"
#include "game/item_catalog.h"
#include "scoring/bcals/bcals.h"
#include "site/html.h"
#include "site/pages.h"

namespace matgo {

namespace {

constexpr int kMaxPurchase = 99;
// The shop is one folder below the site's root.
constexpr std::string_view kRoot = "../";

std::optional<int> numberIn(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::string shopForm() {
    std::string rows;
    std::string options;
    for (int i = 0; i < static_cast<int>(std::size(kItemCatalog)); ++i) {
        const ItemInfo& item = kItemCatalog[i];
        rows += "<tr><td>" + Html_Escape(item.name) + "</td><td class=\"n\">" +
                Html_Escape(Money_UnitText(item.price)) + "</td></tr>\n";
        options +=
            "<option value=\"" + std::to_string(i) + "\">" + Html_Escape(item.name) + "</option>";
    }
    return Html_Page(
        "아이템충전",
        "<section class=\"card\"><h1>아이템충전</h1>\n<p>아이템은 보유 점수로 구입합니다. "
        "구입한 아이템은 게임의 [아이템] 버튼으로 다음 판에 사용할 수 있습니다 (이달의 "
        "<a href=\"../contest\">게임대회</a>에 신청한 회원).</p>\n"
        "<div class=\"table\"><table><tr><th>아이템</th><th class=\"n\">가격</th></tr>\n" +
            rows +
            "</table></div></section>\n<section class=\"card\"><h2>구입하기</h2>\n"
            "<form method=\"post\">\n" +
            Page_CredentialInputs() +
            "<div class=\"field\"><label for=\"item\">아이템</label><select id=\"item\" "
            "name=\"item\">" +
            options +
            "</select></div>\n<div class=\"field\"><label for=\"count\">개수 (1-99)</label>"
            "<input id=\"count\" name=\"count\" type=\"number\" min=\"1\" max=\"99\" "
            "value=\"1\"></div>\n<p><button type=\"submit\">구입하기</button></p>\n"
            "</form></section>",
        kRoot);
}

std::string buy(SqlTransaction& tx, const AccountRow& account, int item, int count) {
    const std::string cost = BCals_Multiply(kItemCatalog[item].price, std::to_string(count));
    const std::string balance = BCals_Subtract(account.balance, cost);
    if (Money_Compare(balance, "0") < 0) {
        return "보유 점수가 부족합니다. 필요한 점수: " + Money_UnitText(cost);
    }
    Accounts_SetBalance(tx, account.id, balance);
    Accounts_AddItems(tx, account.id, item, count);
    return std::string(kItemCatalog[item].name) + " " + std::to_string(count) +
           "개를 구입했습니다. 남은 점수: " + Money_UnitText(balance);
}

}  // namespace

void Pages_RegisterShop(HttpRouter& router, PageContext& context) {
    router.get("/shop/items",
               [](const HttpRequest&, HttpResponse& response) { Page_Send(response, shopForm()); });
    router.post("/shop/items", [&context](const HttpRequest& request, HttpResponse& response) {
        const auto item = numberIn(Page_FormField(request, "item"), 0,
                                   static_cast<int>(std::size(kItemCatalog)) - 1);
        const auto count = numberIn(Page_FormField(request, "count"), 1, kMaxPurchase);
        if (!item || !count) {
            Page_Send(response,
                      Html_Message("아이템충전", "아이템과 개수를 확인해 주십시오", "items", kRoot),
                      400);
            return;
        }
        const std::string message = Page_WithAccount(
            context, request,
            [&](SqlTransaction& tx, const AccountRow& a) { return buy(tx, a, *item, *count); });
        Page_Send(response, Html_Message("아이템충전", message, "items", kRoot));
    });
}

}  // namespace matgo
