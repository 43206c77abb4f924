#pragma once

#include "records/LedgerContext.h"

#include <optional>
#include <string>

namespace brindlet {

// Keys of the per-application settings store: every program reads and writes them through Settings.
inline constexpr const char* kshowDetail = "showDetails";
inline constexpr const char* kautoClear = "autoClear";
inline constexpr const char* kcatScope = "catScope";
inline constexpr const char* kGoogleUserIDKey = "googleUserIDKey";
// The name the password is kept under in the credential store; in the settings store only an
// older version's copy, in the clear, until the credential store holds it.
inline constexpr const char* kGooglePasswordKey = "googlePasswordKey";
inline constexpr const char* kGoogleAccountsBaseURLKey = "googleAccountsBaseURL";
inline constexpr const char* kGoogleDocsBaseURLKey = "googleDocsBaseURL";
inline constexpr const char* kGoogleMailDomainKey = "googleMailDomain";
// The group of the CSV column mappings an import remembers, each under its header's key.
inline constexpr const char* kImportMappingsGroup = "importMappings";

// The values of the settings store as every program reads them: what the file lacks takes its
// default. The ledger reads them once at start (the hosts when an upload begins), the export
// command for its run, the settings program to show and write them.
//
//     const Settings settings = Settings::read(environment.settingsFile);
//     if (settings.categoryScope() == CategoryScope::Shared) ...
//
// A new setting is a field here with its default, a key above, a line in read() and one in write().
struct Settings {
    enum class Written { Yes, NotWritable, NotASettingsFile };

    // A boolean counts when the store answers a text for its key, read as the store reads
    // booleans ("true", "false", numbers); anything else is absent.
    bool showDetail = true;
    bool autoClear = true;
    // Kept as the store holds it, so that a value the settings program did not change stays.
    std::string catScope = kPerAccountScope;
    std::optional<std::string> googleUserID;
    // The hosts of the Google delivery; an empty or missing value is the public service.
    std::string googleAccountsBaseURL = kPublicAccountsBaseURL;
    std::string googleDocsBaseURL = kPublicDocsBaseURL;
    std::string googleMailDomain = kPublicMailDomain;
    // The file holds a password from before the credential store kept it.
    bool olderPasswordKept = false;
    // The file could not be read as a settings file; it is never written over.
    bool fileDamaged = false;
    // ... because it is no file to read at all (a pipe, a device: a read might never end); the
    // values are then the defaults.
    bool notAFile = false;

    static constexpr const char* kPerAccountScope = "1";
    static constexpr const char* kSharedScope = "2";
    static constexpr const char* kPublicAccountsBaseURL = "https://www.google.com";
    static constexpr const char* kPublicDocsBaseURL = "https://docs.google.com";
    static constexpr const char* kPublicMailDomain = "gmail.com";

    // "2" shares categories, figures and the budget start date among all accounts; any other text
    // keeps them per account.
    static CategoryScope scopeOf(const std::string& catScope);
    CategoryScope categoryScope() const { return scopeOf(catScope); }

    static Settings read(const std::string& settingsFile);
    // Writes every value, leaving the file's other keys alone. An empty or public host and an
    // empty user ID are removed, so they read as absent. A damaged file is left alone. Once the
    // credential store holds a new password, `dropOlderPassword` takes an older one out with the
    // same write. The file is left readable by its owner only, in folders made for the owner only.
    Written write(const std::string& settingsFile, bool dropOlderPassword = false) const;

    // The older password in the clear, as it is now in the file.
    static std::optional<std::string> olderPassword(const std::string& settingsFile);
    // Takes it out of the file, which stays readable by its owner only.
    static void eraseOlderPassword(const std::string& settingsFile);

    // The CSV column mapping remembered for files with this header key (importing::headerKey), as
    // a mapping text; none when there is none. remember... keeps one, leaving the rest alone.
    static std::optional<std::string> importMapping(const std::string& settingsFile, const std::string& headerKey);
    static Written rememberImportMapping(const std::string& settingsFile, const std::string& headerKey,
                                         const std::string& mapping);
    // Where the user's settings file is: "Brindlet/Brindlet.ini" in the XDG configuration folder.
    // Found without opening it, so that a file that is no file holds up nothing.
    static std::string userFile();
};

} // namespace brindlet
