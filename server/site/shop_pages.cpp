/*
 * Sells items for the player's points at /shop/items. A GET shows the price list and an order
 * form; a POST validates the item and count and, inside the transaction Page_WithAccount provides,
 * debits the cost and adds the items. A refused order shows the form again with the sent values,
 * the problem and its status; a completed one shows the items bought and the balance left. Amounts
 * are decimal strings worked by BCals and compared with Money_Compare, not native integers.
 */
#include <charconv>

#include "base/money_text.h"
#include "game/item_catalog.h"
#include "scoring/bcals/bcals.h"
#include "site/html.h"
#include "site/pages.h"
#include "site/site_text.h"

namespace matgo {

namespace {

// The form's max="99" and both messages spell this limit out and must change with it.
constexpr int kMaxPurchase = 99;
// The shop is one folder below the site's root.
constexpr std::string_view kRoot = "../";

// Accepts only text that is wholly a number within [low, high]: "3" passes, while "", "3x", " 3",
// an overflowing number or one outside the range give nothing.
std::optional<int> numberIn(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Each option's value is the item's catalogue index, the number buy parses; the sent value
// reselects it after a refused order.
std::string shopForm(const FormState& state) {
    std::string rows;
    std::string options;
    for (int i = 0; i < static_cast<int>(std::size(kItemCatalog)); ++i) {
        const ItemInfo& item = kItemCatalog[i];
        const std::string value = std::to_string(i);
        rows += "<tr><td>" + Html_Escape(item.name) + "</td><td class=\"n\">" +
                Page_Money(item.price) + "</td></tr>\n";
        options += "<option value=\"" + value + "\"" +
                   (state.value("item") == value ? " selected" : "") + ">" +
                   Html_Escape(item.name) + "</option>";
    }
    // A fresh form suggests 1. The count field gets its own FormState holding that value but the
    // same problem, so its message still shows.
    const std::string count = state.value("count").empty() ? "1" : state.value("count");
    return Html_Page(
        "아이템충전",
        "<section class=\"card\"><h1>아이템충전</h1>\n<p>아이템은 보유 점수로 구입합니다. "
        "구입한 아이템은 이달의 <a href=\"../contest\">게임대회</a>에 신청한 회원이 게임의 "
        "[아이템] 버튼으로 다음 판에 사용할 수 있습니다.</p>\n"
        "<div class=\"table\"><table><tr><th>아이템</th><th class=\"n\">가격</th></tr>\n" +
            rows +
            "</table></div></section>\n<section class=\"card\"><h2>구입하기</h2>\n"
            "<form method=\"post\">\n" +
            Page_CredentialFields(state, kRoot) +
            "<div class=\"field\"><label for=\"item\">아이템</label><select id=\"item\" "
            "name=\"item\"" +
            Form_InvalidAttributes("item", state) + ">" + options + "</select>" +
            Form_FieldProblem("item", state) + "</div>\n" +
            Form_Field({"count", "개수", "type=\"number\" min=\"1\" max=\"99\" required",
                        "한 번에 1개에서 99개까지 살 수 있습니다."},
                       FormState{{{"count", count}}, state.problem}) +
            "<p><button type=\"submit\">구입하기</button></p>\n</form></section>",
        kRoot);
}

// Buys what the form names; `remaining` is then the balance left.
std::optional<FormProblem> buy(SqlTransaction& tx, const AccountRow& account,
                               const FormState& state, std::string& remaining) {
    // The item is parsed again here from the sent text, so an index outside the catalogue is
    // refused before it reaches kItemCatalog.
    const auto item =
        numberIn(state.value("item"), 0, static_cast<int>(std::size(kItemCatalog)) - 1);
    if (!item) {
        return FormProblem{kRefusedInput, "item", "아이템을 목록에서 골라 주십시오."};
    }
    const auto count = numberIn(state.value("count"), 1, kMaxPurchase);
    if (!count) {
        return FormProblem{kRefusedInput, "count", "개수는 1에서 99 사이로 적어 주십시오."};
    }
    // An item priced 500 bought 3 times costs 1500; against a balance of 1000 that leaves −500,
    // which compares below zero, so the order is refused with nothing written.
    const std::string cost = BCals_Multiply(kItemCatalog[*item].price, std::to_string(*count));
    const std::string balance = BCals_Subtract(account.balance, cost);
    if (Money_Compare(balance, "0") < 0) {
        return FormProblem{kRefusedState, "count",
                           "보유 점수가 모자랍니다. " + std::to_string(*count) + "개에 " +
                               SiteText_Money(cost) + "이 필요하고, 보유 점수는 " +
                               SiteText_Money(account.balance) + "입니다."};
    }
    // Balance and items are written in the same transaction, so a failure leaves neither changed.
    Accounts_SetBalance(tx, account.id, balance);
    Accounts_AddItems(tx, account.id, *item, *count);
    // Set only on success; purchase reads it only when no problem came back.
    remaining = balance;
    return std::nullopt;
}

// What was bought, once it is.
std::string boughtMessage(const FormState& state, const std::string& balance) {
    // Dereferenced without a check: purchase calls this only after buy has accepted this same item
    // value. The count is echoed as sent, already checked to be 1 to 99.
    const int item =
        *numberIn(state.value("item"), 0, static_cast<int>(std::size(kItemCatalog)) - 1);
    return std::string(kItemCatalog[item].name) + " " + state.value("count") +
           "개를 구입했습니다. 남은 점수는 " + SiteText_Money(balance) + "입니다.";
}

void purchase(PageContext& context, const HttpRequest& request, HttpResponse& response) {
    FormState state = Page_SentForm(request, {"item", "count"});
    std::string balance;
    state.problem = Page_WithAccount(
        context, request,
        [&](SqlTransaction& tx, const AccountRow& a) { return buy(tx, a, state, balance); });
    if (state.problem) {
        Page_Send(response, shopForm(state), state.problem->status);
        return;
    }
    // The message links back to the shop page ("items") for another order.
    Page_Send(response, Html_Message("아이템충전", boughtMessage(state, balance), "items", kRoot));
}

}  // namespace

void Pages_RegisterShop(HttpRouter& router, PageContext& context) {
    router.get("/shop/items", [](const HttpRequest&, HttpResponse& response) {
        Page_Send(response, shopForm({}));
    });
    router.post("/shop/items", [&context](const HttpRequest& request, HttpResponse& response) {
        purchase(context, request, response);
    });
}

}  // namespace matgo
