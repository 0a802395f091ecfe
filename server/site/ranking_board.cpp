#include "site/ranking_board.h"

#include <algorithm>

namespace matgo {

namespace {

// Enough for every page anyone looks at and the players of a busy few seconds.
constexpr std::size_t kPagesKept = 1024;
constexpr std::size_t kOwnersKept = 16384;

}  // namespace

RankingBoard::RankingBoard(Database& db, ServiceClock clock, std::int64_t keepSeconds)
    : db_(db),
      clock_(std::move(clock)),
      pages_(keepSeconds, kPagesKept),
      owners_(keepSeconds, kOwnersKept) {}

RankingPage RankingBoard::page(const std::string& month, std::int64_t index, std::int64_t rows) {
    return pages_.get({month, index, rows}, clock_(), [&] {
        // One entry more than the page tells whether another page follows.
        RankingPage page;
        page.entries = Database_Transact(db_, TxMode::Read, [&](SqlTransaction& tx) {
            return Ranking_Page(tx, month, index * rows, rows + 1);
        });
        page.more = static_cast<std::int64_t>(page.entries.size()) > rows;
        page.entries.resize(std::min<std::size_t>(page.entries.size(), rows));
        return page;
    });
}

std::optional<RankEntry> RankingBoard::own(const std::string& month, const std::string& name) {
    return owners_.get({month, name}, clock_(), [&] {
        return Database_Transact(db_, TxMode::Read,
                                 [&](SqlTransaction& tx) { return Ranking_Own(tx, month, name); });
    });
}

}  // namespace matgo
