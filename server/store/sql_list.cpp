/*
 * Expands a ListStatement into SQL and runs it in chunks. Sql_RunList counts the values each item
 * binds and how many items fit one statement, then chunkSql writes head, that many items with
 * their "?" renumbered, and tail for each chunk. The fixed values are repeated at the front of
 * every chunk's values, so head and tail always see them as $1, $2, ...
 */
#include "store/sql_list.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace matgo {

namespace {

// The item with its "?" numbered from `next` on.
void appendItem(std::string& sql, std::string_view item, std::size_t& next) {
    for (const char c : item) {
        if (c == '?') {
            // Numbers carry on across items, so with one fixed value and item "(?, ?)" two items
            // become ($2, $3), ($4, $5).
            sql += '$' + std::to_string(next++);
        } else {
            sql += c;
        }
    }
}

std::string chunkSql(const ListStatement& statement, std::size_t fixed, std::size_t items) {
    std::string sql(statement.head);
    std::size_t next = fixed + 1;
    for (std::size_t i = 0; i < items; ++i) {
        sql += i == 0 ? "" : ", ";
        appendItem(sql, statement.item, next);
    }
    sql += statement.tail;
    return sql;
}

}  // namespace

std::vector<SqlRow> Sql_RunList(SqlTransaction& tx, const ListStatement& statement,
                                const std::vector<SqlValue>& fixedValues,
                                const std::vector<SqlValue>& itemValues,
                                const StatementLimits& limits) {
    const auto perItem =
        static_cast<std::size_t>(std::count(statement.item.begin(), statement.item.end(), '?'));
    if (perItem == 0 || itemValues.size() % perItem != 0 ||
        fixedValues.size() + perItem > limits.maxParameters) {
        throw std::invalid_argument("list statement values do not fit its items");
    }
    // The fixed values use up part of the parameter limit in every chunk: 32766 parameters, 1
    // fixed value and 2 per item leave room for 16382 items, which maxItems then caps at 500.
    const std::size_t perChunk = std::max<std::size_t>(
        1, std::min(limits.maxItems, (limits.maxParameters - fixedValues.size()) / perItem));
    std::vector<SqlRow> rows;
    const std::size_t items = itemValues.size() / perItem;
    for (std::size_t first = 0; first < items; first += perChunk) {
        const std::size_t count = std::min(perChunk, items - first);
        std::vector<SqlValue> values = fixedValues;
        const auto from = itemValues.begin() + static_cast<std::ptrdiff_t>(first * perItem);
        values.insert(values.end(), from, from + static_cast<std::ptrdiff_t>(count * perItem));
        for (SqlRow& row : tx.run(chunkSql(statement, fixedValues.size(), count), values)) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

}  // namespace matgo
