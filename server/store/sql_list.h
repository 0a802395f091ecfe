// Statements over a list of items (an IN list, the rows of a VALUES list), run in chunks so that
// no statement binds more values than the store allows or grows beyond a sensible size.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "store/database.h"

namespace matgo {

struct StatementLimits {
    std::size_t maxParameters = 32766;  // SQLite's limit on bound values in one statement
    std::size_t maxItems = 500;
};

// The statement is head, the items joined by ", " and tail. An item binds its values where it
// has "?" ("?" or "(CAST(? AS BIGINT), ?)"); the fixed values come first, as $1, $2, ... of
// head and tail.
struct ListStatement {
    std::string_view head;
    std::string_view item;
    std::string_view tail;
};

// Runs the statement once per chunk of items (itemValues holds the items' values one item after
// the other) and returns the rows of all chunks in order. Runs nothing for no items.
std::vector<SqlRow> Sql_RunList(SqlTransaction& tx, const ListStatement& statement,
                                const std::vector<SqlValue>& fixedValues,
                                const std::vector<SqlValue>& itemValues,
                                const StatementLimits& limits);

}  // namespace matgo
