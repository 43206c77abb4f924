/*
 * Reads the Atom XML of a documents list into a DocsFeed and writes the XML of a new spreadsheet
 * entry. parse() steps through the children of the root element and passes each entry to
 * readEntry(); both work on the same reader, so each child has to be consumed to its end before
 * the next is asked for. The entries keep their feed order, and spreadsheetIds() later picks from
 * them by the flag that readEntry() set.
 */
#include "DocsFeed.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace brindlet {
namespace {

// Compares the namespace and the local name, so the prefix does not matter: "atom:entry" and a
// plain "entry" under a default Atom namespace both match.
bool isAtom(const QXmlStreamReader& xml, const char* name) {
    return xml.namespaceUri() == QLatin1String(kAtomNamespace) && xml.name() == QLatin1String(name);
}

DocsEntry readEntry(QXmlStreamReader& xml) {
    DocsEntry entry;
    while (xml.readNextStartElement()) {
        if (isAtom(xml, "id")) {
            entry.id = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toStdString();
        } else if (isAtom(xml, "title")) {
            entry.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
        } else if (isAtom(xml, "category")) {
            // The attributes belong to the start tag the reader stands on, so they are taken
            // before skipCurrentElement() moves past it.
            const auto attributes = xml.attributes();
            if (attributes.value("scheme") == QLatin1String(kKindScheme) &&
                attributes.value("term") == QLatin1String(kSpreadsheetKind))
                entry.spreadsheet = true;
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    return entry;
}

} // namespace

std::optional<DocsFeed> DocsFeed::parse(const QByteArray& bytes, const QUrl& base) {
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || !isAtom(xml, "feed")) return std::nullopt;
    DocsFeed feed;
    while (xml.readNextStartElement()) {
        if (isAtom(xml, "entry")) {
            feed.entries.push_back(readEntry(xml));
        } else if (isAtom(xml, "link")) {
            const auto attributes = xml.attributes();
            // A relative href is completed from the address of the feed; an absolute one stays as
            // it is.
            const QUrl href = base.resolved(QUrl(attributes.value("href").toString()));
            const auto rel = attributes.value("rel");
            if (rel == QLatin1String("next")) feed.nextLink = href;
            if (rel == QLatin1String(kPostRelation)) feed.postLink = href;
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    // readNextStartElement() returns false for broken or truncated XML just as it does at the end
    // of the feed, so only this check keeps half a list from passing as a whole one.
    if (xml.hasError()) return std::nullopt;
    return feed;
}

QByteArray DocsFeed::spreadsheetEntry(const std::string& title) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    // The declaration goes into the next start tag written, so it has to come before the entry
    // element.
    xml.writeDefaultNamespace(kAtomNamespace);
    xml.writeStartElement(kAtomNamespace, "entry");
    xml.writeTextElement(kAtomNamespace, "title", QString::fromStdString(title));
    // Attributes written after an empty element still go into it; the writeEndElement() below
    // therefore closes the entry, not the category.
    xml.writeEmptyElement(kAtomNamespace, "category");
    xml.writeAttribute("scheme", kKindScheme);
    xml.writeAttribute("term", kSpreadsheetKind);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

std::vector<std::string> DocsFeed::spreadsheetIds(const std::string& title) const {
    std::vector<std::string> ids;
    for (const auto& entry : entries)
        if (entry.spreadsheet && entry.title == title) ids.push_back(entry.id);
    return ids;
}

} // namespace brindlet
