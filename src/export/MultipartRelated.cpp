/*
 * Writes the parts one after another into a single body, once a delimiter has been found that
 * occurs in none of their bytes.
 */
#include "MultipartRelated.h"

#include <QRandomGenerator>

#include <algorithm>

namespace brindlet {

MultipartRelated MultipartRelated::make(std::vector<Part> parts, const std::function<quint32()>& random) {
    auto anyPartHolds = [&parts](const QByteArray& text) {
        return std::any_of(parts.begin(), parts.end(), [&text](const Part& part) { return part.bytes.contains(text); });
    };
    MultipartRelated result;
    result.boundary = kBaseBoundary;
    // Only the parts' bytes are searched, not their headers. Each pass lengthens the boundary, so
    // the loop ends at the latest when it outgrows the longest part.
    while (anyPartHolds(result.boundary)) {
        const quint32 digits = random ? random() : QRandomGenerator::global()->generate();
        result.boundary += QByteArray::number(digits, 16);
    }

    for (auto& part : parts) {
        // Stable, so headers of the same name keep their given order.
        std::stable_sort(part.headers.begin(), part.headers.end(), [](const auto& a, const auto& b) {
            return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
        });
        result.body += "\r\n--" + result.boundary + "\r\n";
        for (const auto& [name, value] : part.headers) result.body += name + ": " + value + "\r\n";
        result.body += "\r\n";
        result.body += part.bytes;
    }
    result.body += "\r\n--" + result.boundary + "--\r\n";
    return result;
}

} // namespace brindlet
