// Counting events per key (a client's address, an account) in fixed windows of time, in the store,
// so that every instance of the service serving one store counts the same events: at most `limit`
// events per key in each window, however many instances the events reach. Each count is one
// statement (an upsert) that PostgreSQL and SQLite run atomically, so events at once, on one
// instance or several, are never all admitted on a stale count.
#pragma once

#include <cstdint>
#include <string>

#include "base/service_events.h"
#include "store/database.h"

namespace matgo {

class SharedRateLimit {
  public:
    // `kind` names the limit in the store (every limit needs its own) and is the reason its
    // refusals are counted under.
    SharedRateLimit(std::string kind, std::int64_t limit, std::int64_t windowSeconds,
                    ServiceEvents& events);

    // Counts an event of the key at `now` (seconds); false when the key's window was used up.
    // A refused event counts too, which changes nothing: the window ends when it was going to.
    bool admit(SqlTransaction& tx, const std::string& key, std::int64_t now) const;
    // The same in a transaction of its own.
    bool admit(Database& db, const std::string& key, std::int64_t now) const;
    // Takes back an event admitted at `admittedAt` that turned out not to count (a login that
    // succeeded), unless its window has ended since.
    void giveBack(SqlTransaction& tx, const std::string& key, std::int64_t admittedAt) const;

  private:
    const std::string kind_;
    const std::int64_t limit_;
    const std::int64_t windowSeconds_;
    ServiceEvents& events_;
};

}  // namespace matgo
