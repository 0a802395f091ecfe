// Copying a whole store into another: every table of the service, row by row with their ids, in
// one transaction on the target, read from one consistent state of the source. Used to move a
// service that started on SQLite to PostgreSQL (admin/migrate_command.h).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "store/database.h"

namespace matgo {

// What a store holds, to compare the two sides of a copy: the rows of each table, by table name
// in the order they were copied, and the sum of the balances.
struct StoreFigures {
    std::vector<std::pair<std::string, std::int64_t>> rows;
    std::string balanceSum;

    bool operator==(const StoreFigures&) const = default;
};

struct StoreCopied {
    StoreFigures from;
    StoreFigures to;
    bool committed = false;  // false: the figures differed, and nothing was committed
};

// The target holds accounts and was not to be emptied.
class StoreNotEmpty : public std::runtime_error {
  public:
    StoreNotEmpty(std::int64_t accounts);
    std::int64_t accounts;
};

// Copies every table of `from` (an SQLite store) into `to`, both at the same schema version. A
// target that holds accounts is refused unless `replace`, which empties it first, in the same
// transaction. The figures of both sides are compared before the commit: when they differ,
// nothing is committed. Throws StoreNotEmpty, or what the stores threw.
StoreCopied StoreCopy_Run(Database& from, Database& to, bool replace);

}  // namespace matgo
