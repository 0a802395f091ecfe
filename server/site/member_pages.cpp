#include "accounts/account_rules.h"
#include "base/calendar.h"
#include "base/log_text.h"
#include "base/money_text.h"
#include "scoring/bcals/bcals.h"
#include "site/html.h"
#include "site/pages.h"

namespace matgo {

namespace {

// A balance below what a hand at the lowest stake needs (30 x 100) may be topped up for free,
// once a day, to the balance a new account starts with.
constexpr std::string_view kTopUpBelow = "3000";

// Pages under member/ reach the site's root one folder up.
constexpr std::string_view kRoot = "../";

std::string joinForm() {
    return Html_Page(
        "회원가입",
        "<section class=\"card\"><h1>무료 회원가입</h1>\n"
        "<p class=\"note\">가입하시면 " +
            Money_UnitText(kNewAccountBalance) +
            "으로 게임을 시작합니다.</p>\n<form method=\"post\">\n"
            "<div class=\"field\"><label for=\"name\">게임명</label>"
            "<input id=\"name\" name=\"name\" maxlength=\"12\" autocomplete=\"username\" "
            "required>\n<div class=\"note\">2자에서 12자, 빈칸과 | ^ 는 쓸 수 "
            "없습니다</div></div>\n"
            "<div class=\"field\"><label for=\"password\">비밀번호</label>"
            "<input id=\"password\" name=\"password\" type=\"password\" maxlength=\"64\" "
            "autocomplete=\"new-password\" required>\n<div class=\"note\">4자 이상</div></div>\n"
            "<div class=\"field\"><label for=\"password2\">비밀번호 확인</label>"
            "<input id=\"password2\" name=\"password2\" type=\"password\" maxlength=\"64\" "
            "autocomplete=\"new-password\" required></div>\n"
            "<div class=\"field choice\"><span class=\"note\">성별</span><br>"
            "<label><input type=\"radio\" name=\"sex\" value=\"M\" checked>남</label>"
            "<label><input type=\"radio\" name=\"sex\" value=\"F\">여</label></div>\n"
            "<p><button type=\"submit\">가입하기</button></p>\n</form></section>",
        kRoot);
}

std::string joinProblem(const std::string& name, const std::string& password,
                        const std::string& repeated, const std::string& sex) {
    if (std::string problem = AccountRules_NameProblem(name); !problem.empty()) {
        return problem;
    }
    if (std::string problem = AccountRules_PasswordProblem(password); !problem.empty()) {
        return problem;
    }
    if (password != repeated) {
        return "비밀번호 확인이 일치하지 않습니다";
    }
    if (sex != "M" && sex != "F") {
        return "성별을 선택해 주십시오";
    }
    return {};
}

void join(PageContext& context, const HttpRequest& request, HttpResponse& response) {
    NewAccount account;
    account.name = Page_FormField(request, "name");
    const std::string password = Page_FormField(request, "password");
    account.sex = Page_FormField(request, "sex");
    const std::string problem =
        joinProblem(account.name, password, Page_FormField(request, "password2"), account.sex);
    if (!problem.empty()) {
        context.refusals.write("sign-up refused: " + LogText_Field(account.name) + ": " + problem);
        Page_Send(response, Html_Message("회원가입", problem, "join", kRoot), 400);
        return;
    }
    // A taken name is refused before the slow password hash; a name taken meanwhile is still
    // refused by the creation itself.
    const bool taken = Database_Transact(context.db, TxMode::Read, [&](SqlTransaction& tx) {
        return Accounts_NameTaken(tx, account.name);
    });
    const auto create = [&] {
        account.passwordHash = context.hasher.hash(password);
        return Database_Transact(context.db, TxMode::Write, [&](SqlTransaction& tx) {
            return Accounts_Create(tx, account, context.settings.clock());
        });
    };
    if (taken || !create()) {
        context.refusals.write("sign-up refused: " + LogText_Field(account.name) + " is taken");
        Page_Send(response, Html_Message("회원가입", "이미 사용중인 게임명입니다", "join", kRoot),
                  409);
        return;
    }
    context.settings.events->signedUp();
    context.settings.log("account created on the sign-up page: " + account.name);
    Page_Send(response, Html_Message("회원가입 완료",
                                     "가입을 축하합니다!\n게임에서 " + account.name +
                                         " (으)로 로그인해 주십시오",
                                     "me", kRoot));
}

// How a player reaches the operator: the contact the operator set, or where to ask without one.
std::string operatorContact(const ServiceSettings& settings) {
    if (!settings.operatorContact.empty()) {
        return "<p>운영자 연락처: <b>" + Html_Escape(settings.operatorContact) + "</b></p>\n";
    }
    return "<p>이 서버에는 운영자 연락처가 등록되어 있지 않습니다. 게임을 받으신 곳이나 이 "
           "서버를 알려 준 운영자에게 게임명을 적어 직접 문의해 주십시오.</p>\n";
}

std::string lostPage(const ServiceSettings& settings) {
    const std::string body =
        "<section class=\"card\"><h1>게임명/비밀번호 분실</h1>\n"
        "<p>비밀번호는 암호화되어 보관되므로 운영자도 알 수 없습니다. 운영자에게 게임명을 "
        "알려 주시면 본인 확인 후 새 비밀번호를 정해 드립니다.</p>\n" +
        operatorContact(settings) +
        "<p><a class=\"button quiet\" href=\"join\">새로 가입하기</a></p></section>";
    return Html_Page("정보분실", body, kRoot);
}

std::string topUpForm() {
    return Html_Page(
        "무료충전",
        "<section class=\"card\"><h1>무료충전</h1>\n<p>보유 점수가 " + Money_UnitText(kTopUpBelow) +
            " 미만이면 하루 한 번 " + Money_UnitText(kNewAccountBalance) +
            "까지 무료로 충전해 드립니다.</p>\n<form method=\"post\">\n" + Page_CredentialInputs() +
            "<p><button type=\"submit\">충전하기</button></p>\n</form></section>",
        kRoot);
}

std::string topUp(PageContext& context, SqlTransaction& tx, const AccountRow& account) {
    const std::string today = Calendar_Day(context.settings.clock());
    if (Money_Compare(account.balance, kTopUpBelow) >= 0) {
        return "보유 점수가 " + Money_UnitText(kTopUpBelow) + " 이상이면 충전할 수 없습니다";
    }
    if (account.lastTopupDay == today) {
        return "오늘은 이미 무료충전을 받으셨습니다. 내일 다시 이용해 주십시오";
    }
    tx.run("UPDATE accounts SET balance = $2, last_topup_day = $3 WHERE id = $1",
           {account.id, std::string(kNewAccountBalance), today});
    return "충전되었습니다. 현재 점수: " + Money_UnitText(kNewAccountBalance);
}

}  // namespace

void Pages_RegisterMember(HttpRouter& router, PageContext& context) {
    router.get("/member/join",
               [](const HttpRequest&, HttpResponse& response) { Page_Send(response, joinForm()); });
    router.post("/member/join", [&context](const HttpRequest& request, HttpResponse& response) {
        join(context, request, response);
    });
    router.get("/member/lost", [&context](const HttpRequest&, HttpResponse& response) {
        Page_Send(response, lostPage(context.settings));
    });
    router.get("/member/topup", [](const HttpRequest&, HttpResponse& response) {
        Page_Send(response, topUpForm());
    });
    router.post("/member/topup", [&context](const HttpRequest& request, HttpResponse& response) {
        const std::string message = Page_WithAccount(
            context, request,
            [&](SqlTransaction& tx, const AccountRow& a) { return topUp(context, tx, a); });
        Page_Send(response, Html_Message("무료충전", message, "topup", kRoot));
    });
}

}  // namespace matgo
