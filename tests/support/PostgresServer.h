#pragma once

#include <QTemporaryDir>

#include <optional>
#include <string>

namespace brindlet::test {

// A real PostgreSQL for one test binary: initdb in a temporary folder, the server on 127.0.0.1 at
// a free port with a password for its one user, stopped and removed at the end. As root, the
// server's programs run as the "postgres" user (PostgreSQL refuses to run as root).
class PostgresServer {
public:
    // Why no server can run here (no PostgreSQL programs); nothing when one can.
    static std::optional<std::string> unavailable();

    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Why the server did not start; empty when it runs.
    const std::string& problem() const { return problem_; }
    bool start();
    void stop();

    static constexpr const char* kUser = "household";
    static constexpr const char* kPassword = "a test password";
    int port() const { return port_; }
    // The connection string of the server, without the password.
    std::string conninfo() const;
    // Runs SQL as the server's user; answers the first value of the first row, or the error.
    std::string query(const std::string& sql) const;

private:
    bool run(const std::vector<std::string>& arguments);

    QTemporaryDir folder_;
    std::string binaries_;
    int port_ = 0;
    std::string problem_;
    bool running_ = false;
};

} // namespace brindlet::test
