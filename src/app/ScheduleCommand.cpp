/*
 * Carries out the three forms of the schedule command. For add, the words are read into Options,
 * scheduleOf turns them into a Schedule, and the application saves it; list prints the stored
 * schedules through lineOf; run has the due ones entered and reports how many. Each form opens its
 * own CommandLedger, and only once its arguments are accepted. Bad arguments end with status 2,
 * trouble with the file or the output with status 1.
 */
#include "ScheduleCommand.h"

#include "CommandLedger.h"
#include "format/Formatters.h"

#include <QCoreApplication>

#include <charconv>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace brindlet {
namespace {

using namespace schedule;

constexpr const char* kCommand = "schedule";

constexpr const char* kUsage =
    "Usage: brindlet schedule add --category C [--subcategory S] --amount A [--earn] [--payee P]\n"
    "                             [--memo M] --every N days|weeks|months|years\n"
    "                             [--on-day D|--last-day] --from YYYY-MM-DD\n"
    "                             [--until YYYY-MM-DD|--count K] [--remind]\n"
    "       brindlet schedule list\n"
    "       brindlet schedule run\n"
    "\n"
    "Schedules of Brindlet's working file: entries made again every N days, weeks, months or years\n"
    "in the default account. Each occurrence is entered once, however often and from wherever the\n"
    "schedules are run.\n"
    "\n"
    "  add    a new schedule: a spending (an earning with --earn) of category C and subcategory S;\n"
    "         monthly and yearly ones fall on day D of the month (the start's day by default; a\n"
    "         month without that day takes its last) or on its last day; it ends never, after\n"
    "         the day given with --until, or after K entries; --remind lists it in the window's\n"
    "         Due section instead of entering it. Prints the new schedule's line.\n"
    "  list   one schedule a line: its ID, the next date it is due (\"ended\" when none), its\n"
    "         amount, category, rule, and \"remind\" or \"paused\" when it is so\n"
    "  run    enters every automatic occurrence due as of today (the system's local date) as one\n"
    "         action, as the window does at start, and says how many it entered\n"
    "  --help show this text\n"
    "\n"
    "Exit status: 0 on success, 1 when the working file cannot be used, a Brindlet window holds it\n"
    "or the write failed, 2 on bad arguments.\n";

// A bad argument: what was wrong, for the one line on standard error.
struct BadArgument {
    std::string message;
};

// The whole text must be a number: "12x", "", "+3" and a value too large for int all give nothing.
// "-3" does pass, so the range is checked later.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The words after "schedule add" as option and value; flags have no value.
class Options {
public:
    // An option must stand in one of these two lists, or read() refuses it as unknown. --help is
    // in neither because runScheduleCommand answers it before the words get here.
    static constexpr const char* kWithValue[] = {"--category", "--subcategory", "--amount", "--payee",  "--memo",
                                                 "--every",    "--on-day",      "--from",   "--until", "--count"};
    static constexpr const char* kFlags[] = {"--earn", "--last-day", "--remind"};

    // Walks the words once and stops at the first problem. Only the form of the words is judged
    // here; what the values mean is left to scheduleOf.
    std::optional<BadArgument> read(const std::vector<std::string>& words) {
        for (size_t at = 0; at < words.size(); ++at) {
            std::string word = words[at];
            std::optional<std::string> value;
            // Cuts at the first "=", so "--memo=a=b" keeps "a=b" as its value. A word without
            // leading dashes is left whole.
            if (const size_t equals = word.find('='); word.rfind("--", 0) == 0 && equals != std::string::npos) {
                value = word.substr(equals + 1);
                word.resize(equals);
            }
            // Tested after the cut, so "--payee A --payee=B" is caught as a repeat.
            if (values_.count(word) || flags_.count(word)) return BadArgument{word + " is given twice"};
            if (isFlag(word)) {
                if (value) return BadArgument{word + " takes no value"};
                flags_[word] = true;
            } else if (takesValue(word)) {
                // The next word is the value even when it starts with dashes: "--amount -5" gets
                // as far as the amount check, and "--memo --earn" makes "--earn" the memo.
                if (!value && at + 1 < words.size()) value = words[++at];
                if (!value) return BadArgument{word + " needs a value"};
                if (word == "--every") {
                    // "--every 2 weeks": the unit is the next word.
                    if (at + 1 >= words.size()) return BadArgument{"--every needs a number and days, weeks, months or years"};
                    // At this point the index stands on the word that held the number, so "--every
                    // 2 weeks" and "--every=2 weeks" both find the unit next. It is kept as typed;
                    // scheduleOf refuses an unknown one.
                    unit_ = words[++at];
                }
                values_[word] = *value;
            } else {
                return BadArgument{"unknown argument \"" + words[at] + "\""};
            }
        }
        return std::nullopt;
    }
    // Tells an option left out (nothing) from one given empty, as in "--payee=" (an empty string).
    std::optional<std::string> value(const std::string& name) const {
        const auto found = values_.find(name);
        return found == values_.end() ? std::nullopt : std::optional(found->second);
    }
    // Flags are stored only when given, so being in the map is enough.
    bool flag(const std::string& name) const { return flags_.count(name) > 0; }
    // Empty until --every has been read, so ask for --every before relying on it.
    const std::string& unit() const { return unit_; }

private:
    static bool isFlag(const std::string& word) {
        for (const char* flag : kFlags)
            if (word == flag) return true;
        return false;
    }
    static bool takesValue(const std::string& word) {
        for (const char* option : kWithValue)
            if (word == option) return true;
        return false;
    }
    std::map<std::string, std::string> values_;
    std::map<std::string, bool> flags_;
    std::string unit_;
};

// Puts a rule's problem in terms of the options that caused it. The limits are only worded here,
// so they must be kept in step with problemOf.
const char* problemWords(RuleProblem problem) {
    switch (problem) {
    case RuleProblem::EveryOutOfRange: return "--every must be a number from 1 to 999";
    case RuleProblem::MonthDayOutOfRange: return "--on-day must be a day from 1 to 31";
    case RuleProblem::StartOutOfRange: return "--from must be a day of the years 1900 to 9999";
    case RuleProblem::EndBeforeStart: return "--until is before --from";
    case RuleProblem::CountOutOfRange: return "--count must be a number from 1 up";
    case RuleProblem::TwoEnds: return "give --until or --count, not both";
    }
    return "the rule cannot be used";
}

// The schedule the options of `add` describe, in the given account.
std::variant<Schedule, BadArgument> scheduleOf(const Options& options, int64_t accountID) {
    // The checks run in a fixed order and the first problem is the answer. The account is only
    // copied in, never checked, which lets add() call this with a placeholder before it opens the
    // ledger.
    Schedule made;
    made.accountID = accountID;
    made.kind = options.flag("--earn") ? Kind::Earn : Kind::Spend;
    const auto category = options.value("--category");
    if (!category || category->empty()) return BadArgument{"--category is needed"};
    made.category = *category;
    made.subcategory = options.value("--subcategory").value_or("");
    made.payee = options.value("--payee").value_or("");
    made.memo = options.value("--memo").value_or("");

    const auto amount = options.value("--amount");
    if (!amount) return BadArgument{"--amount is needed"};
    // The locale's number, or one with a point as scripts write it; stored as the ledger writes it.
    std::string normalized = format::normalizeAmount(*amount);
    // The locale's reading goes first, so a text that both readings accept keeps the locale's
    // meaning.
    if (normalized.empty()) normalized = format::normalizeAmount(*amount, "en_US");
    // The direction comes from --earn, not from a sign, so a minus is refused, and so is zero. The
    // empty test must stay first, as the next one reads the first character.
    if (normalized.empty() || normalized[0] == '-' || format::readAmountText(normalized) == 0)
        return BadArgument{"--amount \"" + *amount + "\" is not an amount above zero"};
    made.amount = normalized;

    const auto from = options.value("--from");
    if (!from) return BadArgument{"--from is needed"};
    const auto start = dayFromText(*from);
    if (!start) return BadArgument{"--from \"" + *from + "\" is not a date YYYY-MM-DD"};
    const auto every = options.value("--every");
    if (!every) return BadArgument{"--every is needed"};
    const auto count = wholeNumber(*every);
    if (!count) return BadArgument{"--every \"" + *every + "\" is not a number"};

    const bool dayGiven = options.value("--on-day").has_value(), last = options.flag("--last-day");
    if (dayGiven && last) return BadArgument{"give --on-day or --last-day, not both"};
    const std::string& unit = options.unit();
    if ((dayGiven || last) && unit != "months" && unit != "years")
        return BadArgument{"--on-day and --last-day are for months and years"};
    if (unit == "days") {
        made.rule = Rule::everyDays(*count, *start);
    } else if (unit == "weeks") {
        made.rule = Rule::everyWeeks(*count, *start);
    } else if (unit == "months" || unit == "years") {
        // Without --on-day or --last-day the start decides: a start on the 31st gives day 31. The
        // day converts to unsigned only, hence the two casts.
        int monthDay = static_cast<int>(static_cast<unsigned>(std::chrono::year_month_day(*start).day()));
        // The last day is a special value in the same field as ordinary day numbers, so lineOf has
        // to test for it before printing a number.
        if (last) monthDay = kLastDay;
        if (dayGiven) {
            const auto day = wholeNumber(*options.value("--on-day"));
            // Text that is no number and days below 1 end here; the upper limit is left to
            // problemOf.
            if (!day || *day < 1) return BadArgument{"--on-day must be a day from 1 to 31"};
            monthDay = *day;
        }
        made.rule = unit == "months" ? Rule::everyMonths(*count, *start, monthDay) : Rule::everyYears(*count, *start);
        // everyYears is not given a month day, so it is set here; without this line a yearly rule
        // would lose --on-day and --last-day.
        made.rule.monthDay = monthDay;
    } else {
        return BadArgument{"--every " + *every + " \"" + unit + "\": the unit is days, weeks, months or years"};
    }

    if (const auto until = options.value("--until")) {
        const auto end = dayFromText(*until);
        if (!end) return BadArgument{"--until \"" + *until + "\" is not a date YYYY-MM-DD"};
        made.rule = made.rule.endingOn(*end);
    }
    if (const auto times = options.value("--count")) {
        const auto number = wholeNumber(*times);
        if (!number) return BadArgument{"--count \"" + *times + "\" is not a number"};
        // Both ends are refused before endingAfter is applied, so the second cannot quietly take
        // the place of the first.
        if (made.rule.endDay) return BadArgument{problemWords(RuleProblem::TwoEnds)};
        made.rule = made.rule.endingAfter(*number);
    }
    // The last gate for numbers that parsed but may not fit a rule, such as "--every 0". It needs
    // the finished rule, since an end is compared with the start.
    if (const auto problem = problemOf(made.rule)) return BadArgument{problemWords(*problem)};
    // Stored the other way round from the option: --remind turns automatic entering off, and
    // lineOf prints "remind" when it is off.
    made.autoEnter = !options.flag("--remind");
    return made;
}

const char* unitWord(Unit unit) {
    switch (unit) {
    case Unit::Days: return "days";
    case Unit::Weeks: return "weeks";
    case Unit::Months: return "months";
    case Unit::Years: return "years";
    }
    return "";
}

// The line `list` prints, fields cut at two spaces: ID, next due, amount, category, rule, state.
std::string lineOf(const Schedule& listed) {
    // For example, every = 2 in months with monthDay = 15 starts the rule's text as "every 2
    // months on day 15"; the start and any end follow.
    const Rule& rule = listed.rule;
    std::string when = "every " + std::to_string(rule.every) + " " + unitWord(rule.unit);
    if (rule.unit == Unit::Months || rule.unit == Unit::Years)
        when += rule.monthDay == kLastDay ? " on the last day" : " on day " + std::to_string(rule.monthDay);
    when += " from " + dayText(rule.start);
    if (rule.endDay) when += " until " + dayText(*rule.endDay);
    if (rule.endCount) when += " " + std::to_string(*rule.endCount) + " times";
    // Amounts made by add carry no sign, so it is taken from the kind: a spending of 12.50 prints
    // as "-12.50". Anything but an earning gets the minus.
    const char* sign = listed.kind == Kind::Earn ? "+" : "-";
    std::string what = listed.isTransfer() ? std::string("Transfer") : listed.category;
    if (!listed.subcategory.empty()) what += "/" + listed.subcategory;
    std::string line = std::to_string(listed.key) + "  " + (listed.nextDue ? dayText(*listed.nextDue) : "ended") +
                       "  " + sign + listed.amount + "  " + what + "  " + when;
    if (!listed.autoEnter) line += "  remind";
    if (listed.paused) line += "  paused";
    return line + "\n";
}

// The ledger for a form that writes or reads schedules: opened, and holding their tables.
std::string openLedger(CommandLedger& ledger) {
    // All three forms come through here, so none of them goes on with a file that lacks the
    // schedule tables. An empty answer means the ledger is open and ready for the caller.
    if (std::string problem = ledger.open(); !problem.empty()) return problem;
    if (!hasSchedules(ledger.database()))
        return "the working file is from an older Brindlet: open it in the window once to bring it up to date";
    return {};
}

int add(const std::vector<std::string>& words) {
    Options options;
    if (const auto bad = options.read(words)) return commandFailed(kCommand, 2, bad->message);
    // The arguments are checked before the file is touched; the account is the file's default.
    if (const auto made = scheduleOf(options, 0); std::holds_alternative<BadArgument>(made))
        return commandFailed(kCommand, 2, std::get<BadArgument>(made).message);
    CommandLedger ledger;
    if (const std::string problem = openLedger(ledger); !problem.empty())
        return commandFailed(kCommand, 1, problem);
    // The same options passed the check above and only the account differs, so this call yields a
    // Schedule again; std::get would throw if it held a BadArgument.
    Schedule made = std::get<Schedule>(scheduleOf(options, std::atoll(ledger.app().currentAccountID().c_str())));
    const InsertResult added = ledger.app().addSchedule(made);
    if (!added) return commandFailed(kCommand, 1, "could not save the schedule: " + added.result.why());
    // Read back by its new key, because the printed line needs the ID and the next due date, which
    // scheduleOf does not set.
    const auto saved = loadSchedule(ledger.database(), added.key);
    return printOut(saved ? lineOf(*saved) : "") ? 0 : commandFailed(kCommand, 1, "cannot write standard output");
}

int list() {
    CommandLedger ledger;
    if (const std::string problem = openLedger(ledger); !problem.empty())
        return commandFailed(kCommand, 1, problem);
    // The lines are gathered and written at once. With no schedules the text stays empty and the
    // status is still 0.
    std::string text;
    for (const Schedule& listed : ledger.app().schedules()) text += lineOf(listed);
    return printOut(text) ? 0 : commandFailed(kCommand, 1, "cannot write standard output");
}

int run() {
    CommandLedger ledger;
    if (const std::string problem = openLedger(ledger); !problem.empty())
        return commandFailed(kCommand, 1, problem);
    // Nothing being due is no failure: the command then says "Entered 0 scheduled entries" and
    // answers 0.
    const EnterResult done = ledger.app().enterDueSchedules();
    if (!done.result) return commandFailed(kCommand, 1, "could not enter the scheduled entries: " + done.result.why());
    const int entered = done.entered;
    const std::string said = entered == 1 ? "Entered 1 scheduled entry\n"
                                          : "Entered " + std::to_string(entered) + " scheduled entries\n";
    return printOut(said) ? 0 : commandFailed(kCommand, 1, "cannot write standard output");
}

} // namespace

int runScheduleCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Brindlet");
    // Leaves out the program and the command's name, so argc must be at least 2.
    const std::vector<std::string> words(argv + 2, argv + argc);
    // Help is looked for among all the words before anything else, so it wins over bad arguments,
    // even where it stands in a value's place as in "--memo --help".
    for (const std::string& word : words)
        if (word == "--help" || word == "-h") return printOut(kUsage) ? 0 : 1;
    // Must come before front(), which needs at least one word.
    if (words.empty()) return commandFailed(kCommand, 2, "add, list or run is needed (see brindlet schedule --help)");
    const std::string& form = words.front();
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (form == "add") return add(rest);
    if (form != "list" && form != "run")
        return commandFailed(kCommand, 2, "unknown form \"" + form + "\" (see brindlet schedule --help)");
    // Only list and run get this far, and neither takes further words.
    if (!rest.empty()) return commandFailed(kCommand, 2, "unknown argument \"" + rest.front() + "\"");
    return form == "list" ? list() : run();
}

} // namespace brindlet
