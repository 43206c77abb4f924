#pragma once

#include "ImportMessage.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindlet::importing {

// What a CSV column can hold for an entry.
enum class ImportField { Date, Amount, Debit, Credit, SpendEarn, Payee, Memo, Category, Subcategory, Check, Account };
inline constexpr size_t kImportFieldCount = 11;

// The field's name in a mapping text: "date", "amount", "debit", "credit", "spend-earn", "payee",
// "memo", "category", "subcategory", "check", "account".
const char* fieldName(ImportField field);
std::optional<ImportField> fieldNamed(std::string_view name);

// Which column (from 0) holds each field; a field without a column is not in the file.
class ColumnMapping {
public:
    std::optional<size_t> column(ImportField field) const { return columns_[static_cast<size_t>(field)]; }
    void set(ImportField field, std::optional<size_t> column) { columns_[static_cast<size_t>(field)] = column; }
    bool has(ImportField field) const { return column(field).has_value(); }
    bool empty() const;
    bool operator==(const ColumnMapping& other) const = default;

private:
    std::array<std::optional<size_t>, kImportFieldCount> columns_;
};

// One FIELD=COLUMN of a mapping text; the column as written, a header name or a number from 1.
struct ColumnChoice {
    ImportField field;
    std::string column;
    bool operator==(const ColumnChoice& other) const = default;
};

// The text of `--map`: FIELD=COLUMN pairs joined by ",", as "date=Buchungstag,amount=8". The
// column is everything after the first "=" (so "spend-earn=0=Spend/1=Earn" works); a header name
// holding "," is named by its number instead.
Parsed<std::vector<ColumnChoice>> parseColumnChoices(std::string_view text);

// The choices against a file's header (empty when it has none) and its number of columns: a
// column is found by its number, else by the very name, else by a name that differs only in case,
// spaces and punctuation ("check" finds "Check #").
Parsed<ColumnMapping> resolveColumns(const std::vector<ColumnChoice>& choices, const std::vector<std::string>& header,
                                     size_t columnCount);

// The mapping the header's names suggest: common names in English and German ("Date", "Posted
// Date", "Datum", "Buchungstag"; "Amount", "Betrag", "Umsatz"; "Debit"/"Credit", "Soll"/"Haben";
// "Payee", "Description", "Empfänger", "Auftraggeber / Begünstigter"; "Memo", "Verwendungszweck";
// "Category", "Kategorie"; "Check #", "Schecknummer"; "Account", "Konto"; and our own export's).
// Each field takes the best name it knows, the leftmost column on a tie, and each column serves
// one field. May leave out what the screen must ask for (see checkMapping).
ColumnMapping recogniseColumns(const std::vector<std::string>& header);

// Whether a mapping can make entries: a date, and an amount (alone, or with a spend-earn column)
// or debit and credit columns (one of them will do).
std::optional<ImportProblem> checkMapping(const ColumnMapping& mapping);

// The same key for files with the same header (the same names in the same order, whatever the
// delimiter and quoting), to remember a mapping by: "csv-" and 16 hexadecimal digits.
std::string headerKey(const std::vector<std::string>& header);

// The mapping as a `--map` text, by header names where they name one column plainly, else by
// number; parseColumnChoices and resolveColumns read it back. The caller keeps it under headerKey.
std::string mappingText(const ColumnMapping& mapping, const std::vector<std::string>& header);

// A spend-earn column's word: true for earn ("1", "earn", "H", "Haben", "credit", "CR", "+",
// "Gutschrift", ...), false for spend ("0", "spend", "S", "Soll", "debit", "DR", "-",
// "Lastschrift", ...), none for anything else.
std::optional<bool> earnWord(std::string_view word);

} // namespace brindlet::importing
