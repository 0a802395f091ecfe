// Lists bound as PostgreSQL arrays: a statement that unnests its arguments
// (unnest(CAST($1 AS BIGINT[]), ...)) has one text for any number of rows, so it is prepared and
// planned once per connection and runs in one round trip however many rows it carries.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "store/database.h"

namespace matgo {

// The array literal of the values ("{1,2}", "{\"a\",\"b\"}"); every text is quoted, so commas,
// braces, quotes, backslashes, empty texts and the word NULL arrive as they are.
std::string Sql_ArrayLiteral(const std::vector<SqlValue>& values);

// The columns of rows given one after the other (perRow values a row), each as an array literal.
std::vector<SqlValue> Sql_ColumnArrays(const std::vector<SqlValue>& rows, std::size_t perRow);

}  // namespace matgo
