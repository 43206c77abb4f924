#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace brindlet::test {

// A self-signed certificate for 127.0.0.1, made afresh for a test run, and its key.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
    static TestCertificate make();
};

} // namespace brindlet::test
