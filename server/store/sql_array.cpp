/*
 * Builds PostgreSQL array literals from bound values: Sql_ArrayLiteral joins elements with commas
 * inside braces, appendElement writes numbers bare and quotes each text, and Sql_ColumnArrays
 * regroups a flat row-by-row list into one literal per column.
 */
#include "store/sql_array.h"

#include <stdexcept>

namespace matgo {

namespace {

void appendElement(std::string& literal, const SqlValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        literal += std::to_string(*number);
        return;
    }
    literal += '"';
    for (const char c : std::get<std::string>(value)) {
        // Inside a quoted element only quotes and backslashes need a backslash before them; commas
        // and braces stand as they are.
        if (c == '"' || c == '\\') {
            literal += '\\';
        }
        literal += c;
    }
    literal += '"';
}

}  // namespace

std::string Sql_ArrayLiteral(const std::vector<SqlValue>& values) {
    std::string literal = "{";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            literal += ',';
        }
        appendElement(literal, values[i]);
    }
    literal += '}';
    return literal;
}

std::vector<SqlValue> Sql_ColumnArrays(const std::vector<SqlValue>& rows, std::size_t perRow) {
    if (perRow == 0 || rows.size() % perRow != 0) {
        throw std::invalid_argument("array rows do not fill their columns");
    }
    std::vector<SqlValue> columns;
    for (std::size_t column = 0; column < perRow; ++column) {
        std::vector<SqlValue> values;
        // Steps by perRow: with perRow 2 and rows a,b,c,d, column 0 gets {a,c} and column 1 gets
        // {b,d}.
        for (std::size_t at = column; at < rows.size(); at += perRow) {
            values.push_back(rows[at]);
        }
        columns.emplace_back(Sql_ArrayLiteral(values));
    }
    return columns;
}

}  // namespace matgo
