#pragma once

#include "support/TestLedger.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace brindlet::test {

inline constexpr int kPageSize = 4096;

// A ledger of a few thousand rows, so its transactions span many pages: made once, copied per use.
inline const QByteArray& ledgerBytes() {
    static const QByteArray bytes = [] {
        TestLedger ledger;
        ledger.start();
        ledger.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                    "INSERT INTO tblTransactions (category, subcategory, amount, income, date, PAYEE, MEMO, "
                    "AccountID, checknum, reconcile) SELECT 'Food', '', '12.50', '0', 1767268800 + i * 60, "
                    "'Shop ' || i, printf('%.60c', 'm'), 1, '', '1' FROM n");
        ledger.stop();
        QFile file(QString::fromStdString(ledger.documentsFolder()) + "/BrindletDB.sql");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

// Overwrites a page (counted from 1), or its part from an offset on, with bytes no page has.
inline bool damagePage(const QString& path, int page, int from = 0) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(qint64(page - 1) * kPageSize + from) &&
           file.write(QByteArray(kPageSize - from, '\x7f')) == kPageSize - from;
}

} // namespace brindlet::test
