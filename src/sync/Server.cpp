/*
 * Keeps ledgers on a PostgreSQL server through libpq, each as a snapshot and a numbered run of
 * changesets behind one head number. A successful connect has to come before the other calls,
 * which share its connection. A client founds a ledger or takes its snapshot, reads the changes
 * after the number it knows, and pushes its own only if the head has not moved. Calls that fail
 * return false and leave a one-line message in problem_; connect returns the message itself.
 */
#include "Server.h"

#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

namespace brindlet::sync {
namespace {

constexpr const char* kTablesPresentSql = "SELECT to_regclass('brindlet_head') IS NOT NULL";
constexpr const char* kHeadSql = "SELECT seq FROM brindlet_head WHERE ledger = $1";
// Strictly after $2 and in rising order, so a caller can read in pages by passing the last number
// it received.
constexpr const char* kChangesAfterSql = "SELECT seq, device, device_seq, changeset FROM brindlet_changes "
                                         "WHERE ledger = $1 AND seq > $2 ORDER BY seq LIMIT $3";
constexpr const char* kNewDeviceSql = "SELECT nextval('brindlet_devices')";
// RETURNING gives a row only when the insert took place; an existing ledger gives none, which is
// how found tells the two apart.
constexpr const char* kFoundHeadSql =
    "INSERT INTO brindlet_head (ledger, seq) VALUES ($1, 0) ON CONFLICT (ledger) DO NOTHING RETURNING seq";
constexpr const char* kFoundSnapshotSql = "INSERT INTO brindlet_snapshots (ledger, seq, snapshot) VALUES ($1, 0, $2)";
constexpr const char* kSnapshotSql = "SELECT seq, snapshot FROM brindlet_snapshots WHERE ledger = $1";
// Moves the head only if it still stands at $2. A second push at the same time waits for the row,
// then finds another number and updates nothing.
constexpr const char* kAdvanceHeadSql =
    "UPDATE brindlet_head SET seq = seq + $3 WHERE ledger = $1 AND seq = $2 RETURNING seq";
// WITH ORDINALITY counts from 1, so three changes after head 7 get 8, 9 and 10, and 10 is also
// where kAdvanceHeadSql leaves the head.
constexpr const char* kInsertChangesSql =
    "INSERT INTO brindlet_changes (ledger, seq, device, device_seq, changeset) "
    "SELECT $1, $2::bigint + t.n, $3, t.device_seq, t.changeset "
    "FROM unnest($4::bigint[], $5::bytea[]) WITH ORDINALITY AS t(device_seq, changeset, n)";

// Every statement sent, for the benchmark's count of round trips.
std::atomic<int64_t> statements{0};

// The system's trusted certificates, for a server whose user names no root certificate of their own.
constexpr const char* kSystemCertificates = "/etc/ssl/certs/ca-certificates.crt";

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// libpq's messages end with a line break and may span lines: one line for a message of ours.
std::string oneLine(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

int64_t bigEndian64(const char* bytes) {
    uint64_t value = 0;
    // Binary results come in network byte order. The cast to unsigned keeps bytes above 127 from
    // spreading their sign: a final 01 02 gives 258.
    for (int at = 0; at < 8; ++at) value = (value << 8) | static_cast<unsigned char>(bytes[at]);
    return static_cast<int64_t>(value);
}

int64_t integerAt(const PGresult* result, int row, int column) {
    // A bigint is eight bytes in binary. A null has length 0 and reads as 0, as does a column of
    // another width.
    return PQgetlength(result, row, column) == 8 ? bigEndian64(PQgetvalue(result, row, column)) : 0;
}

std::string bytesAt(const PGresult* result, int row, int column) {
    // The length comes from the result, since the bytes may contain zeros.
    return std::string(PQgetvalue(result, row, column), static_cast<size_t>(PQgetlength(result, row, column)));
}

bool isLoopback(std::string_view host) {
    // An empty host, or one that starts with a slash, stands for a Unix socket on this machine.
    return host.empty() || host.front() == '/' || host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// Every host of a comma-separated list is this computer.
bool allLoopback(std::string_view hosts) {
    while (true) {
        // Without a comma the substring is the whole rest, so the last or only entry is checked
        // too. An empty list counts as one empty host.
        const size_t comma = hosts.find(',');
        if (!isLoopback(hosts.substr(0, comma))) return false;
        if (comma == std::string_view::npos) return true;
        hosts.remove_prefix(comma + 1);
    }
}

// What a connection string and the environment say about the server. An empty field means not
// given; when error is set, the other fields are not filled.
struct Parsed {
    std::string host, hostaddr, sslmode, sslrootcert, timeout;
    std::string error;
};

Parsed parse(const std::string& conninfo) {
    Parsed parsed;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
    if (!options) {
        parsed.error = error ? oneLine(error) : "the connection string cannot be read";
        // libpq allocated the message, so libpq has to free it; oneLine has already made a copy.
        PQfreemem(error);
        return parsed;
    }
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        // libpq lists every option it knows, with a null value for those the string does not set.
        if (!option->val) continue;
        const std::string_view keyword = option->keyword;
        if (keyword == "host") parsed.host = option->val;
        if (keyword == "hostaddr") parsed.hostaddr = option->val;
        if (keyword == "sslmode") parsed.sslmode = option->val;
        if (keyword == "sslrootcert") parsed.sslrootcert = option->val;
        if (keyword == "connect_timeout") parsed.timeout = option->val;
    }
    PQconninfoFree(options);
    // What the string leaves out comes from libpq's environment, as libpq takes it.
    const auto fromEnvironment = [](std::string& value, const char* name) {
        // The string goes first: a variable fills only a field that is still empty.
        if (const char* set = std::getenv(name); value.empty() && set) value = set;
    };
    fromEnvironment(parsed.host, "PGHOST");
    fromEnvironment(parsed.hostaddr, "PGHOSTADDR");
    fromEnvironment(parsed.sslmode, "PGSSLMODE");
    fromEnvironment(parsed.sslrootcert, "PGSSLROOTCERT");
    fromEnvironment(parsed.timeout, "PGCONNECT_TIMEOUT");
    return parsed;
}

// Both must be local, because libpq connects to hostaddr when it is given, whatever host says.
bool local(const Parsed& parsed) { return allLoopback(parsed.host) && allLoopback(parsed.hostaddr); }

// The root certificates libpq reads when none is named.
bool hasOwnRootCertificate() {
    const char* home = std::getenv("HOME");
    std::error_code error;
    // The overload with an error code answers false for a path that cannot be checked, instead of
    // throwing.
    return home && std::filesystem::exists(std::filesystem::path(home) / ".postgresql" / "root.crt", error);
}

std::string hexArray(const std::vector<OutgoingChange>& changes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    size_t size = 2;
    // Two digits for each byte, and six more for the quotes, the two backslashes, the x and a
    // comma; the initial 2 is for the braces.
    for (const OutgoingChange& change : changes) size += change.changeset.size() * 2 + 6;
    std::string text;
    text.reserve(size);
    text += '{';
    for (const OutgoingChange& change : changes) {
        if (text.size() > 1) text += ',';
        // The backslash is doubled because the array parser takes one away before the bytea parser
        // sees \x. The bytes 0a ff become {"\\x0aff"}.
        text += "\"\\\\x";
        for (const char byte : change.changeset) {
            text += kDigits[static_cast<unsigned char>(byte) >> 4];
            text += kDigits[static_cast<unsigned char>(byte) & 15];
        }
        text += '"';
    }
    text += '}';
    return text;
}

// Lists the numbers in the same order as hexArray lists the changesets, since unnest pairs the two
// arrays by position.
std::string integerArray(const std::vector<OutgoingChange>& changes) {
    std::string text = "{";
    for (const OutgoingChange& change : changes) {
        if (text.size() > 1) text += ',';
        text += std::to_string(change.deviceSeq);
    }
    return text + "}";
}

} // namespace

std::optional<std::string> addressProblem(const std::string& conninfo) {
    const Parsed parsed = parse(conninfo);
    if (!parsed.error.empty()) return parsed.error;
    // A remote address without an sslmode passes because connect adds verify-full itself. A mode
    // set through PGSSLMODE is judged like one in the string.
    if (local(parsed) || parsed.sslmode.empty() || parsed.sslmode == "verify-full") return std::nullopt;
    return "a server other than this computer is reached only with its certificate and host name checked "
           "(sslmode=verify-full), not sslmode=" +
           parsed.sslmode;
}

Server::~Server() {
    if (connection_) PQfinish(connection_);
}

void Server::setPushHook(PushHook hook) { pushHook_ = hook; }

// Counts for the whole process, over all Server objects, including BEGIN, COMMIT and ROLLBACK.
int64_t Server::statementsSent() { return statements; }

// Returns false so that callers can record the reason and leave in one statement.
bool Server::fail(const std::string& why) {
    problem_ = oneLine(why);
    return false;
}

std::string Server::connect(const Address& address) {
    // A refused address returns before the old connection is closed, so that one stays in use.
    if (const auto problem = addressProblem(address.conninfo)) return problem_ = *problem;
    const Parsed parsed = parse(address.conninfo);
    // Later keywords override what the expanded string says.
    std::vector<const char*> keywords = {"dbname", "application_name"};
    // These pointers borrow from address, which has to live until PQconnectdbParams returns.
    std::vector<const char*> values = {address.conninfo.c_str(), "brindlet"};
    if (!local(parsed)) {
        keywords.push_back("sslmode");
        values.push_back("verify-full");
        if (parsed.sslrootcert.empty() && !hasOwnRootCertificate()) {
            keywords.push_back("sslrootcert");
            values.push_back(kSystemCertificates);
        }
    }
    // Fifteen seconds apply only when neither the string nor the environment sets a timeout.
    if (parsed.timeout.empty()) {
        keywords.push_back("connect_timeout");
        values.push_back("15");
    }
    if (!address.user.empty()) {
        keywords.push_back("user");
        values.push_back(address.user.c_str());
    }
    if (!address.password.empty()) {
        keywords.push_back("password");
        values.push_back(address.password.c_str());
    }
    // libpq finds the end of both arrays by the null keyword.
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    if (connection_) PQfinish(connection_);
    // The final 1 makes libpq expand the connection string passed as dbname. A failed attempt
    // still leaves an object here, freed by the next connect or the destructor.
    connection_ = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (!connection_) return problem_ = "out of memory";
    if (PQstatus(connection_) == CONNECTION_OK) return {};
    fail(PQerrorMessage(connection_));
    return problem_;
}

namespace {

// Runs a statement with text parameters, the answer in binary; none when it failed.
Result run(PGconn* connection, const char* sql, const std::vector<std::string>& parameters,
           const std::vector<int>& binary = {}) {
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (size_t at = 0; at < parameters.size(); ++at) {
        values.push_back(parameters[at].c_str());
        // libpq uses the lengths for binary parameters only; there they let a value contain zero
        // bytes.
        lengths.push_back(static_cast<int>(parameters[at].size()));
        formats.push_back(at < binary.size() ? binary[at] : 0);
    }
    ++statements;
    // The last argument asks for binary results, which integerAt and the boolean test in
    // ensureTables rely on.
    return Result(PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr, values.data(),
                               lengths.data(), formats.data(), 1));
}

bool succeeded(const Result& result) {
    // libpq returns a null result when it cannot even send the statement or runs out of memory.
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
}

} // namespace

bool Server::ensureTables() {
    Result present = run(connection_, kTablesPresentSql, {});
    if (!succeeded(present)) return fail(PQerrorMessage(connection_));
    // A binary boolean is a single byte with the value 1, not the letter t. The head table alone
    // stands for all of them.
    if (PQntuples(present.get()) == 1 && PQgetvalue(present.get(), 0, 0)[0] == 1) return true;
    for (const char* sql : {kCreateHeadSql, kCreateChangesSql, kCreateSnapshotsSql, kCreateDevicesSql})
        if (!succeeded(run(connection_, sql, {}))) return fail(PQerrorMessage(connection_));
    return true;
}

bool Server::head(const std::string& ledger, std::optional<int64_t>& seq) {
    // An empty seq together with true means that the server answered and does not know the ledger;
    // false means that the question failed.
    seq.reset();
    Result answer = run(connection_, kHeadSql, {ledger});
    if (!succeeded(answer)) {
        // An empty server has no tables yet: made once, then asked again.
        const char* state = answer ? PQresultErrorField(answer.get(), PG_DIAG_SQLSTATE) : nullptr;
        // 42P01 is PostgreSQL's code for an undefined table; other errors are reported as they
        // are.
        if (!state || std::string_view(state) != "42P01") return fail(PQerrorMessage(connection_));
        if (!ensureTables()) return false;
        answer = run(connection_, kHeadSql, {ledger});
        if (!succeeded(answer)) return fail(PQerrorMessage(connection_));
    }
    if (PQntuples(answer.get()) == 1) seq = integerAt(answer.get(), 0, 0);
    return true;
}

bool Server::changesAfter(const std::string& ledger, int64_t seq, int limit, std::vector<RemoteChange>& changes) {
    // Cleared before the query, so after a failure the list is empty. Empty with true means there
    // is nothing newer.
    changes.clear();
    Result answer = run(connection_, kChangesAfterSql, {ledger, std::to_string(seq), std::to_string(limit)});
    if (!succeeded(answer)) return fail(PQerrorMessage(connection_));
    for (int row = 0; row < PQntuples(answer.get()); ++row)
        changes.push_back({integerAt(answer.get(), row, 0), integerAt(answer.get(), row, 1),
                           integerAt(answer.get(), row, 2), bytesAt(answer.get(), row, 3)});
    return true;
}

bool Server::newDevice(int64_t& device) {
    // A device may ask for its number before anyone has read a head, so the tables are made here
    // too.
    if (!ensureTables()) return false;
    Result answer = run(connection_, kNewDeviceSql, {});
    if (!succeeded(answer) || PQntuples(answer.get()) != 1) return fail(PQerrorMessage(connection_));
    device = integerAt(answer.get(), 0, 0);
    return true;
}

// Head and snapshot are written in one transaction, so no other client sees one without the other.
// True with made false means the ledger was already there and its snapshot was left alone.
bool Server::found(const std::string& ledger, const std::string& snapshot, bool& made) {
    made = false;
    if (!succeeded(run(connection_, "BEGIN", {}))) return fail(PQerrorMessage(connection_));
    Result head = run(connection_, kFoundHeadSql, {ledger});
    bool written = succeeded(head);
    made = written && PQntuples(head.get()) == 1;
    // The formats mark the ledger name as text and the snapshot as binary, so its bytes go over
    // unchanged.
    if (made) written = succeeded(run(connection_, kFoundSnapshotSql, {ledger, snapshot}, {0, 1}));
    if (!written || !succeeded(run(connection_, made ? "COMMIT" : "ROLLBACK", {}))) {
        // Copied before the rollback, because the next statement replaces the connection's
        // message.
        const std::string why = PQerrorMessage(connection_);
        run(connection_, "ROLLBACK", {});
        made = false;
        return fail(why);
    }
    return true;
}

bool Server::snapshot(const std::string& ledger, int64_t& seq, std::string& bytes) {
    Result answer = run(connection_, kSnapshotSql, {ledger});
    if (!succeeded(answer)) return fail(PQerrorMessage(connection_));
    if (PQntuples(answer.get()) != 1) return fail("the server has no snapshot of the ledger \"" + ledger + "\"");
    seq = integerAt(answer.get(), 0, 0);
    bytes = bytesAt(answer.get(), 0, 1);
    return true;
}

bool Server::push(const std::string& ledger, int64_t after, int64_t device, const std::vector<OutgoingChange>& changes,
                  bool& pushed) {
    pushed = false;
    if (!succeeded(run(connection_, "BEGIN", {}))) return fail(PQerrorMessage(connection_));
    const auto abandon = [&] {
        const std::string why = PQerrorMessage(connection_);
        run(connection_, "ROLLBACK", {});
        return fail(why);
    };
    // The update also locks the head row until the transaction ends, so pushes to one ledger go
    // one after another.
    Result advanced =
        run(connection_, kAdvanceHeadSql, {ledger, std::to_string(after), std::to_string(changes.size())});
    if (!succeeded(advanced)) return abandon();
    // No row also comes back when the server has no such ledger. The result is true with pushed
    // still false, which sets it apart from an error.
    if (PQntuples(advanced.get()) != 1) {
        run(connection_, "ROLLBACK", {});
        return true; // the head moved on: pull first
    }
    if (!succeeded(run(connection_, kInsertChangesSql,
                       {ledger, std::to_string(after), std::to_string(device), integerArray(changes), hexArray(changes)})))
        return abandon();
    if (pushHook_) pushHook_(PushStage::BeforeCommit, connection_);
    if (!succeeded(run(connection_, "COMMIT", {}))) return abandon();
    // A hook that returns true here drops the connection after the commit: the caller gets a
    // failure although the server holds the changes. connect has to run again before any other
    // call.
    if (pushHook_ && pushHook_(PushStage::AfterCommit, connection_)) {
        PQfinish(connection_);
        connection_ = nullptr;
        return fail("the connection to the server was lost");
    }
    pushed = true;
    return true;
}

} // namespace brindlet::sync
