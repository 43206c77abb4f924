/*
 * Decides from the arguments whether the window is to open, and settles every other case itself.
 * parse() only sorts them into an action, a message or a URL; handle() carries the action out,
 * prints what is due and sets finished_ and the exit code for the caller. Parser holds the options
 * once for parsing and help text, so the two cannot drift apart. With --settings the process turns
 * into the settings program, and handle() returns only if that fails.
 */
#include "CommandLine.h"

#include <QCommandLineParser>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <unistd.h>

namespace brindlet {
namespace {

constexpr const char* kProgramName = "brindlet";
constexpr const char* kSettingsProgramName = "brindlet-settings";
constexpr int kUsageError = 2;

// Options QApplication takes for itself. They are accepted here and left in place for it.
struct QtOption {
    const char* name;
    // Null for an option that stands alone, such as "reverse". Otherwise the parser takes the
    // following argument as the value: without the name, the "xcb" of "-platform xcb" would count
    // as a URL.
    const char* valueName;
};
// An option absent from this table is unknown to the parser, so it is refused with status 2 before
// QApplication can see it.
constexpr QtOption kQtOptions[] = {
    {"platform", "name"},      {"platformpluginpath", "path"},  {"platformtheme", "name"},
    {"plugin", "name"},        {"display", "display"},          {"style", "style"},
    {"stylesheet", "file"},    {"qwindowgeometry", "geometry"}, {"qwindowicon", "icon"},
    {"qwindowtitle", "title"}, {"session", "session"},          {"reverse", nullptr},
    {"widgetcount", nullptr}};

// The option members below have initialisers that run before the constructor's body, so they are
// complete when it adds them. parse() later passes the same members to isSet().
struct Parser {
    Parser() {
        // "-platform xcb" as Qt spells its own options, not as "-p -l -a ...".
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            QStringLiteral("Brindlet, a personal budget and checkbook register.\n\n"
                           "Given a URL, Brindlet starts as usual and shows the request to open it.\n"
                           "'brindlet export' writes entries as CSV or QIF text without a window; "
                           "see 'brindlet export --help'.\n"
                           "'brindlet balance' prints the balance of every account without a window; "
                           "see 'brindlet balance --help'.\n"
                           "'brindlet backup' lists, takes and restores snapshots of the ledger; "
                           "see 'brindlet backup --help'.\n"
                           "'brindlet import FILE' reads a QIF or CSV file into the ledger; "
                           "see 'brindlet import --help'.\n"
                           "'brindlet history' lists what was done, 'brindlet undo' undoes the newest action; "
                           "see 'brindlet history --help' and 'brindlet undo --help'."));
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(settings);
        for (const QtOption& qt : kQtOptions) {
            QCommandLineOption option(QString::fromLatin1(qt.name), QString());
            if (qt.valueName) option.setValueName(QString::fromLatin1(qt.valueName));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
        parser.addPositionalArgument(QStringLiteral("URL"), QStringLiteral("A request to open this URL."),
                                     QStringLiteral("[URL]"));
    }

    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};
    QCommandLineOption settings{QStringLiteral("settings"),
                                QStringLiteral("Open the settings program instead of the ledger.")};
};

// Replaces this process with the settings program beside this executable, handing on the
// arguments meant for Qt. Returns only when that failed.
QString execSettingsProgram(int argc, char** argv) {
    std::error_code error;
    // On Linux this link leads to the running executable. argv[0] may be a bare name found through
    // PATH, and Qt's own answer would need an application object, which does not exist yet.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return QStringLiteral("cannot find its own folder: %1").arg(QString::fromStdString(error.message()));
    const std::string program = (self.parent_path() / kSettingsProgramName).string();
    // The first argument is by custom the program's own name. The cast is needed for the type
    // execv() takes; it does not write to the strings.
    std::vector<char*> arguments{const_cast<char*>(kSettingsProgramName)};
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        // Both spellings are dropped because the parser reads a word after a single dash as a long
        // option too. "brindlet --settings -style fusion" becomes "brindlet-settings -style
        // fusion".
        if (argument != "--settings" && argument != "-settings") arguments.push_back(argv[i]);
    }
    // execv() finds the end of the list by this null pointer, as it is given no count.
    arguments.push_back(nullptr);
    ::execv(program.c_str(), arguments.data());
    return QStringLiteral("cannot start %1: %2")
        .arg(QString::fromStdString(program), QString::fromLocal8Bit(std::strerror(errno)));
}

void printLine(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine line;
    Parser options;
    // A parse error comes before everything else, even a request for help: "--bogus --help" is
    // refused.
    if (!options.parser.parse(arguments)) {
        line.action_ = Action::Refuse;
        line.message_ = options.parser.errorText();
        return line;
    }
    const QStringList positional = options.parser.positionalArguments();
    // The order of these tests is their precedence. "--help --version a b" shows the help, though
    // two URLs alone would be refused, and "--settings a b" is refused for its two URLs before the
    // rule on --settings is reached.
    if (options.parser.isSet(options.help)) {
        line.action_ = Action::ShowHelp;
    } else if (options.parser.isSet(options.version)) {
        line.action_ = Action::ShowVersion;
    } else if (positional.size() > 1) {
        line.action_ = Action::Refuse;
        line.message_ = QStringLiteral("Expected at most one URL, got %1.").arg(positional.size());
    } else if (options.parser.isSet(options.settings)) {
        if (positional.isEmpty()) {
            line.action_ = Action::OpenSettings;
        } else {
            line.action_ = Action::Refuse;
            line.message_ = QStringLiteral("--settings takes no URL.");
        }
    } else if (!positional.isEmpty()) {
        // action_ is left as constructed here, as it is with no arguments: a URL does not change
        // how the program starts, it is only kept for the caller.
        line.url_ = positional.first().toStdString();
    }
    return line;
}

CommandLine CommandLine::handle(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine line = parse(arguments);
    switch (line.action_) {
    // The one case that leaves finished_ alone, which tells the caller to go on and make the
    // window.
    case Action::OpenWindow: break;
    case Action::ShowHelp:
        // Qt's help text brings its own line end, so it does not go through printLine() as the
        // version does.
        std::fputs(helpText().toLocal8Bit().constData(), stdout);
        line.finished_ = true;
        break;
    case Action::ShowVersion:
        printLine(stdout, versionText());
        line.finished_ = true;
        break;
    case Action::Refuse:
        // Both values go in with one call to arg(), which does not look for markers in the text it
        // inserts; a "%1" in a message that quotes the user's argument stays as typed.
        printLine(stderr, QStringLiteral("%1: %2 Try '%1 --help'.").arg(kProgramName, line.message_));
        line.finished_ = true;
        line.exitCode_ = kUsageError;
        break;
    case Action::OpenSettings:
        // Coming back from this call already means failure, so there is no success to test for:
        // the message is printed and the status is 1, apart from the 2 of a usage error.
        line.message_ = execSettingsProgram(argc, argv);
        printLine(stderr, QStringLiteral("%1: %2").arg(kProgramName, line.message_));
        line.finished_ = true;
        line.exitCode_ = 1;
        break;
    }
    return line;
}

// A new Parser already has the options and the description from its constructor, so the help needs
// no parsed arguments.
QString CommandLine::helpText() {
    // Parsed before the application object exists, the parser cannot know the program's name.
    return Parser().parser.helpText().replace(QStringLiteral("<executable_name>"), QString::fromLatin1(kProgramName));
}

QString CommandLine::versionText() { return QStringLiteral("%1 %2").arg(kProgramName, BRINDLET_VERSION); }

} // namespace brindlet
