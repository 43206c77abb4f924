#pragma once

#include "export/DocsService.h"

#include <string>

namespace brindlet {

// The settings the settings program edits, as the programs read them at start: what the file
// lacks takes its default. The Google password is not among them: it lives in the secret store.
struct SettingsValues {
    enum class Problem { None, AccountsHost, DocsHost, MailDomain };
    enum class Written { Yes, NotWritable, NotASettingsFile };

    bool showDetail = true;
    bool autoClear = true;
    std::string catScope = "1";
    std::string googleUserID;
    // The hosts of the Google delivery, as it reads them (DocsSettings).
    std::string googleAccountsBaseURL = DocsSettings().accountsBaseURL;
    std::string googleDocsBaseURL = DocsSettings().docsBaseURL;
    std::string googleMailDomain = DocsSettings().mailDomain;
    // The file could not be read as a settings file; it is never written over.
    bool fileDamaged = false;

    static SettingsValues read(const std::string& settingsFile);
    // The first value the Google delivery could not use: a host that is not an https URL (plain
    // http only on the loopback address), or a mail domain that is not a domain name.
    Problem problem() const;
    // Writes every value, leaving the file's other keys alone. An empty or default host and an
    // empty user ID are removed, so they read as absent. A damaged file is left alone. Once the secret store holds a
    // new password, an older one left in the file in the clear is dropped with the same write.
    Written write(const std::string& settingsFile, bool dropOlderPassword = false) const;
    // Whether the file still holds a password from before the secret store kept it.
    static bool hasOlderPassword(const std::string& settingsFile);
};

} // namespace brindlet
