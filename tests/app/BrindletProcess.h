#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <random>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brindlet::test {

// The user a root test hands a child to, so that file modes count: root may write anything.
inline constexpr uid_t kNobody = 65534;

// Whether a child can run as that user: the test runs as root, and the executable is in reach.
inline bool canRunAsNobody(const char* executable) {
    if (::geteuid() != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        ::_exit(dropped && ::access(executable, X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs a program on fresh XDG folders of its own, with no display and no session bus, so it can
// reach neither the user's desktop, data nor keychain.
class ChildProcess {
public:
    explicit ChildProcess(const QString& program) {
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", folder.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));
        environment.insert("HOME", folder.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brindlet-test-bus");
        process.setProgram(program);
    }

    QString dataFolder() const { return environment.value("XDG_DATA_HOME") + "/Brindlet"; }
    QString workingFile() const { return dataFolder() + "/BrindletDB.sql"; }

    // The child gives up root for `user` before it starts.
    void runAs(uid_t user) {
        process.setChildProcessModifier([user] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0) ::_exit(121);
        });
    }

    void start(const QStringList& arguments = {}) {
        process.setProcessEnvironment(environment);
        process.setArguments(arguments);
        process.start();
    }

    // Runs the child to its end; false when it did not end within the time.
    bool run(const QStringList& arguments = {}, int milliseconds = 30000) {
        start(arguments);
        return process.waitForStarted(10000) && process.waitForFinished(milliseconds);
    }

    bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
        for (int waited = 0; waited < milliseconds; waited += 20) {
            if (condition()) return true;
            QThread::msleep(20);
        }
        return condition();
    }

    // Waits for a line on standard output that begins with the text.
    bool waitForLine(const QByteArray& start, int milliseconds = 20000) {
        for (int waited = 0; waited < milliseconds; waited += 20) {
            process.waitForReadyRead(20);
            output += process.readAllStandardOutput();
            for (const QByteArray& line : output.split('\n'))
                if (line.startsWith(start)) return true;
            if (process.state() == QProcess::NotRunning) return false;
        }
        return false;
    }

    QTemporaryDir folder;
    QProcessEnvironment environment;
    QProcess process;
    QByteArray output;
};

// An X server of the test's own, on a display number where no server has its lock.
class VirtualDisplay {
public:
    VirtualDisplay() {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty()) return;
        std::random_device seed;
        for (int tries = 0; tries < 50 && !number_; ++tries) {
            const int candidate = 300 + static_cast<int>(seed() % 600);
            if (!QFile::exists(QString("/tmp/.X%1-lock").arg(candidate))) number_ = candidate;
        }
        if (!number_) return;
        server_.start(xvfb, {name(), "-nolisten", "tcp", "-screen", "0", "640x480x24"});
        const QString socket = QString("/tmp/.X11-unix/X%1").arg(number_);
        for (int waited = 0; waited < 10000 && !QFile::exists(socket); waited += 20) QThread::msleep(20);
        ready_ = QFile::exists(socket);
    }
    ~VirtualDisplay() { end(); }

    bool isReady() const { return ready_; }
    QString name() const { return QString(":%1").arg(number_); }
    // Hands the display to a child in place of the offscreen platform.
    void showOn(ChildProcess& child) const {
        child.environment.insert("DISPLAY", name());
        child.environment.insert("QT_QPA_PLATFORM", "xcb");
    }
    bool end() {
        if (server_.state() == QProcess::NotRunning) return true;
        server_.terminate();
        return server_.waitForFinished(10000);
    }

private:
    int number_ = 0;
    bool ready_ = false;
    QProcess server_;
};

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
}

} // namespace brindlet::test
