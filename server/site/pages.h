// The web pages of the address table: the home, sign-up, lost-information, top-up, player,
// ranking, item shop, closing, capture gallery and contest pages opened in the browser, and the
// banner, advertisement, ranking, result and news panels the game embeds. Links between pages
// are relative, so the service works behind a proxy that adds a path prefix.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "accounts/accounts.h"
#include "accounts/authentication.h"
#include "accounts/password_hash.h"
#include "base/refusal_log.h"
#include "http/http_router.h"
#include "service_settings.h"
#include "site/capture_store.h"
#include "site/ranking_board.h"
#include "site/site_form.h"
#include "store/database.h"

namespace matgo {

struct PageContext {
    Database& db;
    PasswordHasher& hasher;
    const ServiceSettings& settings;
    RefusalLog& refusals;
    RankingBoard& ranking;
    CaptureDesk& captures;
};

void Pages_RegisterMember(HttpRouter& router, PageContext& context);
void Pages_RegisterShop(HttpRouter& router, PageContext& context);
void Pages_RegisterCapture(HttpRouter& router, PageContext& context);
void Pages_RegisterContest(HttpRouter& router, PageContext& context);
void Pages_RegisterPanels(HttpRouter& router, PageContext& context);
void Pages_RegisterRanking(HttpRouter& router, PageContext& context);
void Pages_RegisterPlayer(HttpRouter& router, PageContext& context);
// The stylesheet and the web font.
void Pages_RegisterAssets(HttpRouter& router);

// A field of the URL-encoded or multipart form in the body of a POST; "" when absent or not
// UTF-8. Fields in the address are never read: a password there would end up in logs and the
// browser's history.
std::string Page_FormField(const HttpRequest& request, const std::string& key);

// The content of the file part of that name in a multipart form; "" when there is none.
std::string Page_FormFile(const HttpRequest& request, const std::string& key);

// Checks the form's name and password like Page_WithAccount, logging a refusal, and runs onSuccess
// in the transaction that records the successful check.
AuthResult Page_Authenticate(PageContext& context, const HttpRequest& request,
                             const std::string& name, const std::string& password,
                             const AuthSuccess& onSuccess);

// Why a sign-in failed, as the site tells it: the same words for a name that does not exist and
// a wrong password, so that the forms do not tell anyone which names exist.
FormProblem Page_SignInProblem(const AuthResult& auth);

// The name and password fields of a form that acts on an account, with the problem of the
// sign-in and the ways to sign up and to a lost password; `root` leads to the site's root.
std::string Page_CredentialFields(const FormState& state, std::string_view root);

// The state of a sent form: the named fields as typed, and the name.
FormState Page_SentForm(const HttpRequest& request, std::initializer_list<const char*> fields = {});

// "2026-12" as "2026년 12월".
std::string Page_MonthText(std::string_view month);

// An amount as the site writes it, kept whole on its line.
std::string Page_Money(std::string_view amount);

// Checks the form's "name" and "password" and runs the action on the locked account in the same
// transaction. The missing field or the failed sign-in, or the action's own problem; nothing
// when the action was done.
using AccountAction = std::function<std::optional<FormProblem>(SqlTransaction&, const AccountRow&)>;
std::optional<FormProblem> Page_WithAccount(PageContext& context, const HttpRequest& request,
                                            const AccountAction& action);

// Sends an HTML page.
void Page_Send(HttpResponse& response, const std::string& html, int status = 200);

}  // namespace matgo
