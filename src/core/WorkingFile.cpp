/*
 * Decides whether a database file can be worked with, and prepares the folder and the starting
 * copy for it. checkWorkingFile() goes from cheap to costly: file type, header bytes, access
 * rights, then an SQLite connection on which the tables are compared with what the upgrade can
 * supply and a write is tried and rolled back. The first failure ends the check and comes back as
 * a text for the user. Apart from that, SQLite's log callback notes damage in a process-wide flag
 * and passes it to a handler, both shared by the functions at the end.
 */
#include "WorkingFile.h"

#include "DatabaseUpgrade.h"
#include "UserText.h"
#include "backup/FileReplace.h"
#include "db/Database.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brindlet {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTablesSql = "SELECT name, type FROM sqlite_master WHERE type IN ('table','view')";
// schemaProblem() reads these columns by position: 0 is the name, 1 the NOT NULL flag, 2 the
// default, 3 the place in the primary key, which is 0 for a column outside it.
constexpr const char* kColumnsSql = "SELECT name, \"notnull\", dflt_value, pk FROM pragma_table_info(?)";
constexpr const char* kResetDatesCountSql = "SELECT count(*) FROM tblBudgetResetDates";
constexpr const char* kPinCountSql = "SELECT count(*) FROM tblPIN";
// The one account the upgrade makes by itself is not the user's.
constexpr const char* kAccountsOfTheUserSql =
    "SELECT count(*) FROM tblAccounts WHERE NOT (ID = 1 AND Name = 'Main' AND SetDefault = '1')";
constexpr const char* kBeginWriteSql = "BEGIN IMMEDIATE";
constexpr const char* kUserVersionSql = "PRAGMA user_version";
constexpr const char* kRollbackSql = "ROLLBACK";

// The length is given because the closing zero byte belongs to the 16 bytes compared; a length
// found from the text alone would stop at 15.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};

// Column and table names compare without regard to case, as the engine does.
bool sameName(std::string_view a, std::string_view b) {
    // The casts matter: std::tolower is undefined for a negative char, which a byte from 0x80 up
    // is where char is signed.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// What the program needs of each table: the columns it must find; and, as the upgrade's own steps
// say, whether the upgrade creates the whole table and which columns it adds when they are missing.
struct TableNeeds {
    const char* name;
    std::vector<const char*> required;
    bool upgradeCreates;
    std::vector<const char*> added;
};

// Built once, on the first call, by joining the fixed list of required columns with the upgrade's
// own lists. A table or column added to the upgrade is thus taken into account here without a
// second entry, provided its table is in the fixed list.
const std::vector<TableNeeds>& tableNeeds() {
    static const std::vector<TableNeeds> needs = [] {
        const std::pair<const char*, std::vector<const char*>> required[] = {
            {"tblTransactions", {"ID", "category", "subcategory", "amount", "income", "date"}},
            {"tblCategories", {"ID", "category", "income", "budget"}},
            {"tblSubCategories", {"ID", "category", "subcategory", "income"}},
            {"tblAccounts", {"ID", "Name", "SetDefault"}},
            {"tblBudgetResetDates", {"RESETDATE"}},
            {"tblPIN", {"ID", "PIN"}},
        };
        const std::vector<const char*> created = tablesTheUpgradeCreates();
        const std::vector<UpgradeColumn> added = columnsTheUpgradeAdds();
        std::vector<TableNeeds> tables;
        for (const auto& [name, columns] : required) {
            TableNeeds& table = tables.emplace_back(TableNeeds{name, columns, false, {}});
            table.upgradeCreates = std::any_of(created.begin(), created.end(),
                                               [&](const char* made) { return sameName(made, table.name); });
            for (const UpgradeColumn& column : added)
                if (sameName(column.table, table.name)) table.added.push_back(column.column);
        }
        return tables;
    }();
    return needs;
}

std::string systemError(int error) { return std::strerror(error); }

// Gives the first column of the first row as text, and an empty text when there is no row or the
// query fails. Callers rely on that: an empty text is never equal to "0", so a failed count is not
// taken for an empty table.
std::string countOf(sqlite3* db, const char* sql) {
    Statement query(db, sql);
    return query.step() == SQLITE_ROW ? query.columnText(0) : std::string();
}

// What a failed statement means to the user, by the engine's answer.
std::string engineProblem(sqlite3* db, int result) {
    const std::string detail = sqlite3_errmsg(db);
    // The low byte is the primary code, so extended codes fall into the same cases:
    // SQLITE_IOERR_READ is 266, and 266 & 0xff is 10, SQLITE_IOERR.
    switch (result & 0xff) {
    case SQLITE_CORRUPT: return damagedFileProblem(detail);
    case SQLITE_NOTADB:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "This file is not a Brindlet database (%1)."), {detail});
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return userText(
            QT_TRANSLATE_NOOP("Brindlet",
                              "Another program holds this file locked (%1). Close it and start Brindlet again."),
            {detail});
    case SQLITE_READONLY:
        return userText(
            QT_TRANSLATE_NOOP("Brindlet", "This file is read-only, so Brindlet could not save changes to it (%1)."),
            {detail});
    case SQLITE_IOERR:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "The disk reported an error on this file (%1)."), {detail});
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_FULL:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet cannot write to this file (%1)."), {detail});
    default: return userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet cannot read this file (%1)."), {detail});
    }
}

// Bytes from 0x80 up pass, so UTF-8 text counts as text; a zero byte or a control character other
// than a line break or tab does not. No bytes at all are not text.
bool looksLikeText(std::string_view head) {
    return !head.empty() && std::none_of(head.begin(), head.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0 || (byte < 0x20 && c != '\n' && c != '\r' && c != '\t');
    });
}

bool looksLikeSql(std::string_view head) {
    const size_t start = head.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return false;
    for (std::string_view word : {"PRAGMA", "BEGIN", "CREATE", "INSERT", "--"})
        if (head.size() - start >= word.size() && sameName(head.substr(start, word.size()), word)) return true;
    return false;
}

// Reads the most significant byte first, as the SQLite header stores its numbers: the bytes 0x10
// 0x00 give 4096. More than four bytes would push the first ones out of the result.
uint32_t bigEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

// The first bytes of the file: an SQLite file, and a whole one as far as its header tells.
std::optional<std::string> headerProblem(const std::string& path, const struct stat& info) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Kept at once, since the calls below may change errno before the message is made.
        const int error = errno;
        if (error == EACCES && info.st_uid != ::geteuid()) {
            const passwd* owner = ::getpwuid(info.st_uid);
            // An owner without an entry in the user database is named by number.
            const std::string name = owner ? owner->pw_name : std::to_string(info.st_uid);
            return userText(
                QT_TRANSLATE_NOOP("Brindlet", "This file belongs to another user (%1), and Brindlet may not read it."),
                {name});
        }
        return userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet may not read this file (%1)."), {systemError(error)});
    }
    std::array<unsigned char, 512> head{};
    ssize_t got;
    // A signal may interrupt the read before any byte arrives; that is no fault of the file, so it
    // is tried again.
    do got = ::read(fd, head.data(), head.size());
    while (got < 0 && errno == EINTR);
    // Saved before close(), which may set errno itself.
    const int readError = errno;
    ::close(fd);
    if (got < 0)
        return userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet cannot read this file (%1)."),
                        {systemError(readError)});
    const std::string_view bytes(reinterpret_cast<const char*>(head.data()), static_cast<size_t>(got));
    // An SQLite header takes 100 bytes, and the fields read further down lie within it, up to byte
    // 95. A shorter file, an empty one included, ends here.
    if (bytes.size() < 100 || bytes.substr(0, kSqliteMagic.size()) != kSqliteMagic) {
        // SQL is asked about first, because a dump is text as well and would otherwise get the
        // less helpful message below.
        if (looksLikeSql(bytes) && looksLikeText(bytes))
            return userText(QT_TRANSLATE_NOOP("Brindlet",
                                              "This file holds SQL text, such as a dump, not a database. The sqlite3 "
                                              "program can turn the text back into a database file."));
        if (looksLikeText(bytes))
            return userText(QT_TRANSLATE_NOOP("Brindlet", "This file holds text, not a Brindlet database."));
        return userText(QT_TRANSLATE_NOOP(
            "Brindlet", "This file is not a Brindlet database: it does not begin as an SQLite database file does."));
    }
    // The page count in the header is only to be trusted while its change counters agree, and a
    // write-ahead log beside the file may hold pages the file does not have yet.
    const uint32_t pageSizeField = bigEndian(head.data() + 16, 2);
    // The field has two bytes and cannot hold 65536, so the file format writes that page size as
    // 1.
    const uint64_t pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
    // Held in 64 bits so that the product below cannot overflow: 32 bits of pages times 65536
    // stays under 2 to the power of 48.
    const uint64_t pageCount = bigEndian(head.data() + 28, 4);
    const bool countValid = std::memcmp(head.data() + 24, head.data() + 92, 4) == 0;
    std::error_code ignored;
    // Ten pages of 4096 bytes promise 40960; a file of 36864 lacks one and is reported. A file
    // longer than promised passes.
    if (countValid && pageCount > 0 && !fs::exists(path + "-wal", ignored) &&
        static_cast<uint64_t>(info.st_size) < pageCount * pageSize)
        return userText(QT_TRANSLATE_NOOP(
                            "Brindlet", "This file is cut short: its header promises %1 bytes, but it holds only %2."),
                        {std::to_string(pageCount * pageSize), std::to_string(info.st_size)});
    return std::nullopt;
}

std::optional<std::string> schemaProblem(Database& file) {
    sqlite3* db = file.handle();
    struct Found {
        std::string name;
        std::string type;
    };
    std::vector<Found> found;
    {
        Statement tables;
        int result = tables.prepare(db, kTablesSql);
        if (result != SQLITE_OK) return engineProblem(db, result);
        while ((result = tables.step()) == SQLITE_ROW) found.push_back({tables.columnText(0), tables.columnText(1)});
        if (result != SQLITE_DONE) return engineProblem(db, result);
    }
    for (const TableNeeds& table : tableNeeds()) {
        const auto match =
            std::find_if(found.begin(), found.end(), [&](const Found& f) { return sameName(f.name, table.name); });
        if (match == found.end()) {
            // There are no columns to check yet; the upgrade makes the whole table.
            if (table.upgradeCreates) continue;
            return userText(QT_TRANSLATE_NOOP("Brindlet", "The table %1 is missing, and Brindlet cannot add it."),
                            {table.name});
        }
        // The list takes in views so that one bearing a needed name is reported as such, not as a
        // missing table.
        if (match->type != "table")
            return userText(QT_TRANSLATE_NOOP("Brindlet", "%1 is a %2 here, not a table, so Brindlet cannot use it."),
                            {table.name, match->type});

        Statement columns;
        int result = columns.prepare(db, kColumnsSql);
        if (result != SQLITE_OK) return engineProblem(db, result);
        columns.bindText(1, table.name);
        std::vector<std::string> names;
        while ((result = columns.step()) == SQLITE_ROW) {
            const std::string name = columns.columnText(0);
            names.push_back(name);
            auto known = [&](const std::vector<const char*>& list) {
                return std::any_of(list.begin(), list.end(), [&](const char* c) { return sameName(c, name); });
            };
            // An insert that leaves the column out fails only if it is NOT NULL without a default.
            // Primary key columns are left aside here.
            const bool mustBeFilled = columns.columnInt(1) != 0 && columns.columnIsNull(2) && columns.columnInt(3) == 0;
            // A newer program's column that every row must fill would turn down every row of ours.
            if (mustBeFilled && !known(table.required) && !known(table.added))
                return userText(QT_TRANSLATE_NOOP(
                                    "Brindlet", "The table %1 has a column %2 that every row must fill, which Brindlet "
                                                "does not do: every new entry would be refused."),
                                {table.name, name});
        }
        if (result != SQLITE_DONE) return engineProblem(db, result);
        // Only the required columns are looked for. One that is merely on the upgrade's list may
        // be absent, since the upgrade adds it.
        for (const char* required : table.required)
            if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return sameName(n, required); }))
                return userText(
                    QT_TRANSLATE_NOOP("Brindlet", "The table %1 has no column %2, and Brindlet cannot add it."),
                    {table.name, required});

        // The first and the last row: the pages a table starts at, cheaply, at any size.
        for (const std::string& sql : {"SELECT * FROM " + std::string(table.name) + " LIMIT 1",
                                       "SELECT * FROM " + std::string(table.name) + " ORDER BY rowid DESC LIMIT 1"}) {
            // SQLITE_DONE means an empty table, which is fine; any other answer than a row means
            // the pages could not be read.
            const int read = file.run(sql);
            if (read != SQLITE_ROW && read != SQLITE_DONE) return engineProblem(db, read);
        }
    }
    return std::nullopt;
}

// A write that is begun and taken back: the lock is taken and a page changes in memory, so the
// journal beside the file must be made, and the rollback leaves the file's bytes as they were.
std::optional<std::string> writeProblem(Database& file) {
    sqlite3* db = file.handle();
    // BEGIN IMMEDIATE asks for the write lock now; a plain BEGIN would put it off until the first
    // write, and a lock held elsewhere would show only then.
    int result = file.run(kBeginWriteSql);
    if (result != SQLITE_DONE) return engineProblem(db, result);
    const std::string version = countOf(db, kUserVersionSql);
    // The version is written back with the value just read, so 3 is set to 3. If it could not be
    // read, the connection's last error stands in for the result.
    result = version.empty() ? sqlite3_errcode(db)
                             : file.run(std::string(kUserVersionSql) + " = " +
                                        std::to_string(std::strtoll(version.c_str(), nullptr, 10)));
    std::optional<std::string> problem;
    // The message is made before the rollback, which would replace the connection's error text
    // with its own outcome.
    if (result != SQLITE_DONE) problem = engineProblem(db, result);
    file.run(kRollbackSql);
    return problem;
}

std::atomic<bool> damageMet{false};
std::function<void(const std::string&)> damageHandler;

// SQLite calls this for whatever it logs, on the thread that met the event. Only damage is kept,
// extended codes included: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
// SQLite forbids calling it from its log callback, so the handler must not touch a database.
void engineLog(void*, int result, const char* message) {
    if ((result & 0xff) != SQLITE_CORRUPT) return;
    damageMet = true;
    if (damageHandler) damageHandler(message ? message : "");
}

} // namespace

// Walks the path from its root and makes each missing level. Folders already there keep their
// permissions; only those made here become the owner's alone. An empty path has no levels and
// counts as success.
std::optional<FileProblem> makePrivateFolder(const std::string& folder) {
    fs::path partial;
    for (const auto& part : fs::path(folder)) {
        partial /= part;
        // Making the folder first and asking afterwards leaves no gap: if another process makes it
        // meanwhile, the answer is EEXIST and the test below accepts it. The chmod restores owner
        // bits that the umask may have taken away.
        if (::mkdir(partial.c_str(), 0700) == 0) {
            ::chmod(partial.c_str(), 0700);
            continue;
        }
        const int error = errno;
        struct stat info {};
        // stat() follows links, so a link to a folder is as good as a folder.
        if (error == EEXIST && ::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        // When something else has the folder's name, the user reads that it is not a directory,
        // which says more than that a file exists.
        return FileProblem{folder,
                           userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet cannot make the folder for its data (%1)."),
                                    {systemError(error == EEXIST ? ENOTDIR : error)})};
    }
    return std::nullopt;
}

// Answers true only when it is certain; a missing file, a failed open or a failed query all give
// false.
bool holdsNothingOfTheUsers(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (info.st_size == 0) return true;
    // A file held by another program is not waited for here: it is not empty, as far as we know.
    Database file;
    if (file.open(path, SQLITE_OPEN_READONLY, false) != SQLITE_OK) return false;
    Statement tables;
    if (tables.prepare(file.handle(), kTablesSql) != SQLITE_OK) return false;
    int result;
    while ((result = tables.step()) == SQLITE_ROW) {
        const std::string name = tables.columnText(0);
        const char* count = nullptr;
        if (sameName(name, "tblBudgetResetDates")) count = kResetDatesCountSql;
        if (sameName(name, "tblPIN")) count = kPinCountSql;
        if (sameName(name, "tblAccounts")) count = kAccountsOfTheUserSql;
        // A table other than these three may hold the user's data, so its mere presence settles
        // the answer. A count that failed is empty and settles it too.
        if (!count || countOf(file.handle(), count) != "0") return false;
    }
    // A database without tables ends the loop at once and gives true; an error halfway through the
    // list gives false.
    return result == SQLITE_DONE;
}

std::optional<FileProblem> copySeedFile(const std::string& seed, const std::string& working) {
    const backup::CopyResult copied = backup::replaceWithCopy(seed, working);
    if (copied) return std::nullopt;
    // The result tells which side failed, so the message names the seed only when the seed could
    // not be read.
    if (copied.reading)
        return FileProblem{working,
                           userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet could not read its starting file %1 (%2)."),
                                    {seed, systemError(copied.error)})};
    return FileProblem{working,
                       userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet could not put its starting file in place (%1)."),
                                {systemError(copied.error)})};
}

std::optional<FileProblem> checkWorkingFile(const std::string& path) {
    auto problem = [&](std::string text) { return FileProblem{path, std::move(text)}; };
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return problem(
            userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet cannot find this file (%1)."), {systemError(errno)}));
    if (S_ISDIR(info.st_mode))
        return problem(userText(QT_TRANSLATE_NOOP("Brindlet", "This is a folder, not a Brindlet database.")));
    if (!S_ISREG(info.st_mode))
        return problem(
            userText(QT_TRANSLATE_NOOP("Brindlet", "This is not an ordinary file, so Brindlet cannot use it.")));
    if (auto header = headerProblem(path, info)) return problem(*header);
    // Changes are saved beside the file first (the journal), so its folder must take new files.
    const std::string folder = fs::path(path).parent_path().string();
    // Making a file in a folder takes both write and search permission. A bare file name has an
    // empty parent, which access() refuses, so the path must include its folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return problem(userText(
            QT_TRANSLATE_NOOP("Brindlet", "Brindlet may not write in the folder of this file (%1), so it could not "
                                          "save changes."),
            {systemError(errno)}));
    if (::access(path.c_str(), W_OK) != 0)
        return problem(userText(
            QT_TRANSLATE_NOOP("Brindlet", "This file is read-only, so Brindlet could not save changes to it.")));

    Database file;
    if (file.open(path, SQLITE_OPEN_READWRITE) != SQLITE_OK)
        return problem(
            userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet cannot open this file (%1)."), {file.openFailure()}));
    // SQLite may open a file read-only although writing was asked for, and still report success,
    // so the connection itself is asked.
    if (sqlite3_db_readonly(file.handle(), "main") == 1)
        return problem(userText(
            QT_TRANSLATE_NOOP("Brindlet", "This file is read-only, so Brindlet could not save changes to it.")));
    if (auto schema = schemaProblem(file)) return problem(*schema);
    if (auto write = writeProblem(file)) return problem(*write);
    return std::nullopt;
}

// sqlite3_config() is accepted only before SQLite is initialized, so this must come before the
// first database is opened; later it answers SQLITE_MISUSE and this gives false.
bool watchForDamage() { return sqlite3_config(SQLITE_CONFIG_LOG, engineLog, nullptr) == SQLITE_OK; }

// Replaces the handler without a lock, while engineLog() may read it on any thread using SQLite,
// so set it before such work begins. An empty function turns the calls off; the flag is still set.
void setDamageHandler(std::function<void(const std::string& message)> handler) { damageHandler = std::move(handler); }

// Stays true from the first damage logged, in whichever database, until resetDamageSeen() is
// called.
bool damageSeen() { return damageMet; }

void resetDamageSeen() { damageMet = false; }

std::string damagedFileProblem(const std::string& detail) {
    return userText(QT_TRANSLATE_NOOP("Brindlet",
                                      "This file is damaged (%1). Keep a copy of it: the sqlite3 program's .recover "
                                      "command can often rescue its rows."),
                    {detail});
}

} // namespace brindlet
