/*
 * Builds mailto links from the export texts and hands them to an installed opener. The builder's
 * pieces are escaped straight into the link, which stops growing once it is past the size limit,
 * so a huge export does not become a huge string. open() then refuses such a link by its size and
 * points the user to saving a file.
 */
#include "MailLink.h"

#include "ExportBuilder.h"

#include <cstdio>

namespace brindlet {
namespace {

MailLink::Opener& installedOpener() {
    static MailLink::Opener opener;
    return opener;
}

// Everything else is escaped, among it "&", "%", "#" and the space: a bare "&" in a memo would end
// the body there.
bool staysInQueryValue(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
    case '-':
    case '_':
    case '.':
    case '!':
    case '~':
    case '*':
    case '\'':
    case '(':
    case ')':
    case ';':
    case '/':
    case '?':
    case ':':
    case '@':
    case '$':
    case ',': return true;
    default: return false;
    }
}

std::string fileButton(MailLink::Format format) {
    return format == MailLink::Format::QIF ? "\u201CSave QIF File\u2026\u201D" : "\u201CSave CSV File\u2026\u201D";
}

} // namespace

void MailLink::setOpener(Opener opener) { installedOpener() = std::move(opener); }

std::string MailLink::escapeQueryValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        // Without the cast a signed char such as 0xE2 would reach the format as a negative number
        // and print as FFFFFFE2.
        const auto byte = static_cast<unsigned char>(c);
        if (staysInQueryValue(byte)) {
            out += c;
        } else {
            // Room for "%", two digits and the closing NUL; "&" becomes %26 and a line end %0D%0A.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
    return out;
}

std::string MailLink::make(const std::string& subject, const std::string& body) {
    return "mailto:?subject=" + escapeQueryValue(subject) + "&body=" + escapeQueryValue(body);
}

namespace {

// A mail link with the subject, and the body escaped into it as it is written, up to just beyond
// the longest link the opener takes.
class StreamedLink {
public:
    // The empty body leaves the link ending in "&body=", ready for the pieces to be appended.
    explicit StreamedLink(const std::string& subject) : link_(MailLink::make(subject, {})) {}
    ExportBuilder::Sink body() {
        return [this](std::string_view piece) {
            // The size is tested before appending, so the piece that crosses the limit still goes
            // in whole. The link thus ends up longer than the limit, which is how open() knows
            // that text was left out. Escaping works byte by byte, so pieces may be split
            // anywhere.
            if (link_.size() <= MailLink::kMaxLinkBytes) link_ += MailLink::escapeQueryValue(piece);
        };
    }
    std::string link() && { return std::move(link_); }

private:
    std::string link_;
};

} // namespace

std::string MailLink::forCSV(ExportBuilder& builder) {
    StreamedLink link(kCsvMailSubject);
    const ExportBuilder::Sink body = link.body();
    // Goes through the same sink as the rows, so the notice counts towards the limit.
    body(std::string(kCsvMailNotice) + "\r\n\r\n");
    builder.writeCSV(body);
    return std::move(link).link();
}

std::string MailLink::forQIF(ExportBuilder& builder) {
    StreamedLink link(kQifMailSubject);
    builder.writeQIF(ExportBuilder::QifNotice::Mail, link.body());
    return std::move(link).link();
}

ExportOutcome MailLink::open(const std::string& link, Format format) {
    if (link.size() > kMaxLinkBytes)
        return ExportOutcome::error("This export is too long for a mail link. Choose a shorter date range, or use " +
                                    fileButton(format) + " to save the data to a file.");
    const Opener& opener = installedOpener();
    // Calling an empty std::function would throw, so the opener is tested first.
    if (!opener || !opener(link))
        return ExportOutcome::error("No mail program could be opened for this export. Use " + fileButton(format) +
                                    " to save the data to a file instead.");
    return ExportOutcome::none();
}

} // namespace brindlet
