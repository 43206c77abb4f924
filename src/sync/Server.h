#pragma once

// The sync server: a stock PostgreSQL reached with libpq, holding for each ledger its head (the
// seq of its newest change), its changes in the order the server gave them, and the snapshot a
// new device starts from. No program of ours runs there: the client makes the tables when they
// are absent (the README gives them, with the grants for a household), and every push advances
// the head with a compare-and-set in the transaction that inserts its changes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

typedef struct pg_conn PGconn;

namespace brindlet::sync {

inline constexpr const char* kCreateHeadSql =
    "CREATE TABLE IF NOT EXISTS brindlet_head(ledger text PRIMARY KEY, seq bigint NOT NULL)";
inline constexpr const char* kCreateChangesSql =
    "CREATE TABLE IF NOT EXISTS brindlet_changes(ledger text NOT NULL REFERENCES brindlet_head, seq bigint NOT NULL, "
    "device bigint NOT NULL, device_seq bigint NOT NULL, changeset bytea NOT NULL, PRIMARY KEY (ledger, seq), "
    "UNIQUE (ledger, device, device_seq))";
inline constexpr const char* kCreateSnapshotsSql =
    "CREATE TABLE IF NOT EXISTS brindlet_snapshots(ledger text PRIMARY KEY REFERENCES brindlet_head, "
    "seq bigint NOT NULL, snapshot bytea NOT NULL)";
inline constexpr const char* kCreateDevicesSql = "CREATE SEQUENCE IF NOT EXISTS brindlet_devices";

// Where and as whom to connect: a libpq connection string (or URI), and a user name and password
// that, when given, take the place of the string's (and of PGUSER, PGPASSWORD, ~/.pgpass).
struct Address {
    std::string conninfo;
    std::string user;
    std::string password;
};

// Why a connection string may not be used, or nothing: a host other than this computer is reached
// only over TLS with its certificate and name checked (sslmode "verify-full").
std::optional<std::string> addressProblem(const std::string& conninfo);

// A change as the server keeps it.
struct RemoteChange {
    int64_t seq = 0;
    int64_t device = 0;
    int64_t deviceSeq = 0;
    std::string changeset;
};

// A change to push: its key in the outbox (the server's device_seq) and its changeset.
struct OutgoingChange {
    int64_t deviceSeq = 0;
    std::string changeset;
};

class Server {
public:
    Server() = default;
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Connects; answers why not (the server's or libpq's words), or "".
    std::string connect(const Address& address);
    // Why the last call failed, in the server's or libpq's words.
    const std::string& problem() const { return problem_; }

    // The ledger's head seq; none when the ledger has none yet (the tables are made when absent).
    // False when the server could not be asked.
    bool head(const std::string& ledger, std::optional<int64_t>& seq);
    // The changes after `seq`, in order, at most `limit`.
    bool changesAfter(const std::string& ledger, int64_t seq, int limit, std::vector<RemoteChange>& changes);
    // A number no other device has.
    bool newDevice(int64_t& device);
    // Makes the ledger with its head at 0 and this snapshot; `made` is false when it existed.
    bool found(const std::string& ledger, const std::string& snapshot, bool& made);
    // The snapshot a new device starts from, and the seq it stands at.
    bool snapshot(const std::string& ledger, int64_t& seq, std::string& bytes);

    // Pushes the changes after the head `after`, as the ledger's next seqs, in one transaction:
    // `pushed` is false (and nothing is written) when the head has moved on, and the caller pulls.
    bool push(const std::string& ledger, int64_t after, int64_t device, const std::vector<OutgoingChange>& changes,
              bool& pushed);

    // For tests: called on the connection just before a push commits, and just after; a hook that
    // answers true after the commit drops the answer, as a connection lost at that moment would.
    enum class PushStage { BeforeCommit, AfterCommit };
    using PushHook = bool (*)(PushStage stage, PGconn* connection);
    static void setPushHook(PushHook hook);
    // The statements this process has sent to servers: each is one round trip.
    static int64_t statementsSent();

private:
    bool ensureTables();
    bool fail(const std::string& why);

    PGconn* connection_ = nullptr;
    std::string problem_;
    static inline PushHook pushHook_ = nullptr;

};

} // namespace brindlet::sync
