/*
 * Copies every table of an SQLite store into a PostgreSQL store, using one read transaction on the
 * source with the target's write transaction nested inside it. The tables and their columns come
 * from the source's catalog. Each table is paged by rowid, its rows are inserted with their ids
 * kept, and the target's id sequences are then moved past the copied ids. Row counts and the
 * balance sum are taken on both sides, and any exception thrown inside the nested transactions,
 * FiguresDiffer among them, leaves the target uncommitted. The caller gets both sides' figures
 * whether or not the copy was committed.
 */
#include "store/store_copy.h"

#include <algorithm>

#include "scoring/bcals/bcals.h"
#include "store/sql_list.h"

namespace matgo {

namespace {

// Rows read and written at once: captures are up to a few hundred KiB of text each.
constexpr std::int64_t kRowsAtOnce = 100;

struct Table {
    std::string name;
    std::vector<std::string> columns;
};

// Joins with a comma and a space and no trailing separator: {"id", "name"} gives "id, name", and
// an empty list gives an empty string.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : ", ") + word;
    }
    return text;
}

// The source's tables, the accounts first: every other table that refers to one refers to
// the accounts. The schema's version table is each store's own.
std::vector<Table> tablesOf(SqlTransaction& from) {
    std::vector<Table> tables;
    // ORDER BY name <> 'accounts' puts accounts first, since the comparison is 0 for it and 1 for
    // every other table; the rest follow by name. Tables named sqlite_% are SQLite's own and are
    // skipped.
    for (const SqlRow& row : from.run(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
             "AND name <> 'schema_version' ORDER BY name <> 'accounts', name")) {
        Table table{Sql_Text(row, 0), {}};
        // cid is the column's position in its declaration, so the columns keep the order the table
        // was declared with.
        for (const SqlRow& column :
             from.run("SELECT name FROM pragma_table_info($1) ORDER BY cid", {table.name})) {
            table.columns.push_back(Sql_Text(column, 0));
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

// The counts follow the order of tables, so two StoreFigures compare equal only when both were
// figured from the same list. The balances are added as decimal text, starting from "0".
StoreFigures figuresOf(SqlTransaction& tx, const std::vector<Table>& tables) {
    StoreFigures figures;
    for (const Table& table : tables) {
        figures.rows.emplace_back(table.name,
                                  Sql_Int(tx.run("SELECT COUNT(*) FROM " + table.name).at(0), 0));
    }
    figures.balanceSum = "0";
    for (const SqlRow& row : tx.run("SELECT balance FROM accounts")) {
        figures.balanceSum = BCals_Add(figures.balanceSum, Sql_Text(row, 0));
    }
    return figures;
}

// The next rows of the table after the one numbered `after`, each value as its text.
std::vector<SqlRow> rowsAfter(SqlTransaction& from, const Table& table, std::int64_t& after) {
    // Keyset paging on rowid: `after` moves to the last rowid read, so the next call starts past
    // it, and gaps in the rowids do no harm. Column 0 of each returned row is the rowid, followed
    // by the table's columns.
    std::vector<SqlRow> rows =
        from.run("SELECT rowid, " + joined(table.columns) + " FROM " + table.name +
                     " WHERE rowid > $1 ORDER BY rowid LIMIT $2",
                 {after, kRowsAtOnce});
    if (!rows.empty()) {
        after = Sql_Int(rows.back(), 0);
    }
    return rows;
}

void insertRows(SqlTransaction& to, const Table& table, const std::vector<SqlRow>& rows) {
    std::vector<SqlValue> values;
    for (const SqlRow& row : rows) {
        // Column 0 is the rowid, read only for paging, so column c of the row belongs to
        // table.columns[c - 1].
        for (std::size_t column = 1; column < row.size(); ++column) {
            // Any NULL stops the copy with a DatabaseError, which propagates out of both
            // transactions.
            if (!row[column]) {
                throw DatabaseError("the source's " + table.name + "." + table.columns[column - 1] +
                                    " holds NULL");
            }
            values.emplace_back(*row[column]);
        }
    }
    // One placeholder group per row, with as many ? as the table has columns: three columns give
    // "(?, ?, ?)".
    std::string item = "(";
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        item += column == 0 ? "?" : ", ?";
    }
    item += ")";
    // The ids are copied as they are, identity columns included.
    const std::string head = "INSERT INTO " + table.name + " (" + joined(table.columns) +
                             ") OVERRIDING SYSTEM VALUE VALUES ";
    Sql_RunList(to, {head, item, ""}, {}, values, {});
}

// The identity columns go on after the copied ids.
void continueIdentity(SqlTransaction& to, const Table& table) {
    // Only tables with an id column are considered; among those, the WHERE clause below skips any
    // whose id has no serial sequence.
    if (std::find(table.columns.begin(), table.columns.end(), "id") == table.columns.end()) {
        return;
    }
    // setval with false makes the next value handed out the given one itself: a largest copied id
    // of 41 sets it to 42, and an empty table sets it to 1.
    to.run("SELECT setval(sequence, (SELECT COALESCE(MAX(id), 0) + 1 FROM " + table.name +
               "), false) FROM (SELECT pg_get_serial_sequence($1, 'id') AS sequence) AS s "
               "WHERE sequence IS NOT NULL",
           {table.name});
}

void copyTable(SqlTransaction& from, SqlTransaction& to, const Table& table) {
    std::int64_t after = 0;
    for (std::vector<SqlRow> rows = rowsAfter(from, table, after); !rows.empty();
         rows = rowsAfter(from, table, after)) {
        insertRows(to, table, rows);
    }
    // Runs once after all rows are in, so the sequence is set from the table's final largest id.
    continueIdentity(to, table);
}

// Thrown to roll the copy back when its figures differ from the source's.
struct FiguresDiffer {};

void empty(SqlTransaction& to, const std::vector<Table>& tables) {
    // The accounts last: the other tables' rows refer to them.
    for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
        to.run("DELETE FROM " + table->name);
    }
}

void copyAll(Database& from, Database& to, bool replace, StoreCopied& copied) {
    // The target's whole write happens inside the source's read transaction, so every table is
    // read from the same state of the source.
    from.transact(TxMode::Read, [&](SqlTransaction& source) {
        const std::vector<Table> tables = tablesOf(source);
        copied.from = figuresOf(source, tables);
        to.transact(TxMode::Write, [&](SqlTransaction& target) {
            const std::int64_t accounts =
                Sql_Int(target.run("SELECT COUNT(*) FROM accounts").at(0), 0);
            // Only accounts are counted to decide. When the copy goes ahead, every copied table of
            // the target is emptied regardless, so rows left in other tables do not survive.
            if (accounts > 0 && !replace) {
                throw StoreNotEmpty(accounts);
            }
            empty(target, tables);
            for (const Table& table : tables) {
                copyTable(source, target, table);
            }
            // copied.to is set before the comparison, so a rejected copy still reports both sides.
            copied.to = figuresOf(target, tables);
            if (!(copied.to == copied.from)) {
                throw FiguresDiffer{};
            }
        });
    });
}

}  // namespace

StoreNotEmpty::StoreNotEmpty(std::int64_t count)
    : std::runtime_error("the target already holds " + std::to_string(count) + " accounts"),
      accounts(count) {}

StoreCopied StoreCopy_Run(Database& from, Database& to, bool replace) {
    if (from.dialect() != SqlDialect::Sqlite || to.dialect() != SqlDialect::Postgres) {
        throw DatabaseError("stores are copied from SQLite to PostgreSQL");
    }
    StoreCopied copied;
    try {
        copyAll(from, to, replace, copied);
    } catch (const FiguresDiffer&) {
        return copied;
    }
    copied.committed = true;
    return copied;
}

}  // namespace matgo
