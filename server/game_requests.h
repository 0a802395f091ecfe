// The five requests of the game (login, result report, exit report, item list, item use): from
// the request body and session cookie to the reply text. Bad input of any kind gets a defined
// reply and changes nothing.
//
// Replies the game examines as received are plain text: the login's "N" and "ER|message|0/1",
// the exit's "OK", item use's "Yes", "ER01", "ER02", "ER03". Replies the game decodes first go
// shifted: the login figures, "SOK|..." and "ER|message|" of the result report, and the item
// list ("No" or eight counts, or "ER|message|" without a valid session).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "accounts/password_hash.h"
#include "base/refusal_log.h"
#include "game/payload.h"
#include "reports/group_commit.h"
#include "service_settings.h"
#include "store/database.h"
#include "store/shared_rate_limit.h"

namespace matgo {

struct GameReply {
    std::string body;
    std::string sessionToken;  // set only by a successful login: hand it over as a cookie
};

class GameRequests {
  public:
    using ReplyDone = std::function<void(GameReply)>;

    GameRequests(Database& db, PasswordHasher& hasher, const ServiceSettings& settings,
                 RefusalLog& refusals);

    // The address is the client's, for counting its wrong passwords.
    GameReply login(std::string_view body, const std::string& address);
    // The token is the session cookie's value, when the request carried one.
    // A result report is answered through `done` once it is committed, on the committer's
    // thread; one refused before booking is answered at once.
    void result(std::string_view body, const std::optional<std::string>& token, ReplyDone done);
    GameReply exit(std::string_view body, const std::optional<std::string>& token);
    GameReply itemList(std::string_view body, const std::optional<std::string>& token);
    GameReply itemUse(std::string_view body, const std::optional<std::string>& token);
    // Answers every result report taken so far and takes no more (see ResultBatcher::stop).
    void stopReports() { results_.stop(); }

  private:
    GameReply loginChecked(std::string_view body, const std::string& address);
    GameReply resultReply(const std::string& name, const ResultBatcher::Outcome& outcome);
    // What the result reports of a batch are held to as it is booked.
    ReportRules reportRules() const;
    GameReply exitChecked(std::string_view body, const std::optional<std::string>& token);
    GameReply itemListChecked(std::string_view body, const std::optional<std::string>& token);
    GameReply itemUseChecked(std::string_view body, const std::optional<std::string>& token);
    // Runs a request; when the store fails, logs why and answers with the fallback.
    template <typename Handler>
    GameReply guarded(const char* request, std::string fallback, Handler&& handler);
    void log(const std::string& line) const;
    void logRefused(const std::string& line);

    std::string encoded(std::string_view text) const;
    std::optional<std::string> payloadOf(std::string_view body) const;
    // The account a valid, unexpired session of that name belongs to.
    std::optional<std::int64_t> sessionAccount(SqlTransaction& tx,
                                               const std::optional<std::string>& token,
                                               const std::string& name);
    std::string loginReply(SqlTransaction& tx, std::int64_t accountId);

    Database& db_;
    PasswordHasher& hasher_;
    const ServiceSettings& settings_;
    RefusalLog& refusals_;
    SharedRateLimit failedLogins_;
    // Last, so that it stops (booking what is queued) while everything it uses still exists.
    ResultBatcher results_;
};

}  // namespace matgo
