#include "Changesets.h"

#include <algorithm>
#include <map>
#include <utility>

namespace brindlet::journal {
namespace {

constexpr const char* kDoneActionsSql =
    "SELECT " JOURNAL_ENTRY_COLUMNS
    " FROM tblJournal WHERE kind = 'action' AND undone = 0 AND time >= ? ORDER BY ID DESC";
constexpr const char* kAccountExistsSql = "SELECT 1 FROM tblAccounts WHERE ID = ?";

const LedgerTable& table(const char* name) { return *ledgerTable(name); }
const LedgerTable& entries() { return table("tblTransactions"); }

using RowId = std::pair<const LedgerTable*, int64_t>;

// A row an action deleted. An entry's values are read only for the entries shown or restored
// (valuesOfEntries), since Delete All Transactions deletes every entry of an account.
struct DeletedRow {
    const LedgerTable* table;
    int64_t key;
    int64_t accountID; // its AccountID, where the table has one
    size_t columns;    // how many values the changeset holds of it
    size_t print;      // its fingerprint
    std::vector<Value> values;
};

// What one action deleted, and the fingerprint of each row it inserted.
struct ActionChanges {
    std::vector<DeletedRow> deleted;
    std::vector<std::pair<RowId, size_t>> inserted;
};

// The values of a row, compared without the trailing NULLs that a column added since leaves.
size_t fingerprint(const std::vector<Value>& values) {
    size_t count = values.size();
    while (count > 0 && values[count - 1].type == SQLITE_NULL) --count;
    std::string bytes;
    for (size_t column = 0; column < count; ++column) {
        const Value& value = values[column];
        bytes += static_cast<char>(value.type);
        if (value.type == SQLITE_INTEGER) bytes.append(reinterpret_cast<const char*>(&value.integer), 8);
        if (value.type == SQLITE_FLOAT) bytes.append(reinterpret_cast<const char*>(&value.real), 8);
        bytes += std::to_string(value.bytes.size()) + ':' + value.bytes;
    }
    return std::hash<std::string>()(bytes);
}

// The followed tables' columns as this file has them, read once.
class FileShape {
public:
    explicit FileShape(sqlite3* db) : db_(db) {}

    const std::vector<const char*>& columns(const LedgerTable& table) {
        auto found = columns_.find(&table);
        if (found == columns_.end()) found = columns_.emplace(&table, fileColumns(db_, table)).first;
        return found->second;
    }
    // A row's value of a column the table's list names; NULL when the row has no such value.
    Value field(const LedgerTable& table, const std::vector<Value>& values, const char* column) {
        const auto& names = columns(table);
        for (size_t c = 0; c < names.size() && c < values.size(); ++c)
            if (names[c] && sameName(names[c], column)) return values[c];
        return {};
    }
    Value field(const DeletedRow& row, const char* column) { return field(*row.table, row.values, column); }
    // Whether every value of the row has a column of the table's list to go back into.
    bool fits(const DeletedRow& row) {
        const auto& names = columns(*row.table);
        return row.columns <= names.size() && keyedByID(names) &&
               std::all_of(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(row.columns),
                           [](const char* name) { return name != nullptr; });
    }

private:
    sqlite3* db_;
    std::map<const LedgerTable*, std::vector<const char*>> columns_;
};

int collectChanges(sqlite3* db, int64_t entry, FileShape& shape, ActionChanges& into) {
    return forEachChange(db, entry, [&](const Change& change) {
        const LedgerTable* table = ledgerTable(change.table);
        if (!table) return true;
        if (change.op == SQLITE_INSERT) into.inserted.push_back({{table, change.key()}, fingerprint(change.newRow())});
        if (change.op != SQLITE_DELETE) return true;
        std::vector<Value> values = change.oldRow();
        DeletedRow row{table,         change.key(),        shape.field(*table, values, "AccountID").number(),
                       values.size(), fingerprint(values), {}};
        if (table != &entries()) row.values = std::move(values);
        into.deleted.push_back(std::move(row));
        return true;
    });
}

// Reads the values of these entries from the action's changes again.
int valuesOfEntries(sqlite3* db, int64_t entry, const std::vector<DeletedRow*>& rows) {
    std::map<int64_t, DeletedRow*> wanted;
    for (DeletedRow* row : rows)
        if (row->table == &entries() && row->values.empty()) wanted[row->key] = row;
    if (wanted.empty()) return SQLITE_OK;
    size_t found = 0;
    return forEachChange(db, entry, [&](const Change& change) {
        if (change.op != SQLITE_DELETE || ledgerTable(change.table) != &entries()) return true;
        const auto row = wanted.find(change.key());
        if (row != wanted.end()) {
            row->second->values = change.oldRow();
            ++found;
        }
        return found < wanted.size();
    });
}

// One item of Recently Deleted: its own row and the rows deleted with it.
struct Group {
    DeletedItem::Kind kind;
    DeletedRow* main;
    std::vector<DeletedRow*> with;

    std::vector<DeletedRow*> rows() const {
        std::vector<DeletedRow*> all{main};
        all.insert(all.end(), with.begin(), with.end());
        return all;
    }
};

// An account takes its entries, categories and start dates; a category the subcategories of its
// name and side; what is left of entries and subcategories stands alone.
std::vector<Group> groupsOf(std::vector<DeletedRow>& deleted, FileShape& shape) {
    std::vector<Group> groups;
    std::map<int64_t, size_t> accounts;
    std::map<std::pair<std::string, std::string>, size_t> categories;
    auto rowsOf = [&](const char* name, auto take) {
        for (DeletedRow& row : deleted)
            if (row.table == &table(name)) take(row);
    };
    auto accountOf = [&](const DeletedRow& row) -> std::optional<size_t> {
        const auto found = accounts.find(row.accountID);
        return found == accounts.end() ? std::nullopt : std::optional<size_t>(found->second);
    };
    auto nameOf = [&](DeletedRow& row) {
        return std::pair(shape.field(row, "category").text(), shape.field(row, "income").text());
    };
    auto joinOrAlone = [&](DeletedRow& row, std::optional<size_t> owner, DeletedItem::Kind alone) {
        if (owner) {
            groups[*owner].with.push_back(&row);
            return *owner;
        }
        groups.push_back({alone, &row, {}});
        return groups.size() - 1;
    };
    rowsOf("tblAccounts", [&](DeletedRow& row) {
        accounts[row.key] = groups.size();
        groups.push_back({DeletedItem::Kind::Account, &row, {}});
    });
    rowsOf("tblCategories", [&](DeletedRow& row) {
        categories[nameOf(row)] = joinOrAlone(row, accountOf(row), DeletedItem::Kind::Category);
    });
    rowsOf("tblSubCategories", [&](DeletedRow& row) {
        const auto category = categories.find(nameOf(row));
        joinOrAlone(row, category == categories.end() ? std::nullopt : std::optional<size_t>(category->second),
                    DeletedItem::Kind::Subcategory);
    });
    rowsOf("tblTransactions", [&](DeletedRow& row) { joinOrAlone(row, accountOf(row), DeletedItem::Kind::Entry); });
    // A start date is no item of its own: it goes only with its account.
    rowsOf("tblBudgetResetDates", [&](DeletedRow& row) {
        if (const auto account = accountOf(row)) groups[*account].with.push_back(&row);
    });
    return groups;
}

// Looks up whether keys are held, one prepared statement per table.
class Keys {
public:
    explicit Keys(sqlite3* db) : db_(db) {}
    bool taken(const LedgerTable& table, int64_t key) {
        auto found = lookups_.find(&table);
        if (found == lookups_.end())
            found =
                lookups_.emplace(&table, Statement(db_, std::string("SELECT 1 FROM ") + table.name + " WHERE ID = ?"))
                    .first;
        Statement& lookup = found->second;
        lookup.bindInt64(1, key);
        const bool held = lookup.step() == SQLITE_ROW;
        lookup.reset();
        return held;
    }

private:
    sqlite3* db_;
    std::map<const LedgerTable*, Statement> lookups_;
};

bool isResetDate(const DeletedRow& row) { return row.table == &table("tblBudgetResetDates"); }

// Why the group's rows cannot come back now, if they cannot.
std::optional<Conflict> restoreProblem(sqlite3* db, const Group& group, FileShape& shape, Keys& keys) {
    for (const DeletedRow* row : group.rows()) {
        if (!shape.fits(*row)) return Conflict{Conflict::Kind::TableChanged, row->table->name, row->key};
        if (!isResetDate(*row) && keys.taken(*row->table, row->key))
            return Conflict{Conflict::Kind::KeyTaken, row->table->name, row->key};
    }
    if (group.kind == DeletedItem::Kind::Entry || group.kind == DeletedItem::Kind::Category) {
        Statement exists(db, kAccountExistsSql);
        exists.bindInt64(1, group.main->accountID);
        if (exists.step() != SQLITE_ROW)
            return Conflict{Conflict::Kind::AccountGone, "tblAccounts", group.main->accountID};
    }
    return std::nullopt;
}

DeletedItem itemOf(const Group& group, const Entry& action, FileShape& shape) {
    DeletedItem item;
    item.kind = group.kind;
    item.key = group.main->key;
    item.action = action;
    auto field = [&](const char* column) { return shape.field(*group.main, column); };
    switch (group.kind) {
    case DeletedItem::Kind::Entry: {
        item.name = field("category").text();
        item.subcategory = field("subcategory").text();
        item.amount = field("amount").text();
        item.payee = field("PAYEE").text();
        item.income = field("income").text();
        const Value date = field("date");
        item.date = date.type == SQLITE_FLOAT ? date.real : static_cast<double>(date.number());
        item.accountID = group.main->accountID;
        break;
    }
    case DeletedItem::Kind::Category:
        item.name = field("category").text();
        item.income = field("income").text();
        item.accountID = group.main->accountID;
        break;
    case DeletedItem::Kind::Subcategory:
        item.name = field("category").text();
        item.subcategory = field("subcategory").text();
        item.income = field("income").text();
        break;
    case DeletedItem::Kind::Account: item.name = field("Name").text(); break;
    }
    for (const DeletedRow* with : group.with) {
        if (with->table == &entries()) ++item.entries;
        if (with->table == &table("tblSubCategories")) ++item.subcategories;
    }
    return item;
}

// Puts a row back with its values, its key included unless `newKey`. Table and column names come
// from the table's list only.
WriteResult insertRow(sqlite3* db, const DeletedRow& row, FileShape& shape, bool newKey) {
    const auto& names = shape.columns(*row.table);
    std::string columns, marks;
    for (size_t c = newKey ? 1 : 0; c < row.values.size(); ++c) {
        columns += std::string(columns.empty() ? "" : ", ") + names[c];
        marks += marks.empty() ? "?" : ", ?";
    }
    Statement insert(db, std::string("INSERT INTO ") + row.table->name + " (" + columns + ") VALUES (" + marks + ")");
    int position = 1;
    for (size_t c = newKey ? 1 : 0; c < row.values.size(); ++c) row.values[c].bindTo(insert, position++);
    return writeResultOf(insert, insert.step());
}

} // namespace

std::vector<DeletedItem> recentlyDeleted(Database& database, double now, int limit) {
    sqlite3* db = database.handle();
    std::vector<DeletedItem> items;
    FileShape shape(db);
    Keys keys(db);
    // Newest action first: a row that a newer action put back as it was has come back.
    std::map<RowId, size_t> putBack;
    Statement actions(db, kDoneActionsSql);
    actions.bindDouble(1, now - kKeptSeconds);
    while (static_cast<int>(items.size()) < limit && actions.step() == SQLITE_ROW) {
        const Entry action = entryOf(actions);
        ActionChanges changes;
        collectChanges(db, action.key, shape, changes);
        std::vector<Group> gone;
        for (Group& group : groupsOf(changes.deleted, shape)) {
            const auto back = putBack.find({group.main->table, group.main->key});
            if (back == putBack.end() || back->second != group.main->print) gone.push_back(std::move(group));
        }
        std::stable_sort(gone.begin(), gone.end(), [](const Group& a, const Group& b) {
            if (a.kind != b.kind) return a.kind < b.kind;
            return a.main->key > b.main->key;
        });
        if (gone.size() > static_cast<size_t>(limit) - items.size())
            gone.erase(gone.begin() + (limit - static_cast<std::ptrdiff_t>(items.size())), gone.end());
        std::vector<DeletedRow*> shown;
        for (const Group& group : gone) shown.push_back(group.main);
        valuesOfEntries(db, action.key, shown);
        for (const Group& group : gone) {
            items.push_back(itemOf(group, action, shape));
            items.back().problem = restoreProblem(db, group, shape, keys);
        }
        for (const auto& [row, print] : changes.inserted) putBack[row] = print;
    }
    return items;
}

Replay restore(Database& database, const DeletedItem& item, const std::string& name, double time) {
    sqlite3* db = database.handle();
    if (!db) return failed(WriteResult::failed(kNoDatabaseMessage));
    Action action(database);
    if (!action.isActive()) return failed(action.began());
    Replay answer;

    // The item is found again in its action's changes, as they are in the file now.
    answer.action = entryByKey(db, item.action.key);
    if (!answer.action || answer.action->kind != Kind::Action || answer.action->undone) return answer;
    FileShape shape(db);
    ActionChanges changes;
    if (const int rc = collectChanges(db, item.action.key, shape, changes); rc != SQLITE_OK)
        return failed(WriteResult::failed(sqlite3_errstr(rc)));
    const std::vector<Group> groups = groupsOf(changes.deleted, shape);
    const auto group = std::find_if(groups.begin(), groups.end(),
                                    [&](const Group& g) { return g.kind == item.kind && g.main->key == item.key; });
    if (group == groups.end()) return answer;

    Keys keys(db);
    if (auto problem = restoreProblem(db, *group, shape, keys)) return refused(answer.action, *problem);
    if (const int rc = valuesOfEntries(db, item.action.key, group->rows()); rc != SQLITE_OK)
        return failed(WriteResult::failed(sqlite3_errstr(rc)));
    for (const DeletedRow* row : group->rows()) {
        // No row refers to a start date by its key, so one whose key was taken since takes a new one.
        const bool newKey = isResetDate(*row) && keys.taken(*row->table, row->key);
        if (WriteResult put = insertRow(db, *row, shape, newKey); !put) return failed(std::move(put));
    }
    if (WriteResult committed = action.commit(name, time); !committed) return failed(std::move(committed));
    answer.outcome = Replay::Outcome::Done;
    answer.recorded = action.key();
    return answer;
}

} // namespace brindlet::journal
