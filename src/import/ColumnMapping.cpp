#include "ColumnMapping.h"

#include "Folding.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace brindlet::importing {
namespace {

// Indexed by the value of ImportField, so the names must stand in the order of the enum;
// fieldNamed turns an index back into a field by the same order.
constexpr std::array<const char*, kImportFieldCount> kFieldNames = {
    "date", "amount", "debit", "credit", "spend-earn", "payee", "memo", "category", "subcategory", "check", "account"};

// The header names each field knows, folded (foldText), best first. Names are matched whole;
// amounts also by their start, for a currency after them ("Betrag (EUR)", "Amount USD").
struct KnownNames {
    ImportField field;
    std::initializer_list<std::string_view> names;
    // Tried only when none of `names` matched a free column.
    std::initializer_list<std::string_view> starts;
};

// The order of the rows decides who gets a contested column, since a column once taken is gone.
// Amount stands before Debit and Credit, which are skipped when it is found. Payee stands before
// Memo: both know "description", so a lone Description column becomes the payee, while beside a
// Payee column it is left for the memo.
const KnownNames kKnownNames[] = {
    {ImportField::Date,
     {"date", "createdate", "transactiondate", "bookingdate", "posteddate", "postingdate", "datum", "buchungstag",
      "buchungsdatum", "belegdatum", "umsatzdatum", "valuedate", "valutadatum", "valuta", "wertstellung"},
     {}},
    {ImportField::Amount,
     {"amount", "betrag", "umsatz", "transactionamount", "buchungsbetrag", "umsatzbetrag"},
     {"amount", "betrag"}},
    {ImportField::Debit,
     {"debit", "debitamount", "debits", "withdrawal", "withdrawals", "moneyout", "paidout", "soll", "sollbetrag",
      "belastung", "ausgang"},
     {}},
    {ImportField::Credit,
     {"credit", "creditamount", "credits", "deposit", "deposits", "moneyin", "paidin", "haben", "habenbetrag",
      "gutschrift", "eingang"},
     {}},
    {ImportField::SpendEarn,
     {"0spend1earn", "spendearn", "debitcredit", "creditdebit", "drcr", "crdr", "sollhaben", "sh"},
     {}},
    {ImportField::Payee,
     {"payee",
      "payeefrom",
      "payer",
      "payeepayer",
      "name",
      "beneficiary",
      "counterparty",
      "merchant",
      "empfänger",
      "empfaenger",
      "zahlungsempfänger",
      "empfängerzahlungspflichtiger",
      "auftraggeberempfänger",
      "auftraggeberbegünstigter",
      "begünstigterzahlungspflichtiger",
      "beguenstigterzahlungspflichtiger",
      "namezahlungsbeteiligter",
      "zahlungsbeteiligter",
      "auftraggeber",
      "description",
      "beschreibung"},
     {}},
    {ImportField::Memo,
     {"memo", "notes", "note", "verwendungszweck", "reference", "details", "description", "beschreibung",
      "buchungstext", "vermerk", "notiz"},
     {}},
    {ImportField::Category, {"category", "kategorie"}, {}},
    {ImportField::Subcategory, {"subcategory", "unterkategorie"}, {}},
    {ImportField::Check,
     {"check", "checknumber", "checkno", "checknum", "cheque", "chequenumber", "chequeno", "checkorslip", "scheck",
      "schecknummer", "schecknr"},
     {}},
    {ImportField::Account, {"account", "accountname", "konto", "kontoname"}, {}},
};

ImportProblem mappingProblem(const char* text, std::vector<std::string> parts = {}) {
    return {{text, std::move(parts)}, 0, {}};
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return std::string(text);
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The column a choice names: by number, by the very name, or by its folded name.
std::optional<size_t> columnNamed(const std::string& column, const std::vector<std::string>& header) {
    // The exact pass covers the whole header before the folded one starts, so with the columns
    // "check" and "Check #" the choice "Check #" gets the second, although both fold alike.
    // `column` must come trimmed, as only the header's side is trimmed here.
    for (size_t i = 0; i < header.size(); ++i)
        if (trimmed(header[i]) == column) return i;
    const std::string folded = foldText(column);
    if (folded.empty()) return std::nullopt;
    for (size_t i = 0; i < header.size(); ++i)
        if (foldText(header[i]) == folded) return i;
    return std::nullopt;
}

} // namespace

const char* fieldName(ImportField field) { return kFieldNames[static_cast<size_t>(field)]; }

std::optional<ImportField> fieldNamed(std::string_view name) {
    for (size_t i = 0; i < kFieldNames.size(); ++i)
        if (name == kFieldNames[i]) return static_cast<ImportField>(i);
    return std::nullopt;
}

bool ColumnMapping::empty() const {
    return std::none_of(columns_.begin(), columns_.end(), [](const auto& column) { return column.has_value(); });
}

Parsed<std::vector<ColumnChoice>> parseColumnChoices(std::string_view text) {
    std::vector<ColumnChoice> choices;
    size_t start = 0;
    // `<=` lets an empty rest through once: for "date=1," the start reaches 7, the size of the
    // text, and the empty pair is refused for want of "=". After the last real pair, start is size
    // + 1 and the loop ends. An empty text is refused in the same way.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view pair = text.substr(start, comma - start);
        start = comma + 1;
        const size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            return {{},
                    mappingProblem(QT_TRANSLATE_NOOP("Brindlet", "The column mapping \"%1\" is not FIELD=COLUMN, as in "
                                                                 "date=Buchungstag or amount=4."),
                                   {std::string(pair)})};
        const std::string name = trimmed(pair.substr(0, equals));
        const std::string column = trimmed(pair.substr(equals + 1));
        const auto field = fieldNamed(name);
        if (!field)
            return {
                {},
                mappingProblem(QT_TRANSLATE_NOOP("Brindlet", "The column mapping names \"%1\", which is none of the "
                                                             "fields date, amount, debit, credit, spend-earn, payee, "
                                                             "memo, category, subcategory, check and account."),
                               {name})};
        if (column.empty())
            return {{},
                    mappingProblem(
                        QT_TRANSLATE_NOOP("Brindlet", "The column mapping gives the field \"%1\" no column."), {name})};
        // Only the field must be unique; two fields may name the same column.
        if (std::any_of(choices.begin(), choices.end(), [&](const ColumnChoice& c) { return c.field == *field; }))
            return {{},
                    mappingProblem(QT_TRANSLATE_NOOP("Brindlet", "The column mapping gives the field \"%1\" twice."),
                                   {name})};
        choices.push_back({*field, column});
    }
    return {choices, {}};
}

Parsed<ColumnMapping> resolveColumns(const std::vector<ColumnChoice>& choices, const std::vector<std::string>& header,
                                     size_t columnCount) {
    ColumnMapping mapping;
    for (const ColumnChoice& choice : choices) {
        std::optional<size_t> column;
        // Digits are a number before they are a name, so a column headed "100" can be chosen only
        // by its position.
        if (allDigits(choice.column)) {
            // std::stoul throws on a number too large for it, so anything above six digits becomes
            // SIZE_MAX, which the range check below refuses; leading zeros count as digits here.
            const auto number = choice.column.size() > 6 ? SIZE_MAX : std::stoul(choice.column);
            if (number < 1 || number > columnCount)
                return {{},
                        mappingProblem(QT_TRANSLATE_NOOP("Brindlet", "The column mapping names column %1, but the "
                                                                     "lines have columns 1 to %2."),
                                       {choice.column, std::to_string(columnCount)})};
            // Choices count columns from 1, the mapping from 0: "4" is stored as 3.
            column = number - 1;
        } else {
            column = columnNamed(choice.column, header);
            if (!column)
                return {{},
                        mappingProblem(QT_TRANSLATE_NOOP("Brindlet", "The column mapping names the column \"%1\", "
                                                                     "which the header does not have."),
                                       {choice.column})};
        }
        mapping.set(choice.field, column);
    }
    return {mapping, {}};
}

ColumnMapping recogniseColumns(const std::vector<std::string>& header) {
    std::vector<std::string> folded;
    folded.reserve(header.size());
    for (const std::string& name : header) folded.push_back(foldText(name));
    std::vector<bool> taken(header.size(), false);
    ColumnMapping mapping;
    // Gives the field the leftmost free column that matches and marks it taken, or returns false
    // and leaves the mapping as it was.
    auto take = [&](ImportField field, auto matches) {
        for (size_t i = 0; i < folded.size(); ++i) {
            if (taken[i] || !matches(folded[i])) continue;
            taken[i] = true;
            mapping.set(field, i);
            return true;
        }
        return false;
    };
    for (const KnownNames& known : kKnownNames) {
        // A file with one amount column keeps to it, even when another column reads "Soll".
        if ((known.field == ImportField::Debit || known.field == ImportField::Credit) &&
            mapping.has(ImportField::Amount))
            continue;
        bool found = false;
        // Names are the outer loop, so a better name beats a column further left: in
        // "Valuta;Buchungstag" the date goes to Buchungstag, which stands earlier in the table.
        for (const std::string_view name : known.names)
            if ((found = take(known.field, [&](const std::string& f) { return f == name; }))) break;
        // `!found` keeps a whole-name match from being overwritten by a second column that merely
        // starts alike.
        for (const std::string_view start : known.starts)
            if (!found && (found = take(known.field, [&](const std::string& f) { return f.starts_with(start); })))
                break;
    }
    return mapping;
}

// Returns the first problem met, or none when rows can be read with the mapping. It looks at which
// fields are mapped, not at whether the columns exist.
std::optional<ImportProblem> checkMapping(const ColumnMapping& mapping) {
    const bool amount = mapping.has(ImportField::Amount);
    const bool debitOrCredit = mapping.has(ImportField::Debit) || mapping.has(ImportField::Credit);
    if (!mapping.has(ImportField::Date))
        return mappingProblem(QT_TRANSLATE_NOOP("Brindlet", "The column mapping has no column for the date."));
    if (!amount && !debitOrCredit)
        return mappingProblem(QT_TRANSLATE_NOOP(
            "Brindlet", "The column mapping has no column for the amount, nor for debit and credit."));
    if (amount && debitOrCredit)
        return mappingProblem(QT_TRANSLATE_NOOP("Brindlet", "The column mapping has an amount column and debit or "
                                                            "credit columns as well; choose one of the two ways."));
    if (mapping.has(ImportField::SpendEarn) && !amount)
        return mappingProblem(
            QT_TRANSLATE_NOOP("Brindlet", "The column mapping has a spend-earn column but no amount column."));
    return std::nullopt;
}

// The key serves to find a remembered mapping again, so a change to the trimming, the separator or
// the hash would leave mappings kept under old keys unfound.
std::string headerKey(const std::vector<std::string>& header) {
    // FNV-1a over the trimmed names and a separator no name holds.
    uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](unsigned char c) {
        hash ^= c;
        hash *= 1099511628211ull;
    };
    for (const std::string& name : header) {
        for (const char c : trimmed(name)) add(static_cast<unsigned char>(c));
        // Ends each name, so that "ab", "c" and "a", "bc" feed different bytes to the hash.
        add(0x1F);
    }
    // Sixteen digits and the terminating zero; the padding in %016llx keeps the key at 20
    // characters even for a small hash.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("csv-") + hex;
}

std::string mappingText(const ColumnMapping& mapping, const std::vector<std::string>& header) {
    std::string text;
    for (size_t f = 0; f < kImportFieldCount; ++f) {
        const auto field = static_cast<ImportField>(f);
        const auto column = mapping.column(field);
        if (!column) continue;
        std::string name = *column < header.size() ? trimmed(header[*column]) : std::string();
        // A name is written only if reading it back gives this very column. A comma would split
        // the pair, a name of digits would be read as a position, and of two columns both headed
        // "Amount" the name finds the first, so the second is written by number.
        const bool plain = !name.empty() && name.find(',') == std::string::npos && !allDigits(name) &&
                           columnNamed(name, header) == column;
        if (!text.empty()) text += ',';
        text += std::string(fieldName(field)) + "=" + (plain ? name : std::to_string(*column + 1));
    }
    return text;
}

std::optional<bool> earnWord(std::string_view word) {
    const std::string plain = trimmed(word);
    // Compared before folding, because foldText disregards punctuation and would leave nothing of
    // a sign.
    if (plain == "+") return true;
    if (plain == "-") return false;
    static constexpr std::string_view kEarn[] = {"1",     "earn",     "earning", "income",    "h",
                                                 "haben", "credit",   "cr",      "c",         "deposit",
                                                 "in",    "einnahme", "eingang", "gutschrift"};
    static constexpr std::string_view kSpend[] = {"0",       "spend",   "expense",   "s",          "soll",
                                                  "debit",   "dr",      "d",         "withdrawal", "out",
                                                  "ausgabe", "ausgang", "belastung", "lastschrift"};
    // Both lists hold folded words, so "Haben" is looked up as "haben"; a word added there must be
    // in folded form to be found.
    const std::string folded = foldText(plain);
    if (std::find(std::begin(kEarn), std::end(kEarn), folded) != std::end(kEarn)) return true;
    if (std::find(std::begin(kSpend), std::end(kSpend), folded) != std::end(kSpend)) return false;
    return std::nullopt;
}

} // namespace brindlet::importing
