/*
 * Handles the game's five requests. Each one decodes and parses its body with the payload readers
 * and answers malformed input before touching the store; the work then runs in a store transaction
 * tied to the session cookie's account. Login, exit, item list and item use run at once through
 * guarded, which turns a thrown failure into a fixed fallback reply. Result reports go to the
 * batcher, which books several in one commit and answers each through its callback. Replies are
 * shifted through encoded only where the game decodes them, and refusals are counted in the events
 * and written to the refusal log.
 */
#include "game_requests.h"

#include <algorithm>
#include <exception>

#include "accounts/accounts.h"
#include "accounts/authentication.h"
#include "accounts/index_score.h"
#include "accounts/session_token.h"
#include "accounts/sessions.h"
#include "base/calendar.h"
#include "base/log_text.h"
#include "game/item_use.h"
#include "game/payload.h"
#include "online/wire_codec.h"
#include "reports/batch_booking.h"
#include "reports/result_rules.h"
#include "reports/single_booking.h"

namespace matgo {

namespace {

constexpr std::string_view kBadRequest = "요청 내용이 올바르지 않습니다";
constexpr std::string_view kBadLogin =
    "게임명과 비밀번호를 확인해 주십시오 (| 와 ^ 는 쓸 수 없습니다)";
constexpr std::string_view kNoSession = "로그인 정보가 확인되지 않습니다. 다시 접속해 주십시오";
constexpr std::string_view kTooSoon = "한 판의 결과가 너무 빨리 보고되었습니다";
constexpr std::string_view kTooManyFailures =
    "로그인 실패가 너무 많습니다. 잠시후 다시 접속해 주십시오";
constexpr std::string_view kServiceFailure = "잠시후 다시 접속해 주시기 바랍니다";

// Failed logins one address may make in a window, on every instance together; then its logins
// wait for the next window, so that no one can try passwords at the speed of the hash or lock out
// many names at once.
constexpr std::int64_t kFailedLoginsPerWindow = 30;
constexpr std::int64_t kFailedLoginWindowSeconds = 600;

// Result reports committed together at most: a batch holds the store's write lock (SQLite) or
// its accounts' rows (PostgreSQL) until it commits, so it stays short.
constexpr std::size_t kMaxReportsPerCommit = 128;

// This is the ER|message| frame; login appends "0" or "1" after it, as in "ER|...|1" for a locked
// account.
std::string errorText(std::string_view message) {
    return "ER|" + std::string(message) + "|";
}

std::string flag(bool value) {
    return value ? "T" : "F";
}

// Balance, index score, wins, losses, draws and mission wins, in that order, each followed by '|'.
std::string sokReply(const AccountRow& a) {
    return "SOK|" + a.balance + "|" + std::to_string(IndexScore(a.wins, a.losses, a.draws)) + "|" +
           std::to_string(a.wins) + "|" + std::to_string(a.losses) + "|" + std::to_string(a.draws) +
           "|" + std::to_string(a.missionWins) + "|";
}

// A booked report answers with the updated figures and a rule refusal with its own message.
// Otherwise the outcome is read as a session refusal: TooSoon gets kTooSoon and any other value
// gets kNoSession.
std::string replyOf(const ReportOutcome& outcome) {
    if (const auto* booked = std::get_if<AccountRow>(&outcome)) {
        return sokReply(*booked);
    }
    if (const auto* refused = std::get_if<ResultRefused>(&outcome)) {
        return errorText(refused->message);
    }
    return errorText(std::get<SessionRefusal>(outcome) == SessionRefusal::TooSoon ? kTooSoon
                                                                                  : kNoSession);
}

// Why a report was refused, for the metrics; nothing for a booked one.
std::optional<std::string_view> refusalReason(const ReportOutcome& outcome) {
    if (std::holds_alternative<AccountRow>(outcome)) {
        return std::nullopt;
    }
    if (std::holds_alternative<ResultRefused>(outcome)) {
        return "result beyond the rules";
    }
    return std::get<SessionRefusal>(outcome) == SessionRefusal::TooSoon ? "result too soon"
                                                                        : "no session";
}

// Labels for the login metric; the final return covers a value outside the listed enumerators.
std::string_view outcomeName(AuthOutcome outcome) {
    switch (outcome) {
        case AuthOutcome::Ok:
            return "ok";
        case AuthOutcome::UnknownName:
            return "unknown name";
        case AuthOutcome::WrongPassword:
            return "wrong password";
        case AuthOutcome::Locked:
            return "locked";
        case AuthOutcome::Blocked:
            return "blocked";
    }
    return "unknown";
}

// Rethrows only to read the message; an exception not derived from std::exception becomes "unknown
// failure".
std::string failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

// Each batcher callback calls reportRules() afresh, so the clock in the rules is read when the
// batcher books, not when the report arrived.
GameRequests::GameRequests(Database& db, PasswordHasher& hasher, const ServiceSettings& settings,
                           RefusalLog& refusals)
    : db_(db),
      hasher_(hasher),
      settings_(settings),
      refusals_(refusals),
      failedLogins_("failed logins per address", kFailedLoginsPerWindow, kFailedLoginWindowSeconds,
                    *settings.events),
      results_(
          db, kMaxReportsPerCommit,
          [this](SqlTransaction& tx, const ResultReport& report) {
              return ResultReport_Book(tx, db_.dialect(), report, reportRules());
          },
          [this](SqlTransaction& tx, const std::vector<ResultReport>& reports) {
              return ResultBatch_Book(tx, db_.dialect(), reports, reportRules());
          },
          *settings.events) {}

GameReply GameRequests::login(std::string_view body, const std::string& address) {
    // Only the login fallback gains the trailing "0" that the login's error form carries.
    return guarded("login", errorText(kServiceFailure) + "0",
                   [&] { return loginChecked(body, address); });
}

void GameRequests::result(std::string_view body, const std::optional<std::string>& token,
                          ReplyDone done) {
    // A report that fails to parse is answered through done at once and never reaches the batcher;
    // it is neither counted nor logged.
    const std::optional<std::string> payload = payloadOf(body);
    const std::optional<ResultPayload> report =
        payload ? Payload_ParseResult(*payload) : std::nullopt;
    if (!report) {
        done({encoded(errorText(kBadRequest)), {}});
        return;
    }
    // The name is copied into the callback because report is a local that is gone before the batch
    // commits; done is moved in with it.
    results_.book({*report, token, settings_.clock()},
                  [this, name = report->name, done = std::move(done)](
                      const ResultBatcher::Outcome& outcome) { done(resultReply(name, outcome)); });
}

GameReply GameRequests::exit(std::string_view body, const std::optional<std::string>& token) {
    return guarded("exit", errorText(kServiceFailure), [&] { return exitChecked(body, token); });
}

GameReply GameRequests::itemList(std::string_view body, const std::optional<std::string>& token) {
    // Unlike the other fallbacks, this one is shifted, because the game decodes item list replies.
    return guarded("item list", encoded(errorText(kServiceFailure)),
                   [&] { return itemListChecked(body, token); });
}

GameReply GameRequests::itemUse(std::string_view body, const std::optional<std::string>& token) {
    return guarded("item use", errorText(kServiceFailure),
                   [&] { return itemUseChecked(body, token); });
}

template <typename Handler>
GameReply GameRequests::guarded(const char* request, std::string fallback, Handler&& handler) {
    // Only std::exception is caught, and the fallback carries no session token, so a login that
    // threw after making its token sends no cookie.
    try {
        return handler();
    } catch (const std::exception& e) {
        settings_.events->storeFailed(request);
        log(std::string(request) + " request failed: " + LogText_Field(e.what()));
        return {std::move(fallback), {}};
    }
}

void GameRequests::log(const std::string& line) const {
    // Lines are written only when a log function is set.
    if (settings_.log) {
        settings_.log(line);
    }
}

void GameRequests::logRefused(const std::string& line) {
    refusals_.write(line);
}

std::string GameRequests::encoded(std::string_view text) const {
    // Every reply text is the service's own and fits the code page.
    return Net_Encode(text, settings_.shiftKey).value_or(std::string());
}

std::optional<std::string> GameRequests::payloadOf(std::string_view body) const {
    return Payload_FromBody(body, settings_.shiftKey);
}

std::optional<std::int64_t> GameRequests::sessionAccount(SqlTransaction& tx,
                                                         const std::optional<std::string>& token,
                                                         const std::string& name) {
    return Sessions_AccountOf(tx, token, name, settings_.clock());
}

ReportRules GameRequests::reportRules() const {
    return {settings_.clock(), settings_.minSecondsPerHand};
}

std::string GameRequests::loginReply(SqlTransaction& tx, std::int64_t accountId) {
    // Login reply fields, each followed by '|': client build, name, sex, avatar, contest flag for
    // the current month, balance, wins, losses, draws, mission wins, index score and premium flag.
    const AccountRow a = *Accounts_FindById(tx, db_.dialect(), accountId, false);
    const bool contest = Accounts_ContestEntered(tx, accountId, Calendar_Month(settings_.clock()));
    return settings_.clientBuild + "|" + a.name + "|" + a.sex + "|" + std::to_string(a.avatar) +
           "|" + flag(contest) + "|" + a.balance + "|" + std::to_string(a.wins) + "|" +
           std::to_string(a.losses) + "|" + std::to_string(a.draws) + "|" +
           std::to_string(a.missionWins) + "|" +
           std::to_string(IndexScore(a.wins, a.losses, a.draws)) + "|" + flag(a.premium) + "|";
}

GameReply GameRequests::loginChecked(std::string_view body, const std::string& address) {
    const std::optional<std::string> payload = payloadOf(body);
    const std::optional<LoginPayload> login = payload ? Payload_ParseLogin(*payload) : std::nullopt;
    if (!login) {
        // Malformed logins are answered before the rate limit, so they neither count as failures
        // nor meet its refusal.
        settings_.events->loggedIn("malformed");
        return {errorText(kBadLogin) + "0", {}};
    }
    const std::int64_t now = settings_.clock();
    const std::string from = RateLimit_AddressKey(address);
    // Counted as a failure before the password is checked and given back when it matches, so that
    // logins at once from one address cannot all pass a count that none of them has raised yet.
    if (!failedLogins_.admit(db_, from, now)) {
        settings_.events->loggedIn("too many failures");
        logRefused("login refused: too many failures from " + LogText_Field(address));
        return {errorText(kTooManyFailures) + "0", {}};
    }
    GameReply reply;
    // The callback receives the authentication's transaction, so the give-back, the new session
    // row and the reply body are written together in it.
    const AuthResult auth = Authenticate(
        db_, hasher_, login->name, login->password, address, now,
        [&](SqlTransaction& tx, std::int64_t id) {
            failedLogins_.giveBack(tx, from, now);
            reply.sessionToken = SessionToken_New();
            // Only this account's expired sessions are cleared; live ones stay, so one account may
            // hold several sessions at once.
            tx.run("DELETE FROM sessions WHERE account_id = $1 AND expires_at <= $2", {id, now});
            // The first hand of a session is timed from its login, so that signing in again
            // gains no time.
            tx.run(
                "INSERT INTO sessions (token_hash, account_id, expires_at, last_result_at) "
                "VALUES ($1, $2, $3, $4)",
                {SessionToken_Hash(reply.sessionToken), id, now + kSessionSeconds, now});
            // The body is set only here, so any outcome other than Ok gets its body from the
            // switch below.
            reply.body = encoded(loginReply(tx, id));
        });
    settings_.events->loggedIn(outcomeName(auth.outcome));
    if (auth.outcome != AuthOutcome::Ok) {
        logRefused(Authentication_LogLine(auth, "login", login->name, address));
    }
    switch (auth.outcome) {
        case AuthOutcome::Ok:
            return reply;
        case AuthOutcome::UnknownName:
            // An unknown name gets a bare "N", unlike the ER form of the other refusals.
            return {"N", {}};
        case AuthOutcome::WrongPassword:
            return {errorText(Authentication_Message(auth)) + "0", {}};
        // Locked and blocked accounts share the trailing "1"; a wrong password ends in "0".
        case AuthOutcome::Locked:
        case AuthOutcome::Blocked:
            return {errorText(Authentication_Message(auth)) + "1", {}};
    }
    // Reached only for a value outside the listed outcomes.
    return {errorText(kServiceFailure) + "0", {}};
}

GameReply GameRequests::resultReply(const std::string& name,
                                    const ResultBatcher::Outcome& outcome) {
    // A failed commit is logged as a service failure but not counted as a refusal or written to
    // the refusal log.
    if (const auto* failed = std::get_if<std::exception_ptr>(&outcome)) {
        log("result request failed: " + LogText_Field(failureText(*failed)));
        return {encoded(errorText(kServiceFailure)), {}};
    }
    const ReportOutcome& report = std::get<ReportOutcome>(outcome);
    if (const auto reason = refusalReason(report)) {
        settings_.events->refused(*reason);
    }
    const std::string reply = replyOf(report);
    // Only ER replies go to the refusal log, so a booked report leaves no line there.
    if (reply.starts_with("ER")) {
        logRefused("result refused: name " + LogText_Field(name) + ", " + reply);
    }
    return {encoded(reply), {}};
}

GameReply GameRequests::exitChecked(std::string_view body,
                                    const std::optional<std::string>& token) {
    const std::optional<std::string> payload = payloadOf(body);
    const std::optional<ExitPayload> exit = payload ? Payload_ParseExit(*payload) : std::nullopt;
    if (!exit) {
        return {errorText(kBadRequest), {}};
    }
    std::string reply = "OK";
    db_.transact(TxMode::Write, [&](SqlTransaction& tx) {
        const std::optional<std::int64_t> id = sessionAccount(tx, token, exit->name);
        if (!id) {
            reply = errorText(kNoSession);
            return;
        }
        reply = "OK";
        // The avatar changes only when a digit was sent; "F" leaves it alone.
        if (exit->newCharacter) {
            tx.run("UPDATE accounts SET avatar = $2 WHERE id = $1",
                   {*id, std::int64_t{*exit->newCharacter}});
        }
        // The game closes after its exit report: the session ends with it.
        tx.run("DELETE FROM sessions WHERE token_hash = $1", {SessionToken_Hash(*token)});
    });
    // The exit reply goes plain, because the game reads "OK" as received.
    return {reply, {}};
}

GameReply GameRequests::itemListChecked(std::string_view body,
                                        const std::optional<std::string>& token) {
    const std::optional<std::string> payload = payloadOf(body);
    const std::optional<LoginPayload> request =
        payload ? Payload_ParseLogin(*payload) : std::nullopt;
    if (!request) {
        return {encoded(errorText(kBadRequest)), {}};
    }
    // The request also carries the password; the session already proves who asks, so the
    // password is not checked again (that would cost a slow hash per listing).
    std::string reply;
    // Read mode: listing changes nothing.
    db_.transact(TxMode::Read, [&](SqlTransaction& tx) {
        const std::optional<std::int64_t> id = sessionAccount(tx, token, request->name);
        if (!id) {
            reply = errorText(kNoSession);
            return;
        }
        const auto counts = Accounts_ItemCounts(tx, *id);
        reply.clear();
        // Each count is followed by '^', in the order Accounts_ItemCounts returns them.
        for (std::int64_t count : counts) {
            reply += std::to_string(count) + "^";
        }
        // When every count is zero, an empty list included, the counts give way to "No".
        if (std::all_of(counts.begin(), counts.end(), [](std::int64_t c) { return c == 0; })) {
            reply = "No";
        }
    });
    return {encoded(reply), {}};
}

GameReply GameRequests::itemUseChecked(std::string_view body,
                                       const std::optional<std::string>& token) {
    const std::optional<std::string> payload = payloadOf(body);
    const std::optional<ItemUsePayload> use =
        payload ? Payload_ParseItemUse(*payload) : std::nullopt;
    if (!use) {
        return {errorText(kBadRequest), {}};
    }
    std::string reply;
    db_.transact(TxMode::Write, [&](SqlTransaction& tx) {
        const std::optional<std::int64_t> id = sessionAccount(tx, token, use->name);
        if (!id) {
            reply = errorText(kNoSession);
            return;
        }
        // ItemUse_Apply's code ("Yes", "ER01", "ER02" or "ER03") is sent plain, as the game reads
        // it as received.
        reply = ItemUse_Apply(tx, db_.dialect(), *id, *use);
    });
    return {reply, {}};
}

}  // namespace matgo
