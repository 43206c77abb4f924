#pragma once

#include <QByteArray>

#include <functional>
#include <utility>
#include <vector>

namespace brindlet {

// A MIME multipart/related body (RFC 2387). Each part is its delimiter "\r\n--BOUNDARY\r\n", its
// header lines "Name: value\r\n" in case-insensitive order of the names, an empty line and its
// bytes; "\r\n--BOUNDARY--\r\n" closes the body.
struct MultipartRelated {
    struct Part {
        std::vector<std::pair<QByteArray, QByteArray>> headers;
        QByteArray bytes;
    };

    QByteArray boundary;
    QByteArray body;

    // The boundary is "END_OF_PART" unless a part's bytes hold it; then random hexadecimal digits
    // are added until none does. Tests may give their own source of digits.
    static MultipartRelated make(std::vector<Part> parts, const std::function<quint32()>& random = {});

    // The value of the request's "Content-Type" header.
    QByteArray contentType() const { return "multipart/related; boundary=\"" + boundary + "\""; }
};

inline constexpr const char* kBaseBoundary = "END_OF_PART";

} // namespace brindlet
