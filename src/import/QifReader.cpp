/*
 * Reads QIF text in two passes that share one record walker, Pass::walk, which splits the text
 * into records and tells its callbacks about headers, skipped sections and finished records. The
 * survey pass checks every date and amount, collects accounts and categories, and counts the
 * transfer halves that will give a row. The read pass turns each register entry into one or more
 * rows for the sink. It depends on a survey that succeeded: it uses the date order, decimal mark
 * and own-export verdict found there, copies leadingHalves_, and dereferences the dates and
 * amounts whose presence only the survey checks.
 */
#include "FormatReaders.h"

#include "export/ExportBuilder.h"

#include <algorithm>
#include <cctype>

namespace brindlet::importing {
namespace {

// The message in the survey spells this limit out as text (10,000 and 10,001st), so the two must
// change together.
constexpr size_t kMostCategories = 10000;
// The field letters of one record of our own export, in this exact order. It is compared with
// EntryRecord::codes, so an extra, absent or reordered line makes the file a foreign one.
constexpr const char* kOwnRecordFields = "DTPLMN";

// The section the walk is in. None holds before the first header and after an option or clear
// line, and a data line there is an error. Records under Skipped are still walked and counted, but
// their fields are not interpreted.
enum class Section { None, Register, Accounts, Categories, Skipped };

// One line of a record: its first non-blank character and everything after it, blanks included.
struct QifField {
    char code;
    std::string value;
    int64_t line;
};

std::string_view trimmedView(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Copies the text, so the result may outlive the line buffer that a view would point into.
std::string trimmed(std::string_view text) { return std::string(trimmedView(text)); }

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast matters: std::tolower is undefined for a negative char, which a byte of non-ASCII
    // text can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The register a "!Type:" header opens, by the account type it names.
std::optional<std::string> registerType(const std::string& loweredHeader) {
    // The whole header must match, already trimmed and lowercased. Another header, such as
    // "!type:invst", gives no type here and, unless walk knows it otherwise, opens a skipped
    // section.
    static constexpr std::pair<std::string_view, std::string_view> kRegisters[] = {{"!type:bank", "Bank"},
                                                                                   {"!type:ccard", "CCard"},
                                                                                   {"!type:cash", "Cash"},
                                                                                   {"!type:oth a", "Oth A"},
                                                                                   {"!type:oth l", "Oth L"}};
    for (const auto& [header, type] : kRegisters)
        if (loweredHeader == header) return std::string(type);
    return std::nullopt;
}

// One split of an entry record: S, E and $ lines.
struct Split {
    std::string category;
    std::string memo;
    std::string amount;
    bool hasAmount = false;
    int64_t line = 0;
};

// An entry record of a register, its fields as written.
struct EntryRecord {
    int64_t line = 0;
    // The code of every line in the order read, ignored codes included, for the comparison with
    // kOwnRecordFields.
    std::string codes;
    // Kept as whole fields, not just text, so that a problem can name the line, and for the amount
    // also whether it came from T or U.
    std::optional<QifField> date, amount;
    std::string payee, memo, checknum, cleared, category;
    std::vector<Split> splits;
};

// Sorts a record's lines into their places without judging them; absent dates or amounts are the
// survey's business. When a code repeats outside the splits, the last line wins, except for U.
EntryRecord entryOf(const std::vector<QifField>& fields, int64_t line) {
    EntryRecord record;
    record.line = line;
    for (const QifField& field : fields) {
        record.codes += field.code;
        // Gives the split a line belongs to. S begins a new one each time, while E and $ join the
        // latest. An E or $ before any S opens a split with an empty category, so back() has an
        // element to return.
        auto split = [&record, &field]() -> Split& {
            if (record.splits.empty() || field.code == 'S') record.splits.push_back({{}, {}, {}, false, field.line});
            return record.splits.back();
        };
        switch (field.code) {
        case 'D': record.date = field; break;
        case 'T': record.amount = field; break;
        case 'U':
            // T wins over U in either order: a later T overwrites the U amount, and a U after a T
            // is ignored.
            if (!record.amount) record.amount = field;
            break;
        case 'P': record.payee = field.value; break;
        case 'M': record.memo = field.value; break;
        case 'N': record.checknum = field.value; break;
        case 'C': record.cleared = field.value; break;
        case 'L': record.category = field.value; break;
        case 'S': split().category = field.value; break;
        case 'E': split().memo = field.value; break;
        case '$':
            split().amount = field.value;
            record.splits.back().hasAmount = true;
            break;
        default: break; // addresses, flags, percentages: nothing the ledger keeps
        }
    }
    return record;
}

// What an L or S line names: "Category:Subcategory" (a "/Class" after it dropped), or
// "[Account]", a transfer. Our own export writes "Category:Subcategory" only, as it stands.
struct CategoryText {
    std::string category;
    std::string subcategory;
    std::optional<std::string> transfer;
};

// With `own` the text is split at its first colon and otherwise kept untouched, so brackets,
// slashes and outer blanks stay part of the names. Otherwise "Food:Lunch/Trip" gives "Food" and
// "Lunch", and "[Savings]" gives only a transfer. Further colons stay in the subcategory: "A:B:C"
// gives "A" and "B:C".
CategoryText categoryText(std::string_view text, bool own) {
    CategoryText read;
    if (!own) {
        text = trimmedView(text);
        if (text.starts_with('[')) {
            const size_t close = text.find(']');
            // A bracket that is never closed is no transfer; the text goes on to be read as a
            // category.
            if (close != std::string_view::npos) {
                read.transfer = trimmed(text.substr(1, close - 1));
                return read;
            }
        }
        // Without a slash, find gives npos and substr keeps the whole text; the colon below relies
        // on the same rule.
        text = text.substr(0, text.find('/'));
    }
    const size_t colon = text.find(':');
    read.category = own ? std::string(text.substr(0, colon)) : trimmed(text.substr(0, colon));
    if (colon != std::string_view::npos)
        read.subcategory = own ? std::string(text.substr(colon + 1)) : trimmed(text.substr(colon + 1));
    return read;
}

// The key both halves of a transfer share: the accounts it goes from and to, the date's numbers
// (so "1/ 5'24" and "1/05'24" agree) and the amount text without its sign. The half in the "from"
// account (the negative one; for a zero amount, the account named first in sort order) gives the
// row.
struct TransferHalf {
    std::string key;
    bool leading;
};

// Take -50.00 in Checking to [Savings] on 1/ 5'24. It leads, so the key holds Checking, Savings,
// 1/5'24 and 50.00. The other half, 50.00 in Savings to [Checking], does not lead, so from and to
// swap and the key comes out the same. The amount goes in as text, not as a number, so both halves
// must write it alike to pair.
TransferHalf transferHalf(const std::string& account, const std::string& other, std::string_view date,
                          std::string_view amount) {
    amount = trimmedView(amount);
    const bool negative = amount.starts_with('-');
    if (negative) amount.remove_prefix(1);
    // No digit from 1 to 9 means zero. Its sign cannot tell the halves apart, so the name order
    // does: between Checking and Savings, the half in Checking leads.
    const bool zero = std::none_of(amount.begin(), amount.end(), [](char c) { return c >= '1' && c <= '9'; });
    const bool leading = zero ? account < other : negative;
    const std::string& from = leading ? account : other;
    const std::string& to = leading ? other : account;
    std::string day = trimmed(date);
    if (const auto written = scanDate(day)) {
        const auto& n = written->numbers;
        // The apostrophe stays in the key, so 1/5'24 and 1/5/24 remain different days.
        day = std::to_string(n[0]) + '/' + std::to_string(n[1]) + (written->apostropheYear ? '\'' : '/') +
              std::to_string(n[2]);
    }
    // The separator keeps neighbouring parts apart; without it the accounts "AB" and "C" would
    // give the same text as "A" and "BC".
    return {from + '\x1f' + to + '\x1f' + day + '\x1f' + std::string(amount), leading};
}

// Tells by exact match after trimming; any other flag, an empty one included, counts as not
// cleared.
bool isCleared(std::string_view flag) {
    flag = trimmedView(flag);
    return flag == "*" || flag == "X" || flag == "x" || flag == "R" || flag == "r" || flag == "c";
}

// Builds the problem for a record that lacks a needed line. It points at the record's first line,
// since the absent line has no number of its own.
ImportProblem recordWithout(const char* text, int64_t line, const char* field) {
    return {{text, {std::to_string(line)}}, line, field};
}

} // namespace

// One walk through the file, record by record, shared by the survey and the reading of rows.
struct QifReader::Pass {
    explicit Pass(LineReader& lines) : lines(lines) {}

    LineReader& lines;
    Section section = Section::None;
    // The account named by the latest "!Account" record. It stays in force across register headers
    // until another record replaces it; none means the file has not named an account yet.
    std::optional<std::string> account;
    // Counts all "!" lines, known or not; the survey accepts an own export only when there is
    // exactly one.
    int headers = 0;
    // Whether the file has the shape of our own export so far.
    bool ownShape = true;
    // Set by a record's handler to end the walk there.
    bool stopped = false;

    // Calls onRegister(type) at each register header, onSkipped(header, line) at each section
    // passed over, and onRecord(section, fields, line) at each record's "^".
    template <class OnRegister, class OnSkipped, class OnRecord>
    std::optional<ImportProblem> walk(OnRegister&& onRegister, OnSkipped&& onSkipped, OnRecord&& onRecord) {
        std::vector<QifField> fields;
        size_t recordBytes = 0;
        // The line of the current record's first field; callbacks and the cut-short message give
        // this as the record's place.
        int64_t recordLine = 0;
        auto cutShort = [&] {
            return ImportProblem{{QT_TRANSLATE_NOOP("Brindlet", "The record that begins on line %1 ends without "
                                                                "its closing \"^\" line: the file is cut short."),
                                  {std::to_string(recordLine)}},
                                 recordLine,
                                 {}};
        };
        while (lines.next()) {
            const std::string& text = lines.text();
            const std::string_view plain = trimmedView(text);
            if (plain.empty()) continue;
            // The notice is passed over only before the first header; later, the same text is
            // treated as data.
            if (headers == 0 && text == kQifMailNotice) continue;
            if (plain.front() == '!') {
                // A header in the middle of a record means its "^" never came. Going on would mix
                // the fields of two sections into one record.
                if (!fields.empty()) return cutShort();
                ++headers;
                // Compared with the raw line, so other letter case or outer blanks already rule
                // out our own export, though such a header still opens a register.
                if (headers > 1 || text != "!Type:Bank") ownShape = false;
                const std::string header = lowered(plain);
                if (const auto type = registerType(header)) {
                    section = Section::Register;
                    onRegister(*type);
                } else if (header == "!type:cat") {
                    section = Section::Categories;
                } else if (header == "!account") {
                    section = Section::Accounts;
                } else if (header.starts_with("!option:") || header.starts_with("!clear:")) {
                    // AutoSwitch marks a list of accounts, which their "!Account" records give.
                    section = Section::None;
                } else {
                    section = Section::Skipped;
                    onSkipped(std::string(plain), lines.number());
                }
                continue;
            }
            // Stands before the "^" test, so even a lone "^" outside a section is reported.
            if (section == Section::None)
                return ImportProblem{{QT_TRANSLATE_NOOP("Brindlet", "Line %1: QIF data begins with a \"!\" line such "
                                                                    "as \"!Type:Bank\", not \"%2\"."),
                                      {std::to_string(lines.number()), std::string(plain)}},
                                     lines.number(),
                                     {}};
            // A blank line was passed over above, so a non-blank character is found here. The raw
            // line is used rather than the trimmed view, because values of our own export keep
            // their trailing blanks.
            const size_t lead = text.find_first_not_of(" \t");
            if (text[lead] == '^') {
                // A "^" with no fields before it is an empty record and reaches no callback.
                if (!fields.empty()) {
                    // Must come before onRecord and the entries that follow, which take their
                    // account from the pass.
                    if (section == Section::Accounts) switchAccount(fields);
                    if (auto problem = onRecord(section, fields, recordLine)) return problem;
                    // A requested stop is not a problem: the walk returns as it does at the end of
                    // the file.
                    if (stopped) return std::nullopt;
                }
                fields.clear();
                recordBytes = 0;
                continue;
            }
            if (fields.empty()) recordLine = lines.number();
            recordBytes += text.size();
            // Bounds the whole record, not just one line. Otherwise a file without any "^" would
            // pile up in `fields` to its end.
            if (recordBytes > LineReader::kLongestLine) return recordTooLong(recordLine);
            fields.push_back({text[lead], text.substr(lead + 1), lines.number()});
        }
        // Asked before the cut-short test, so that a failed reading is reported as itself and not
        // as an unfinished record.
        if (lines.problem()) return lines.problem();
        if (!fields.empty()) return cutShort();
        return std::nullopt;
    }

    // An "!Account" record: the entries that follow are that account's.
    void switchAccount(const std::vector<QifField>& fields) {
        // A blank name leaves the previous account in force.
        for (const QifField& field : fields)
            if (field.code == 'N' && !trimmedView(field.value).empty()) account = trimmed(field.value);
    }
};

std::optional<ImportProblem> QifReader::survey(ImportSurvey& survey) {
    LineReader& lines = newPass();
    Pass pass(lines);
    DateGathering dates(context_.calendar);
    MarkCount marks;
    AccountNames accounts;
    // The counts add up during the walk. Left over from an earlier survey, they would make read
    // drop trailing halves that have no partner.
    leadingHalves_.clear();

    // Checks one amount and lets it vote on the file's decimal mark. The cents are worked out only
    // in read, once the whole file has settled the mark.
    auto readAmount = [&marks](const std::string& text, int64_t line,
                               const char* field) -> std::optional<ImportProblem> {
        const auto written = scanAmount(text);
        if (!readable(written)) return badAmount(line, field, trimmed(text));
        marks.add(evidentMark(*written));
        return std::nullopt;
    };
    auto onRegister = [&](const std::string& type) {
        // Ties the register's type to the current account; a register without a named account adds
        // nothing.
        if (pass.account) (void)accounts.add(*pass.account, type, lines.number());
    };
    auto onSkipped = [&](const std::string& header, int64_t line) { survey.skipped.push_back({header, line, 0}); };
    auto onEntry = [&](const EntryRecord& record) -> std::optional<ImportProblem> {
        if (!record.date)
            return recordWithout(QT_TRANSLATE_NOOP("Brindlet", "The record that begins on line %1 has no date (a "
                                                               "\"D\" line)."),
                                 record.line, "D");
        if (auto problem = dates.add(trimmed(record.date->value), record.date->line, "D")) return problem;
        // Splits can stand in for the amount line, so only a record with neither is refused.
        if (!record.amount && record.splits.empty())
            return recordWithout(QT_TRANSLATE_NOOP("Brindlet", "The record that begins on line %1 has no amount (a "
                                                               "\"T\" line)."),
                                 record.line, "T");
        if (record.amount) {
            const std::string field(1, record.amount->code);
            if (auto problem = readAmount(record.amount->value, record.amount->line, field.c_str())) return problem;
        }
        for (const Split& split : record.splits)
            if (auto problem = readAmount(split.amount, split.line, "$")) return problem;

        // One leading minus is set aside before the plain-amount test. A single record of another
        // shape makes the entire file foreign.
        const std::string_view amount = record.amount ? std::string_view(record.amount->value) : std::string_view();
        if (record.codes != kOwnRecordFields || !isAmountText(amount.starts_with('-') ? amount.substr(1) : amount))
            pass.ownShape = false;

        // Every half of a transfer between two accounts of the file that gives the row.
        auto countHalf = [&](const std::string& categoryLine, const std::string& amountText,
                             int64_t line) -> std::optional<ImportProblem> {
            const CategoryText target = categoryText(categoryLine, false);
            // A transfer that names its own account is treated as none. read applies the same
            // test, and such a row gets neither category nor transfer account.
            if (!target.transfer || target.transfer->empty() || target.transfer == pass.account) return std::nullopt;
            if (auto problem = accounts.add(*target.transfer, {}, line)) return problem;
            // Without a current account no key can be built. The half goes uncounted, and read
            // then gives it its own row.
            if (!pass.account) return std::nullopt;
            const TransferHalf half = transferHalf(*pass.account, *target.transfer, record.date->value, amountText);
            if (half.leading) ++leadingHalves_[half.key];
            return std::nullopt;
        };
        // The amount is present here: a record with neither splits nor amount was refused above.
        if (record.splits.empty()) return countHalf(record.category, record.amount->value, record.line);
        for (const Split& split : record.splits)
            if (auto problem = countHalf(split.category, split.amount, split.line)) return problem;
        return std::nullopt;
    };
    auto onRecord = [&](Section section, const std::vector<QifField>& fields,
                        int64_t line) -> std::optional<ImportProblem> {
        switch (section) {
        case Section::Register: ++survey.records; return onEntry(entryOf(fields, line));
        // The letters mean other things than in a register: T is the account's type and D its
        // description. That is why these fields do not go through entryOf.
        case Section::Accounts: {
            std::string name, type, description;
            for (const QifField& field : fields) {
                if (field.code == 'N') name = trimmed(field.value);
                if (field.code == 'T') type = trimmed(field.value);
                if (field.code == 'D') description = trimmed(field.value);
            }
            // A record without a name describes no account and is passed over.
            return name.empty() ? std::nullopt : accounts.add(name, type, line, description);
        }
        case Section::Categories: {
            FileCategory category;
            category.income = "0";
            for (const QifField& field : fields) {
                if (field.code == 'N') {
                    const CategoryText names = categoryText(field.value, false);
                    category.category = names.category;
                    category.subcategory = names.subcategory;
                }
                if (field.code == 'I') category.income = "1";
            }
            if (category.category.empty()) return std::nullopt;
            // Tested before adding, so 10,000 categories pass and the next is refused. Nameless
            // ones, which a bracketed name also becomes, do not count.
            if (survey.categories.size() == kMostCategories)
                return ImportProblem{{QT_TRANSLATE_NOOP("Brindlet", "This file lists more than 10,000 categories (the "
                                                                    "10,001st on line %1)."),
                                      {std::to_string(line)}},
                                     line,
                                     {}};
            survey.categories.push_back(std::move(category));
            return std::nullopt;
        }
        // walk calls onSkipped before it hands over a record of such a section, so back() is the
        // section this record belongs to.
        case Section::Skipped: ++survey.skipped.back().records; return std::nullopt;
        case Section::None: break;
        }
        return std::nullopt;
    };
    if (auto problem = pass.walk(onRegister, onSkipped, onRecord)) return problem;

    survey.format = FileFormat::Qif;
    // An own shape alone is not enough: a file with no header at all never clears the flag.
    survey.ownExport = pass.ownShape && pass.headers == 1;
    survey.accounts = std::move(accounts.accounts);
    survey.decimalMark = marks.decided(context_.separator == ',' ? DecimalMark::Comma : DecimalMark::Point);
    const std::optional<DateOrder> preferred =
        survey.ownExport ? std::optional(dateOrderOfLocale(context_.locale)) : std::nullopt;
    return dates.settle(survey, context_.options.dateOrder, preferred);
}

std::optional<ImportProblem> QifReader::read(const ImportSurvey& survey, const RowSink& sink) {
    Pass pass(newPass());
    const bool own = survey.ownExport;
    const DateOrder order = survey.dateOrder.value_or(dateOrderOfLocale(context_.locale));
    // A working copy, used up as trailing halves meet their partners, so that the survey's counts
    // stay whole for another reading.
    std::map<std::string, int64_t> unpaired = leadingHalves_;
    // Refers to the flag that walk tests after each record; setting it ends the reading once this
    // record's handler returns.
    bool& stopped = pass.stopped;
    // Values from our own export keep their blanks exactly; those of other programs are trimmed.
    auto text = [own](const std::string& value) { return own ? value : trimmed(value); };

    auto onEntry = [&](const EntryRecord& record) -> std::optional<ImportProblem> {
        const auto written = scanDate(trimmed(record.date->value));
        const auto date = written ? context_.calendar.momentOf(*written, order) : std::nullopt;
        if (!date) return badDate(record.date->line, "D", trimmed(record.date->value));

        ImportRow row;
        row.account = pass.account;
        row.createdate = *date;
        row.payee = text(record.payee);
        row.checknum = text(record.checknum);
        row.cleared = isCleared(record.cleared);

        // One row per leg: the record, or each split and what the splits leave of its amount.
        auto emit = [&](const std::string& categoryLine, int64_t cents, const std::string* writtenAmount,
                        const std::string& memo, int64_t line) {
            // `row` is shared by all legs of a record, so each leg must set or clear every field
            // that differs between legs. A transfer account left from one split would otherwise
            // carry over to the next.
            row.memo = memo;
            row.line = line;
            // An own export's amount is taken from its text where possible. The remainder of a
            // split has no written amount, so it goes by the cents.
            if (!own || !writtenAmount || !setOwnAmount(row, *writtenAmount, std::nullopt))
                setSignedAmount(row, cents, context_.separator);
            const CategoryText names = categoryText(categoryLine, own);
            row.category = names.category;
            row.subcategory = names.subcategory;
            row.transferAccount.reset();
            if (names.transfer && !names.transfer->empty() && names.transfer != pass.account) {
                row.category.clear();
                row.subcategory.clear();
                row.transferAccount = names.transfer;
                // The survey counts only amounts written in the file, so a remainder, which has
                // none, must not use up a partner.
                if (pass.account && writtenAmount) {
                    const TransferHalf half =
                        transferHalf(*pass.account, *names.transfer, record.date->value, *writtenAmount);
                    auto partner = unpaired.find(half.key);
                    // Only the trailing half is dropped, and only while a leading one is left to
                    // match it. With two leading and three trailing halves of one key, two
                    // trailing ones vanish and the third gives a row.
                    if (!half.leading && partner != unpaired.end() && partner->second > 0) {
                        --partner->second;
                        // True means go on: the partner's row stands for this half, and the sink
                        // is not called.
                        return true;
                    }
                }
            }
            // The sink gets a copy to keep; moving `row` itself would take the payee and the other
            // shared fields away from the next leg.
            ImportRow leg = row;
            return sink(std::move(leg));
        };
        auto centsOf = [&](const std::string& amount, int64_t line, const char* field) -> Parsed<int64_t> {
            const auto scanned = scanAmount(amount);
            const auto cents = scanned ? amountCents(*scanned, survey.decimalMark) : std::nullopt;
            if (!cents) return {{}, badAmount(line, field, trimmed(amount))};
            return {*cents, {}};
        };

        const std::string memo = text(record.memo);
        if (record.splits.empty()) {
            const auto cents = centsOf(record.amount->value, record.amount->line, "T");
            if (!cents) return cents.problem;
            stopped = !emit(record.category, *cents, &record.amount->value, memo, record.line);
            return std::nullopt;
        }
        // What the splits leave of the amount, in cents. For T -100.00 with splits of -60.00 and
        // -30.00 it goes from -10000 to -4000 to -1000, and a last leg of -10.00 follows under the
        // record's own category.
        int64_t left = 0;
        if (record.amount) {
            const auto total = centsOf(record.amount->value, record.amount->line, "T");
            if (!total) return total.problem;
            left = *total;
        }
        for (const Split& split : record.splits) {
            const auto cents = centsOf(split.amount, split.line, "$");
            if (!cents) return cents.problem;
            // Without a written total there is nothing to subtract from; `left` stays zero and no
            // remainder is given.
            if (record.amount) left -= *cents;
            const std::string splitMemo = text(split.memo);
            // A split without its own memo takes the record's. A stop here also skips the later
            // splits and the remainder.
            if ((stopped =
                     !emit(split.category, *cents, &split.amount, splitMemo.empty() ? memo : splitMemo, split.line)))
                return std::nullopt;
        }
        if (left != 0) stopped = !emit(record.category, left, nullptr, memo, record.line);
        return std::nullopt;
    };
    auto onRecord = [&](Section section, const std::vector<QifField>& fields,
                        int64_t line) -> std::optional<ImportProblem> {
        // Account records have already done their work in walk, which switches the account;
        // categories were taken in by the survey.
        return section == Section::Register ? onEntry(entryOf(fields, line)) : std::nullopt;
    };
    return pass.walk([](const std::string&) {}, [](const std::string&, int64_t) {}, onRecord);
}

} // namespace brindlet::importing
