/*
 * Runs a PostgreSQL server of its own for tests: the constructor creates a database cluster in the
 * object's folder and starts it on a loopback port, and the destructor stops it. Failures are kept
 * as text in problem_, and once that is set neither initdb nor the start is attempted. The server
 * programs run as child processes, under the "postgres" user when the tests run as root, because
 * PostgreSQL refuses to run as root. The port and the folder are settled once, so start() after
 * stop() brings back the same data at the same address.
 */
#include "support/PostgresServer.h"

#include <libpq-fe.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace brindlet::test {
namespace {

// The newest PostgreSQL whose programs Debian installed.
std::string binaryFolder() {
    std::string best;
    std::error_code error;
    // With the error_code overload a missing folder gives an empty loop instead of an exception,
    // and the empty result then tells unavailable() that there is no server.
    for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        const std::filesystem::path bin = version.path() / "bin";
        // Both programs have to be there, as the constructor needs initdb and start() and stop()
        // need pg_ctl.
        if (std::filesystem::exists(bin / "initdb") && std::filesystem::exists(bin / "pg_ctl") &&
            bin.string() > best)
            best = bin.string();
    }
    return best;
}

// Binds to port 0, left so by the zeroed address, which makes the kernel choose an unused port;
// getsockname() then tells which. The result is 0 if either call fails.
int freePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(socket);
    return port;
}

// The user the server runs as: this one, or "postgres" for root.
const passwd* serverUser() { return getuid() == 0 ? getpwnam("postgres") : nullptr; }

} // namespace

std::optional<std::string> PostgresServer::unavailable() {
    if (binaryFolder().empty())
        return "no PostgreSQL server programs under /usr/lib/postgresql (scripts/install-deps installs them)";
    if (getuid() == 0 && !serverUser()) return "running as root, and there is no \"postgres\" user to run the server";
    return std::nullopt;
}

PostgresServer::PostgresServer() : binaries_(binaryFolder()) {
    if (const auto why = unavailable()) {
        problem_ = *why;
        return;
    }
    const std::string root = folder_.path().toStdString();
    if (const passwd* user = serverUser())
        if (::chown(root.c_str(), user->pw_uid, user->pw_gid) != 0) problem_ = "cannot hand the folder to postgres";
    {
        // The inner block closes the stream, so the password is written out before initdb reads
        // the file.
        std::ofstream password(root + "/password");
        password << kPassword << "\n";
    }
    if (const passwd* user = serverUser()) ::chown((root + "/password").c_str(), user->pw_uid, user->pw_gid);
    if (problem_.empty() &&
        !run({binaries_ + "/initdb", "--pgdata=" + root + "/data", "--username=" + std::string(kUser),
              "--pwfile=" + root + "/password", "--auth=scram-sha-256", "--no-sync", "--no-instructions"}))
        problem_ = "initdb failed; see " + root + "/log";
    port_ = freePort();
    if (problem_.empty()) start();
}

PostgresServer::~PostgresServer() { stop(); }

// Runs one program and waits for it to end, with its output appended to the log. True only for a
// normal exit with status 0, so a failed fork, a signal or the 126 and 127 below all count as
// failure.
bool PostgresServer::run(const std::vector<std::string>& arguments) {
    const std::string log = folder_.path().toStdString() + "/log";
    const pid_t child = fork();
    if (child == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (const passwd* user = serverUser()) {
            if (out >= 0) (void)::fchown(out, user->pw_uid, user->pw_gid);
            // The group is changed first: once setuid() has given up root, setgid() would no
            // longer be allowed.
            if (setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0) _exit(126);
        }
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // Does no search along PATH, so the first argument has to be a full path. It returns only
        // on failure, and _exit() then ends the child without running the exit handlers copied
        // from the test process.
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool PostgresServer::start() {
    const std::string root = folder_.path().toStdString();
    // With --wait, pg_ctl returns once the server is ready or has failed, so the result of run()
    // can be trusted as the server's state. The -k option puts the Unix socket in the object's own
    // folder, and the two settings turned off trade crash protection for speed.
    running_ = run({binaries_ + "/pg_ctl", "--pgdata=" + root + "/data", "--log=" + root + "/server.log", "--wait",
                    "--options=-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " + root +
                        " -c fsync=off -c full_page_writes=off",
                    "start"});
    if (!running_) problem_ = "the server did not start; see " + root + "/server.log";
    return running_;
}

void PostgresServer::stop() {
    // Makes a second call do nothing, so the destructor may follow an explicit stop().
    if (!running_) return;
    // The fast mode disconnects clients that are still connected instead of waiting for them to
    // leave.
    run({binaries_ + "/pg_ctl", "--pgdata=" + folder_.path().toStdString() + "/data", "--mode=fast", "--wait",
         "stop"});
    running_ = false;
}

std::string PostgresServer::conninfo() const {
    return "host=127.0.0.1 port=" + std::to_string(port_) + " dbname=postgres user=" + kUser;
}

// Opens a connection for this one call and returns the first column of the first row. A statement
// without rows gives an empty string, and so does NULL; a failed connection or statement gives the
// error message in place of an answer.
std::string PostgresServer::query(const std::string& sql) const {
    const std::string info = conninfo() + " password='" + kPassword + "'";
    PGconn* connection = PQconnectdb(info.c_str());
    std::string answer;
    if (PQstatus(connection) != CONNECTION_OK) {
        answer = PQerrorMessage(connection);
    } else {
        PGresult* result = PQexec(connection, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_TUPLES_OK && PQntuples(result) > 0)
            answer = PQgetvalue(result, 0, 0);
        else if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            answer = PQresultErrorMessage(result);
        PQclear(result);
    }
    // Needed after a failed connection too, since PQconnectdb() hands out an object to free either
    // way. The answer is already a copy, as the texts from libpq go with the result and the
    // connection.
    PQfinish(connection);
    return answer;
}

} // namespace brindlet::test
