#pragma once

#include <QStringList>

#include <optional>
#include <string>

namespace brindlet {

// What the command line asks of the program. It is read before any window exists, so --help,
// --version and a bad option are answered without a display.
class CommandLine {
public:
    enum class Action { OpenWindow, OpenSettings, ShowHelp, ShowVersion, Refuse };

    // Reads the arguments, the program's name first.
    static CommandLine parse(const QStringList& arguments);
    // Reads the process's arguments and answers what needs no window: prints the help, the
    // version or the reason of a refusal, or replaces the process with the settings program.
    // finished() tells whether the program is done, with exitCode().
    static CommandLine handle(int argc, char** argv);

    Action action() const { return action_; }
    bool finished() const { return finished_; }
    int exitCode() const { return exitCode_; }
    // The one-line reason of a refusal.
    const QString& message() const { return message_; }
    // A request to open this URL, when one was given.
    const std::optional<std::string>& url() const { return url_; }
    // The usage and options, as --help prints them.
    static QString helpText();
    static QString versionText();

private:
    Action action_ = Action::OpenWindow;
    bool finished_ = false;
    int exitCode_ = 0;
    QString message_;
    std::optional<std::string> url_;
};

} // namespace brindlet
