/*
 * Helpers shared by both store back ends: the dialect's row-lock clause, and column readers that
 * give 0 or "" for a missing column or a NULL.
 */
#include "store/database.h"

#include <charconv>

namespace matgo {

std::string_view Sql_ForUpdate(SqlDialect dialect) {
    return dialect == SqlDialect::Postgres ? " FOR UPDATE" : "";
}

std::int64_t Sql_Int(const SqlRow& row, std::size_t column) {
    if (column >= row.size() || !row[column]) {
        return 0;
    }
    const std::string& text = *row[column];
    std::int64_t value = 0;
    // from_chars leaves value at 0 when the text does not start with a number, and stops at the
    // first non-digit: "12x" reads 12.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Sql_Text(const SqlRow& row, std::size_t column) {
    return column < row.size() && row[column] ? *row[column] : std::string();
}

}  // namespace matgo
