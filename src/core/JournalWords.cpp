/*
 * Turns journal data into sentences and short labels for refused replays, deleted items and the
 * actions that restore them. A refusal runs from refusalWords through conflictWords to rowWords,
 * which reads the row in the way from the database; the words for a deleted item come from the
 * item's own fields. Both paths name an entry through entryWords, so it reads alike in a refusal,
 * a list row and an action name. QT_TRANSLATE_NOOP merely marks a literal for translation;
 * userText gets it later, along with the values for its placeholders.
 */
#include "JournalWords.h"

#include "UserText.h"
#include "format/Formatters.h"

#include <algorithm>

namespace brindlet {
namespace {

// rowWords reads the columns of these queries by position, counted from 0, so their order here
// must match the reads there.
constexpr const char* kEntryRowSql = "SELECT category, amount, income FROM tblTransactions WHERE ID = ?";
constexpr const char* kCategoryRowSql = "SELECT category FROM tblCategories WHERE ID = ?";
constexpr const char* kSubCategoryRowSql = "SELECT subcategory, category FROM tblSubCategories WHERE ID = ?";
constexpr const char* kAccountRowSql = "SELECT Name FROM tblAccounts WHERE ID = ?";
constexpr const char* kResetDateRowSql = "SELECT RESETDATE FROM tblBudgetResetDates WHERE ID = ?";

// The row that stood in the way, as a subject: "The entry Groceries −$12.50"; when it is gone, what it was.
std::string rowWords(Database& database, const journal::Conflict& conflict) {
    struct Table {
        const char* name;
        const char* sql;
        const char* present; // the row as it is
        const char* absent;  // a row that is not there
    };
    // The phrases carry no full stop because conflictWords sets them in as the subject of a longer
    // sentence.
    static constexpr Table kTables[] = {
        {"tblTransactions", kEntryRowSql, QT_TRANSLATE_NOOP("Brindlet", "The entry %1"),
         QT_TRANSLATE_NOOP("Brindlet", "An entry it needs")},
        {"tblCategories", kCategoryRowSql, QT_TRANSLATE_NOOP("Brindlet", "The category %1"),
         QT_TRANSLATE_NOOP("Brindlet", "A category it needs")},
        {"tblSubCategories", kSubCategoryRowSql, QT_TRANSLATE_NOOP("Brindlet", "The subcategory %1 of %2"),
         QT_TRANSLATE_NOOP("Brindlet", "A subcategory it needs")},
        {"tblAccounts", kAccountRowSql, QT_TRANSLATE_NOOP("Brindlet", "The account %1"),
         QT_TRANSLATE_NOOP("Brindlet", "An account it needs")},
        {"tblBudgetResetDates", kResetDateRowSql, QT_TRANSLATE_NOOP("Brindlet", "The budget start date %1"),
         QT_TRANSLATE_NOOP("Brindlet", "A budget start date it needs")},
    };
    const auto table = std::find_if(std::begin(kTables), std::end(kTables),
                                    [&](const Table& t) { return conflict.table == t.name; });
    // A table outside the list still gets a subject, so the sentence around it stays whole.
    if (table == std::end(kTables)) return userText(QT_TRANSLATE_NOOP("Brindlet", "A row it needs"));
    Statement row(database.handle(), table->sql);
    row.bindInt64(1, conflict.key);
    // Any result but a row ends here: for a deleted category and Kind::Missing the user reads "A
    // category it needs is no longer there."
    if (row.step() != SQLITE_ROW) return userText(table->absent);
    // This test and the next compare pointers, not text. They hold because kTables stores these
    // very constants; an equal literal written out in the table could fail to match and fall
    // through to the last return.
    if (table->sql == kEntryRowSql)
        return userText(table->present, {entryWords(row.columnText(0), row.columnText(1), row.columnText(2))});
    if (table->sql == kResetDateRowSql)
        return userText(table->present,
                        {format::dateText(row.columnDouble(0), format::DateStyle::Medium, format::DateStyle::None)});
    return userText(table->present, {row.columnText(0), row.columnText(1)});
}

} // namespace

std::string entryWords(const std::string& category, const std::string& amount, const std::string& income) {
    const double value = format::readAmountText(amount);
    // Just the exact text "1" keeps the sign; anything else, empty text included, counts as a
    // spending and is negated. With amount "12.50" and income "0", 12.5 becomes -12.5 and is
    // formatted as a negative sum.
    std::string money = format::currencyText(income == "1" ? value : -value);
    // A spending's minus as the minus sign, which no line breaks after.
    if (const size_t minus = money.find('-'); minus != std::string::npos) money.replace(minus, 1, "\u2212");
    return category + " " + money;
}

// The name takes the first place even when a text has no %1, which keeps the count at %2;
// deletedItemWords relies on this when it passes an empty name. A count below zero would take the
// last text.
std::string countedText(const CountedTexts& texts, const std::string& name, int64_t count) {
    if (count == 0) return userText(texts.none, {name});
    if (count == 1) return userText(texts.one, {name});
    return userText(texts.more, {name, std::to_string(count)});
}

std::string conflictWords(Database& database, const journal::Conflict& conflict) {
    using Kind = journal::Conflict::Kind;
    switch (conflict.kind) {
    case Kind::Changed:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "%1 was changed since."), {rowWords(database, conflict)});
    case Kind::Missing:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "%1 is no longer there."), {rowWords(database, conflict)});
    case Kind::KeyTaken:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "%1 now stands in its place."), {rowWords(database, conflict)});
    // From here on the words come from the conflict alone, and no row is read.
    case Kind::Constraint:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "The file refused one of its rows (%1)."), {conflict.table});
    case Kind::ForeignKey: return userText(QT_TRANSLATE_NOOP("Brindlet", "It would break a link between rows."));
    case Kind::TableChanged:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "Another program changed the table %1."), {conflict.table});
    case Kind::AccountGone:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "The account it belongs to no longer exists."));
    }
    // Reached by a value outside the listed kinds. With no default in the switch, a compiler that
    // checks enum switches can point out a kind added later.
    return {};
}

// The result is a string literal, so it stays valid for the whole run and nobody frees it.
const char* replayFailureTitle(ReplayKind kind) {
    switch (kind) {
    case ReplayKind::Undo: return "Could Not Undo";
    case ReplayKind::Redo: return "Could Not Redo";
    case ReplayKind::Restore: return "Could Not Restore";
    }
    return "";
}

RefusalWords refusalWords(Database& database, ReplayKind kind, const std::string& name,
                          const journal::Conflict& conflict) {
    // The conflict's sentence brings its own full stop, so it goes in whole for %2. Restore is the
    // final branch, so a ReplayKind added later would get its message unless it is tested for
    // here.
    const char* message = kind == ReplayKind::Undo
                              ? QT_TRANSLATE_NOOP("Brindlet", "“%1” cannot be undone. %2 Nothing was changed.")
                          : kind == ReplayKind::Redo
                              ? QT_TRANSLATE_NOOP("Brindlet", "“%1” cannot be redone. %2 Nothing was changed.")
                              : QT_TRANSLATE_NOOP("Brindlet", "“%1” cannot be restored. %2 Nothing was changed.");
    return {userText(replayFailureTitle(kind)), userText(message, {name, conflictWords(database, conflict)})};
}

DeletedItemWords deletedItemWords(const journal::DeletedItem& item) {
    using Kind = journal::DeletedItem::Kind;
    switch (item.kind) {
    case Kind::Entry:
        return {entryWords(item.name, item.amount, item.income),
                item.payee.empty() ? userText(QT_TRANSLATE_NOOP("Brindlet", "Entry"))
                                   : userText(QT_TRANSLATE_NOOP("Brindlet", "Entry, %1"), {item.payee})};
    case Kind::Category:
        // Three subcategories give "Category and its 3 subcategories", none gives plain
        // "Category".
        return {item.name, countedText({QT_TRANSLATE_NOOP("Brindlet", "Category"),
                                        QT_TRANSLATE_NOOP("Brindlet", "Category and its subcategory"),
                                        QT_TRANSLATE_NOOP("Brindlet", "Category and its %2 subcategories")},
                                       {}, item.subcategories)};
    case Kind::Subcategory:
        // For a subcategory, item.name holds the parent category.
        return {item.subcategory, userText(QT_TRANSLATE_NOOP("Brindlet", "Subcategory of %1"), {item.name})};
    case Kind::Account:
        return {item.name, countedText({QT_TRANSLATE_NOOP("Brindlet", "Account"),
                                        QT_TRANSLATE_NOOP("Brindlet", "Account and its entry"),
                                        QT_TRANSLATE_NOOP("Brindlet", "Account and its %2 entries")},
                                       {}, item.entries)};
    }
    return {};
}

std::string restoreName(const journal::DeletedItem& item) {
    using Kind = journal::DeletedItem::Kind;
    switch (item.kind) {
    case Kind::Entry:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "Restore entry %1"),
                        {entryWords(item.name, item.amount, item.income)});
    case Kind::Category:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "Restore category %1"), {item.name});
    case Kind::Subcategory:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "Restore subcategory %1 of %2"), {item.subcategory, item.name});
    case Kind::Account:
        // "Savings" with 14 entries gives "Restore account Savings and its 14 entries".
        return countedText({QT_TRANSLATE_NOOP("Brindlet", "Restore account %1"),
                            QT_TRANSLATE_NOOP("Brindlet", "Restore account %1 and its entry"),
                            QT_TRANSLATE_NOOP("Brindlet", "Restore account %1 and its %2 entries")},
                           item.name, item.entries);
    }
    return {};
}

} // namespace brindlet
