#include "store/shared_rate_limit.h"

namespace matgo {

namespace {

// A window that has ended, or that starts after `now` (the clock was set back), starts again at
// `now` with this event; otherwise the event adds to it. Every SET expression reads the row as it
// was before the statement, on both stores.
constexpr std::string_view kCount =
    "INSERT INTO rate_windows (kind, source, started_at, ends_at, events) "
    "VALUES ($1, $2, $3, $4, 1) ON CONFLICT (kind, source) DO UPDATE SET "
    "events = CASE WHEN rate_windows.ends_at <= excluded.started_at "
    "OR rate_windows.started_at > excluded.started_at THEN 1 ELSE rate_windows.events + 1 END, "
    "started_at = CASE WHEN rate_windows.ends_at <= excluded.started_at "
    "OR rate_windows.started_at > excluded.started_at "
    "THEN excluded.started_at ELSE rate_windows.started_at END, "
    "ends_at = CASE WHEN rate_windows.ends_at <= excluded.started_at "
    "OR rate_windows.started_at > excluded.started_at "
    "THEN excluded.ends_at ELSE rate_windows.ends_at END "
    "RETURNING events";

}  // namespace

SharedRateLimit::SharedRateLimit(std::string kind, std::int64_t limit, std::int64_t windowSeconds,
                                 ServiceEvents& events)
    : kind_(std::move(kind)), limit_(limit), windowSeconds_(windowSeconds), events_(events) {}

bool SharedRateLimit::admit(SqlTransaction& tx, const std::string& key, std::int64_t now) const {
    const std::int64_t events =
        Sql_Int(tx.run(kCount, {kind_, key, now, now + windowSeconds_}).at(0), 0);
    // Ended windows go as they are passed, so the table holds the sources of the current windows
    // only; the index on ends_at finds them.
    tx.run("DELETE FROM rate_windows WHERE ends_at <= $1", {now});
    if (events > limit_) {
        events_.refused(kind_);
        return false;
    }
    return true;
}

bool SharedRateLimit::admit(Database& db, const std::string& key, std::int64_t now) const {
    return Database_Transact(db, TxMode::Write,
                             [&](SqlTransaction& tx) { return admit(tx, key, now); });
}

void SharedRateLimit::giveBack(SqlTransaction& tx, const std::string& key,
                               std::int64_t admittedAt) const {
    tx.run(
        "UPDATE rate_windows SET events = events - 1 WHERE kind = $1 AND source = $2 "
        "AND started_at <= $3 AND ends_at > $3 AND events > 0",
        {kind_, key, admittedAt});
}

}  // namespace matgo
