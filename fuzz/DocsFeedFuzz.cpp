// Documents list feeds, as any server could answer them.
#include "export/DocsFeed.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brindlet;
    const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QUrl base(QStringLiteral("https://docs.example/feeds/documents/private/full"));
    const auto feed = DocsFeed::parse(xml, base);
    if (!feed) return 0;
    // Links are resolved against the address the feed came from, never left relative.
    for (const QUrl& link : {feed->postLink, feed->nextLink})
        if (!link.isEmpty() && link.isRelative()) std::abort();
    // Every spreadsheet read is found again by its title.
    for (const DocsEntry& entry : feed->entries) {
        if (!entry.spreadsheet) continue;
        const auto ids = feed->spreadsheetIds(entry.title);
        if (std::find(ids.begin(), ids.end(), entry.id) == ids.end()) std::abort();
    }
    return 0;
}
