// Array literals must reach PostgreSQL as the very values they carry, whatever the texts hold:
// each case unnests a literal on the real store and compares what comes back.
#include <gmock/gmock.h>

#include <limits>

#include "store/sql_array.h"
#include "support/service_test.h"

namespace matgo::test {
namespace {

class SqlArrayTest : public ServiceTest {
  protected:
    // Casts the single literal parameter to an array of `type` and unnests it, numbered by
    // ordinality and ordered by that number so rows come back in input order. The second column is
    // PostgreSQL's t or f for IS NULL, so a text that turned into SQL NULL would show up there.
    std::vector<SqlRow> unnest(std::string_view type, const std::vector<SqlValue>& values) {
        std::vector<SqlRow> rows;
        service().db().transact(TxMode::Read, [&](SqlTransaction& tx) {
            rows = tx.run("SELECT v, v IS NULL FROM unnest(CAST($1 AS " + std::string(type) +
                              "[])) WITH ORDINALITY AS a (v, n) ORDER BY n",
                          {Sql_ArrayLiteral(values)});
        });
        return rows;
    }
};

TEST_P(SqlArrayTest, TextsArriveAsTheyAre) {
    // Each text carries something that array syntax gives meaning to: emptiness, the word NULL,
    // commas, braces, quotes, backslashes, blanks, control characters and non-ASCII.
    const std::vector<std::string> texts = {
        "",     "NULL",     "null",      "a,b",         "{x}",     "\"quoted\"", "back\\slash",
        "\\\"", " spaced ", "tab\there", "line\nbreak", "한글 월", "'single'",   "}",
        "{"};
    const std::vector<SqlValue> values(texts.begin(), texts.end());
    const std::vector<SqlRow> rows = unnest("TEXT", values);
    ASSERT_EQ(rows.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(rows[i][0], texts[i]) << i;
        EXPECT_EQ(rows[i][1], "f") << i;
    }
}

TEST_P(SqlArrayTest, NumbersAndEmptyArraysArriveAsTheyAre) {
    // The int64 extremes must survive the literal and come back as their decimal texts.
    const std::vector<SqlValue> numbers = {std::int64_t{0}, std::int64_t{-7},
                                           std::numeric_limits<std::int64_t>::max(),
                                           std::numeric_limits<std::int64_t>::min()};
    EXPECT_THAT(
        unnest("BIGINT", numbers),
        ::testing::ElementsAre(::testing::ElementsAre("0", "f"), ::testing::ElementsAre("-7", "f"),
                               ::testing::ElementsAre("9223372036854775807", "f"),
                               ::testing::ElementsAre("-9223372036854775808", "f")));
    // An empty vector gives an empty array, and so no rows, for either type.
    EXPECT_THAT(unnest("BIGINT", {}), ::testing::IsEmpty());
    EXPECT_THAT(unnest("TEXT", {}), ::testing::IsEmpty());
}

TEST(SqlColumnArrays, SplitsRowsIntoColumns) {
    // Values come row by row and are split by the column count: rows (1,a) and (2,b) give {1,2}
    // and {"a","b"}, with texts quoted and numbers bare. No values still give one {} per column,
    // and a count not divisible by the width throws.
    EXPECT_THAT(Sql_ColumnArrays({std::int64_t{1}, "a", std::int64_t{2}, "b"}, 2),
                ::testing::ElementsAre(SqlValue("{1,2}"), SqlValue("{\"a\",\"b\"}")));
    EXPECT_THAT(Sql_ColumnArrays({}, 3),
                ::testing::ElementsAre(SqlValue("{}"), SqlValue("{}"), SqlValue("{}")));
    EXPECT_THROW(Sql_ColumnArrays({std::int64_t{1}, "a", std::int64_t{2}}, 2),
                 std::invalid_argument);
}

// Arrays are PostgreSQL's; SQLite books through lists of values instead.
INSTANTIATE_TEST_SUITE_P(Backends, SqlArrayTest, ::testing::Values(Backend::Postgres),
                         BackendTestName);

}  // namespace
}  // namespace matgo::test
