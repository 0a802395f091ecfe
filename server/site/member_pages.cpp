/*
 * Builds the member pages: sign-up, lost name or password, and the daily free top-up. Sign-up
 * validates the form in joinProblem, checks that the name is free, hashes the password and creates
 * the account. The top-up goes through Page_WithAccount, and topUp changes the locked account in
 * that same transaction. Every refusal shows the form again with its problem and status.
 */
#include <regex>

#include "accounts/account_rules.h"
#include "base/calendar.h"
#include "base/log_text.h"
#include "base/money_text.h"
#include "site/html.h"
#include "site/pages.h"
#include "site/site_text.h"

namespace matgo {

namespace {

// A balance below what a hand at the lowest stake needs (30 x 100) may be topped up for free,
// once a day, to the balance a new account starts with.
constexpr std::string_view kTopUpBelow = "3000";

// Pages under member/ reach the site's root one folder up.
constexpr std::string_view kRoot = "../";

std::string joinForm(const FormState& state) {
    // Any value other than "F", including an empty one, preselects "M". The radio group therefore
    // always shows one choice checked.
    const std::string sex = state.value("sex") == "F" ? "F" : "M";
    // Each radio button is marked checked when its value matches `sex`, so the choice survives a
    // refused submission.
    const auto choice = [&](const char* value, const char* label) {
        return std::string("<label><input type=\"radio\" name=\"sex\" value=\"") + value + "\"" +
               (sex == value ? " checked" : "") + ">" + label + "</label>";
    };
    return Html_Page(
        "회원가입",
        "<section class=\"card\"><h1>무료 회원가입</h1>\n<p class=\"note\">가입하시면 " +
            Page_Money(kNewAccountBalance) +
            "으로 게임을 시작합니다. 이미 가입하셨으면 <a href=\"me\">내 정보</a>에서 "
            "로그인하십시오.</p>\n<form method=\"post\">\n" +
            Form_Problem(state) +
            Form_Field({"name", "게임명", "maxlength=\"12\" autocomplete=\"username\" required",
                        "2자에서 12자까지, 빈칸과 기호 |, ^는 쓸 수 없습니다."},
                       state) +
            Form_Field({"password", "비밀번호",
                        "type=\"password\" minlength=\"4\" maxlength=\"64\" "
                        "autocomplete=\"new-password\" required",
                        "4자 이상으로 정해 주십시오."},
                       state) +
            Form_Field({"password2", "비밀번호 확인",
                        "type=\"password\" minlength=\"4\" maxlength=\"64\" "
                        "autocomplete=\"new-password\" required",
                        ""},
                       state) +
            "<fieldset class=\"field choice\"" + Form_InvalidAttributes("sex", state) +
            "><legend class=\"note\">성별</legend>" + choice("M", "남") + choice("F", "여") +
            Form_FieldProblem("sex", state) +
            "</fieldset>\n<p><button type=\"submit\">가입하기</button></p>\n</form></section>",
        kRoot);
}

std::optional<FormProblem> joinProblem(const std::string& name, const std::string& password,
                                       const std::string& repeated, const std::string& sex) {
    // Checks run in order (name, password, repeat, sex), and only the first problem is returned.
    // Each one names its field, so that field is the one marked on the form again.
    if (std::string problem = AccountRules_NameProblem(name); !problem.empty()) {
        return FormProblem{kRefusedInput, "name", problem};
    }
    if (std::string problem = AccountRules_PasswordProblem(password); !problem.empty()) {
        return FormProblem{kRefusedInput, "password", problem};
    }
    if (password != repeated) {
        return FormProblem{kRefusedInput, "password2", "비밀번호 확인이 비밀번호와 다릅니다."};
    }
    if (sex != "M" && sex != "F") {
        return FormProblem{kRefusedInput, "sex", "성별을 골라 주십시오."};
    }
    return std::nullopt;
}

void join(PageContext& context, const HttpRequest& request, HttpResponse& response) {
    // Only the name and sex are kept in the state. The passwords are read apart from it and are
    // not put in the state.
    FormState state = Page_SentForm(request, {"sex"});
    NewAccount account;
    account.name = state.value("name");
    account.sex = state.value("sex");
    const std::string password = Page_FormField(request, "password");
    state.problem =
        joinProblem(account.name, password, Page_FormField(request, "password2"), account.sex);
    if (state.problem) {
        // The name goes through LogText_Field before it is written to the refusal log.
        context.refusals.write("sign-up refused: " + LogText_Field(account.name) + ": " +
                               state.problem->message);
        Page_Send(response, joinForm(state), state.problem->status);
        return;
    }
    // A taken name is refused before the slow password hash; a name taken meanwhile is still
    // refused by the creation itself.
    const bool taken = Database_Transact(context.db, TxMode::Read, [&](SqlTransaction& tx) {
        return Accounts_NameTaken(tx, account.name);
    });
    // The slow hash runs only in `create`. Because `taken || !create()` short-circuits, a name
    // already seen as taken is never hashed. A false result from Accounts_Create, such as a name
    // taken between the two transactions, gets the same "taken" answer.
    const auto create = [&] {
        account.passwordHash = context.hasher.hash(password);
        return Database_Transact(context.db, TxMode::Write, [&](SqlTransaction& tx) {
            return Accounts_Create(tx, account, context.settings.clock());
        });
    };
    if (taken || !create()) {
        context.refusals.write("sign-up refused: " + LogText_Field(account.name) + " is taken");
        state.problem = FormProblem{kRefusedState, "name",
                                    "이미 사용 중인 게임명입니다. 다른 게임명을 정해 주십시오."};
        Page_Send(response, joinForm(state), state.problem->status);
        return;
    }
    // The event and the log line come only after the write transaction has returned true.
    context.settings.events->signedUp();
    context.settings.log("account created on the sign-up page: " + account.name);
    // The back link "me" is relative to member/, so it opens member/me.
    Page_Send(response, Html_Message("회원가입 완료",
                                     "가입을 축하합니다!\n게임에서 " + account.name +
                                         SiteText_Ro(account.name) + " 로그인해 주십시오.",
                                     "me", kRoot));
}

// The first e-mail address in the operator's contact, to be offered as a mail link.
std::optional<std::string> mailAddressIn(const std::string& contact) {
    // The pattern is compiled once and shared by every call. It matches a run without spaces,
    // angle brackets, quotes or '@', then '@', then a domain that has at least one dot.
    // regex_search returns the first match in the contact.
    static const std::regex address(R"([^\s<>"'@]+@[^\s<>"'@]+\.[^\s<>"'@]+)");
    std::smatch found;
    if (!std::regex_search(contact, found, address)) {
        return std::nullopt;
    }
    return found.str();
}

// How a player reaches the operator: the contact the operator set, or where to ask without one.
std::string operatorContact(const ServiceSettings& settings) {
    const std::string& contact = settings.operatorContact;
    // An empty contact tells the player where to ask instead, and no link is offered.
    if (contact.empty()) {
        return "<p>이 서버에는 운영자 연락처가 등록되어 있지 않습니다. 게임을 받으신 곳이나 이 "
               "서버를 알려 준 운영자에게 게임명을 적어 직접 문의해 주십시오.</p>\n";
    }
    // The contact is escaped. A mail button is added only when an address is found in it; the
    // address is escaped again inside the href.
    std::string shown = "<p>운영자 연락처: <b>" + Html_Escape(contact) + "</b></p>\n";
    if (const auto mail = mailAddressIn(contact)) {
        shown += "<p><a class=\"button quiet\" href=\"mailto:" + Html_Escape(*mail) +
                 "\">메일 보내기</a></p>\n";
    }
    return shown;
}

// The links "../ranking" and "join" are relative to member/.
std::string lostPage(const ServiceSettings& settings) {
    const std::string body =
        "<section class=\"card\"><h1>게임명/비밀번호 분실</h1>\n"
        "<p>비밀번호는 암호화되어 보관되므로 운영자도 알 수 없습니다. 운영자에게 게임명을 "
        "알려 주시면 본인 확인 후 새 비밀번호를 정해 드립니다.</p>\n" +
        operatorContact(settings) +
        "<p>게임명이 생각나지 않으시면 <a href=\"../ranking\">이달의 순위</a>에서 찾아보시거나 "
        "새로 가입하실 수 있습니다.</p>\n"
        "<p><a class=\"button quiet\" href=\"join\">새로 가입하기</a></p></section>";
    return Html_Page("정보 분실", body, kRoot);
}

std::string topUpForm(const FormState& state) {
    return Html_Page("무료충전",
                     "<section class=\"card\"><h1>무료충전</h1>\n<p>보유 점수가 " +
                         Page_Money(kTopUpBelow) + " 미만이면 하루 한 번 " +
                         Page_Money(kNewAccountBalance) +
                         "까지 무료로 충전해 드립니다.</p>\n<form method=\"post\">\n" +
                         Page_CredentialFields(state, kRoot) +
                         "<p><button type=\"submit\">충전하기</button></p>\n</form></section>",
                     kRoot);
}

std::optional<FormProblem> topUp(PageContext& context, SqlTransaction& tx,
                                 const AccountRow& account) {
    // Today's day string is compared with the stored last_topup_day, so a top-up becomes possible
    // again when the calendar day changes.
    const std::string today = Calendar_Day(context.settings.clock());
    // The balance is checked before the day. A player at or above 3000 sees the balance message
    // even if he has already topped up today. For example, 2999 passes and 3000 is refused.
    if (Money_Compare(account.balance, kTopUpBelow) >= 0) {
        return FormProblem{kRefusedState, "",
                           "보유 점수가 " + SiteText_Money(kTopUpBelow) +
                               " 이상이면 충전할 수 없습니다. 지금 보유 점수는 " +
                               SiteText_Money(account.balance) + "입니다."};
    }
    if (account.lastTopupDay == today) {
        return FormProblem{kRefusedState, "",
                           "오늘은 이미 무료충전을 받으셨습니다. 내일 다시 이용해 주십시오."};
    }
    // The balance is set to kNewAccountBalance, not increased by it, and the day is stored in the
    // same statement. This runs in the transaction that locked the account.
    tx.run("UPDATE accounts SET balance = $2, last_topup_day = $3 WHERE id = $1",
           {account.id, std::string(kNewAccountBalance), today});
    return std::nullopt;
}

void topUpSent(PageContext& context, const HttpRequest& request, HttpResponse& response) {
    FormState state = Page_SentForm(request);
    state.problem = Page_WithAccount(
        context, request,
        [&](SqlTransaction& tx, const AccountRow& a) { return topUp(context, tx, a); });
    if (state.problem) {
        Page_Send(response, topUpForm(state), state.problem->status);
        return;
    }
    // The message states kNewAccountBalance, because topUp sets the balance to exactly that
    // amount.
    Page_Send(response, Html_Message("무료충전",
                                     "충전되었습니다. 지금 보유 점수는 " +
                                         SiteText_Money(kNewAccountBalance) + "입니다.",
                                     "me", kRoot));
}

}  // namespace

// Each form is served by a GET that renders it empty and a POST that processes it. The lost page
// is GET only.
void Pages_RegisterMember(HttpRouter& router, PageContext& context) {
    router.get("/member/join", [](const HttpRequest&, HttpResponse& response) {
        Page_Send(response, joinForm({}));
    });
    router.post("/member/join", [&context](const HttpRequest& request, HttpResponse& response) {
        join(context, request, response);
    });
    router.get("/member/lost", [&context](const HttpRequest&, HttpResponse& response) {
        Page_Send(response, lostPage(context.settings));
    });
    router.get("/member/topup", [](const HttpRequest&, HttpResponse& response) {
        Page_Send(response, topUpForm({}));
    });
    router.post("/member/topup", [&context](const HttpRequest& request, HttpResponse& response) {
        topUpSent(context, request, response);
    });
}

}  // namespace matgo
