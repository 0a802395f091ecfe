// The month's ranking as the pages show it: pages of it and users' own entries, each read from
// the store at most once every few seconds whatever the number of requests. A booked result
// shows in the ranking within those seconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/calendar.h"
#include "reports/ranking.h"
#include "site/expiring_cache.h"
#include "store/database.h"

namespace matgo {

inline constexpr std::int64_t kRankingKeepSeconds = 5;

struct RankingPage {
    std::vector<RankEntry> entries;
    bool more = false;  // entries follow this page
};

class RankingBoard {
  public:
    RankingBoard(Database& db, ServiceClock clock, std::int64_t keepSeconds = kRankingKeepSeconds);

    // The page `index` (0 first) of the month's ranking in pages of `rows` entries.
    RankingPage page(const std::string& month, std::int64_t index, std::int64_t rows);
    // The user's entry of the month; nothing without a game in the month.
    std::optional<RankEntry> own(const std::string& month, const std::string& name);

  private:
    Database& db_;
    ServiceClock clock_;
    ExpiringCache<std::tuple<std::string, std::int64_t, std::int64_t>, RankingPage> pages_;
    ExpiringCache<std::pair<std::string, std::string>, std::optional<RankEntry>> owners_;
};

}  // namespace matgo
