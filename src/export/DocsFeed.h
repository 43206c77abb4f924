#pragma once

#include <QByteArray>
#include <QUrl>

#include <optional>
#include <string>
#include <vector>

namespace brindlet {

// One document of a documents list feed.
struct DocsEntry {
    std::string id;
    std::string title;
    bool spreadsheet = false;
};

// A documents list feed (Atom, RFC 4287) as far as the export needs it: the documents, the link
// to post new documents to and the link to the next page.
struct DocsFeed {
    std::vector<DocsEntry> entries;
    QUrl postLink;
    QUrl nextLink;

    // Reads a feed; links are resolved against the address it came from. Not a feed gives none.
    static std::optional<DocsFeed> parse(const QByteArray& xml, const QUrl& base);

    // The Atom entry of a new spreadsheet titled `title`, in UTF-8.
    static QByteArray spreadsheetEntry(const std::string& title);

    // The ids of the spreadsheets titled `title`.
    std::vector<std::string> spreadsheetIds(const std::string& title) const;
};

inline constexpr const char* kAtomNamespace = "http://www.w3.org/2005/Atom";
inline constexpr const char* kKindScheme = "http://schemas.google.com/g/2005#kind";
inline constexpr const char* kSpreadsheetKind = "http://schemas.google.com/docs/2007#spreadsheet";
inline constexpr const char* kPostRelation = "http://schemas.google.com/g/2005#post";

} // namespace brindlet
