/*
 * Runs the history and undo commands from the command line. Each checks its arguments first,
 * answers --help, and only then opens the working file through CommandLedger, so bad arguments and
 * help do not depend on the file. History turns journal entries into lines and writes them in one
 * go; undo leaves the work to the application's undo and turns its outcome into a message. Results
 * go to standard output, problems to standard error, and the returned number is the exit status.
 */
#include "JournalCommands.h"

#include "CommandLedger.h"
#include "core/AppDelegate.h"
#include "core/JournalWords.h"

#include <QCoreApplication>
#include <QDateTime>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace brindlet {
namespace {

constexpr const char* kHistoryUsage =
    "Usage: brindlet history [--limit N]\n"
    "\n"
    "Lists what was done to Brindlet's working file, newest first: the local time and the name of\n"
    "each action, undo and redo the journal keeps (the last 30 days, or the last 1,000 actions,\n"
    "whichever are more). An action undone since is marked \"(undone)\".\n"
    "\n"
    "  --limit N   at most N lines (default 20)\n"
    "  --help      show this text\n"
    "\n"
    "Exit status: 0 on success, 1 when the working file cannot be read or a Brindlet window holds\n"
    "it, 2 on bad arguments.\n";

constexpr const char* kUndoUsage =
    "Usage: brindlet undo\n"
    "\n"
    "Undoes the newest action of Brindlet's working file, as Ctrl+Z in the window does, and says\n"
    "what it undid. An action whose rows were changed since is not undone: nothing changes, and\n"
    "the reason is given.\n"
    "\n"
    "  --help   show this text\n"
    "\n"
    "Exit status: 0 when an action was undone, 1 when there was nothing to undo, it was refused or\n"
    "failed, or the working file cannot be used or a Brindlet window holds it, 2 on bad arguments.\n";

constexpr int kDefaultLimit = 20;
// The message that rejects a larger limit spells this number out, so change both together.
constexpr int kMostLines = 1000000;

// Hands the status back so that a caller can report and leave in one return statement.
int fail(const char* command, int status, const std::string& message) {
    std::fprintf(stderr, "brindlet %s: %s\n", command, message.c_str());
    return status;
}

// Output is buffered, so a full disk may show only at the flush; without it the command could
// answer 0 for text that was lost.
bool print(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

// Takes seconds since the epoch with a fraction, shown in local time: 12.3456 becomes 12345 ms,
// the rest cut off.
std::string timeText(double time) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(time * 1000.0))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm"))
        .toStdString();
}

// Only an action gets the "(undone)" mark; an undo or redo entry is told by its prefix, whatever
// its undone field says.
std::string lineOf(const journal::Entry& entry) {
    std::string what = entry.name;
    if (entry.kind == journal::Kind::Undo) what = "Undo: " + what;
    if (entry.kind == journal::Kind::Redo) what = "Redo: " + what;
    if (entry.kind == journal::Kind::Action && entry.undone) what += " (undone)";
    return timeText(entry.time) + "  " + what + "\n";
}

// The words after the command's name, "--help" found; answers the problem with the others, or "".
std::string onlyHelp(const std::vector<std::string>& words, bool& help) {
    // Stops at the first unknown word, even after --help, so help may already be true when a
    // problem is returned; the caller must look at the problem first.
    for (const std::string& word : words) {
        if (word != "--help" && word != "-h") return "unknown argument \"" + word + "\"";
        help = true;
    }
    return {};
}

} // namespace

int runHistoryCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Brindlet");
    constexpr const char* command = "history";

    // Skips the program and the command's name, so argc must be at least 2.
    const std::vector<std::string> words(argv + 2, argv + argc);
    int limit = kDefaultLimit;
    bool help = false, limited = false;
    for (size_t at = 0; at < words.size(); ++at) {
        std::string word = words[at];
        std::optional<std::string> value;
        // "--limit=5" becomes the word "--limit" with the value "5"; "--limit=" gives an empty
        // value, which the number check refuses.
        if (word.rfind("--limit=", 0) == 0) {
            value = word.substr(8);
            word = "--limit";
        }
        if (word == "--help" || word == "-h") {
            help = true;
        } else if (word == "--limit") {
            if (limited) return fail(command, 2, "--limit is given twice");
            // The next word is taken whatever it looks like: "--limit --help" fails as a bad
            // number.
            if (!value && at + 1 < words.size()) value = words[++at];
            if (!value) return fail(command, 2, "--limit needs a number");
            // Parsing stops at the first character that is no digit, so the end is compared too:
            // "20x" is refused. A number too large for int sets the error.
            const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), limit);
            if (error != std::errc() || end != value->data() + value->size() || limit < 1 || limit > kMostLines)
                return fail(command, 2, "--limit \"" + *value + "\" is not a number from 1 to 1000000");
            limited = true;
        } else {
            return fail(command, 2, "unknown argument \"" + words[at] + "\" (see brindlet history --help)");
        }
    }
    if (help) return print(kHistoryUsage) ? 0 : 1;

    CommandLedger ledger;
    if (const std::string problem = ledger.open(); !problem.empty()) return fail(command, 1, problem);
    std::string text;
    // A file without a journal prints nothing and still counts as success; undo answers 1 for the
    // same file.
    if (journal::hasJournal(ledger.database()))
        for (const journal::Entry& entry : journal::history(ledger.database(), limit)) text += lineOf(entry);
    return print(text) ? 0 : fail(command, 1, "cannot write standard output");
}

int runUndoCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Brindlet");
    constexpr const char* command = "undo";

    bool help = false;
    if (const std::string problem = onlyHelp({argv + 2, argv + argc}, help); !problem.empty())
        return fail(command, 2, problem + " (see brindlet undo --help)");
    if (help) return print(kUndoUsage) ? 0 : 1;

    // Asked before the ledger is opened, so an engine the journal cannot work with ends the
    // command early.
    if (const auto problem = AppDelegate::journalProblem(journal::engineSupport())) return fail(command, 1, *problem);
    CommandLedger ledger;
    if (const std::string problem = ledger.open(); !problem.empty()) return fail(command, 1, problem);
    if (!journal::hasJournal(ledger.database())) return fail(command, 1, "nothing to undo");

    // Done needs replay.action to be set, Refused needs both replay.action and replay.conflict;
    // the other outcomes read neither.
    const journal::Replay replay = ledger.app().undo();
    switch (replay.outcome) {
    case journal::Replay::Outcome::Done:
        return print("Undid: " + replay.action->name + "\n") ? 0 : fail(command, 1, "cannot write standard output");
    case journal::Replay::Outcome::NothingToDo: return fail(command, 1, "nothing to undo");
    case journal::Replay::Outcome::Refused:
        return fail(command, 1,
                    refusalWords(ledger.database(), ReplayKind::Undo, replay.action->name, *replay.conflict).message);
    case journal::Replay::Outcome::Failed: return fail(command, 1, "could not undo: " + replay.result.why());
    }
    // Reached only by a value outside the cases above, as each of them returns.
    return 1;
}

} // namespace brindlet
