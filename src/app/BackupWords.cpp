/*
 * Turns the backup module's reasons, problems and restore results into text for the user. Each
 * sentence is marked with QT_TRANSLATE_NOOP, so that Qt's tools can collect it for translation,
 * and passed to userText() with the values for its %1, %2 and %3. restoredText() builds on the
 * others: it leaves a failure to problemText() and fills in a success with the snapshot's time,
 * reason and entry count. The functions keep no state between calls.
 */
#include "BackupWords.h"

#include "core/UserText.h"
#include "format/Formatters.h"

#include <QLocale>

#include <filesystem>

namespace brindlet {

std::string reasonText(backup::Reason reason) {
    using backup::Reason;
    // There is no default, so a compiler that checks switches over enums can point out a new
    // reason without a case. Manual leaves the switch for the last line, which also gives a value
    // outside the enum a text.
    switch (reason) {
    case Reason::Daily: return userText(QT_TRANSLATE_NOOP("Brindlet", "Daily"));
    case Reason::Upgrade: return userText(QT_TRANSLATE_NOOP("Brindlet", "Before an upgrade"));
    case Reason::Import: return userText(QT_TRANSLATE_NOOP("Brindlet", "Before an import"));
    case Reason::Restore: return userText(QT_TRANSLATE_NOOP("Brindlet", "Before a restore"));
    case Reason::DeleteAll: return userText(QT_TRANSLATE_NOOP("Brindlet", "Before Delete All Transactions"));
    case Reason::AccountDelete: return userText(QT_TRANSLATE_NOOP("Brindlet", "Before an account was deleted"));
    case Reason::SyncJoin: return userText(QT_TRANSLATE_NOOP("Brindlet", "Before joining a shared ledger"));
    case Reason::Manual: break;
    }
    return userText(QT_TRANSLATE_NOOP("Brindlet", "Made by hand"));
}

std::string snapshotTimeText(const backup::Snapshot& snapshot) {
    return format::dateText(static_cast<double>(snapshot.time), format::DateStyle::Medium, format::DateStyle::Short);
}

std::string sizeText(int64_t bytes) {
    // SI units count in thousands, here with one decimal: 198800000 bytes become "198.8 MB" in an
    // English locale.
    return QLocale::system().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat).toStdString();
}

std::string problemText(const backup::Problem& problem) {
    using Kind = backup::Problem::Kind;
    // What detail holds depends on the kind, and has to fit the place of %1 in that kind's
    // sentence: the ID asked for with NoSuchSnapshot, the thing found beside the working file with
    // WorkingFileInUse. Whoever makes a Problem must fill it to match.
    const std::string& detail = problem.detail;
    switch (problem.kind) {
    // No problem gives an empty text, so a caller has to test the problem before showing the
    // result.
    case Kind::None: break;
    case Kind::NoWorkingFile:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "There is no working file to copy (%1)."), {detail});
    case Kind::Unreadable:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet could not read the working file (%1)."), {detail});
    case Kind::Damaged:
        return userText(
            QT_TRANSLATE_NOOP("Brindlet", "The working file is damaged (%1), so a copy of it would be damaged too."),
            {detail});
    case Kind::NotWritten:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "Brindlet could not write the copy (%1)."), {detail});
    case Kind::NoSuchSnapshot: return userText(QT_TRANSLATE_NOOP("Brindlet", "There is no snapshot %1."), {detail});
    case Kind::SnapshotDamaged:
        return userText(QT_TRANSLATE_NOOP(
                            "Brindlet", "This snapshot is damaged (%1), so Brindlet left the working file as it was."),
                        {detail});
    case Kind::WorkingFileInUse:
        return userText(QT_TRANSLATE_NOOP("Brindlet", "Another program has the working file open (%1 is beside it), "
                                                      "so Brindlet left the file as it was. Close that program and "
                                                      "try again."),
                        {detail});
    }
    return {};
}

std::string restoredText(const backup::Restored& restored, bool briefly) {
    // Failure is answered before any field of the restored snapshot is read, so callers can pass
    // either outcome: the backup command uses this one function for both.
    if (restored.problem) return problemText(restored.problem);
    const backup::SnapshotDetails details = backup::detailsOf(restored.restored);
    // The entry count may be missing. Each case has a whole sentence of its own instead of one
    // joined from pieces, which leaves a translation free to order its words.
    std::string text =
        details.entries ? userText(QT_TRANSLATE_NOOP("Brindlet", "Restored the snapshot of %1 (%2, %3 entries)."),
                                   {snapshotTimeText(restored.restored), reasonText(restored.restored.reason),
                                    QLocale::system().toString(static_cast<qlonglong>(*details.entries)).toStdString()})
                        : userText(QT_TRANSLATE_NOOP("Brindlet", "Restored the snapshot of %1 (%2)."),
                                   {snapshotTimeText(restored.restored), reasonText(restored.restored.reason)});
    // The brief form drops this sentence altogether, while the one about a damaged file below only
    // loses the file's name.
    if (restored.before && !briefly)
        text += " " + userText(QT_TRANSLATE_NOOP("Brindlet", "The ledger as it was is kept as snapshot %1."),
                               {restored.before->id});
    // An empty path means that no damaged file was kept. Otherwise only the last part of the path
    // is shown: "/a/b/ledger.bad" gives "ledger.bad".
    if (!restored.keptDamaged.empty())
        text += " " + (briefly ? userText(QT_TRANSLATE_NOOP("Brindlet", "The damaged file is kept beside it."))
                               : userText(QT_TRANSLATE_NOOP("Brindlet", "The damaged file is kept beside it as %1."),
                                          {std::filesystem::path(restored.keptDamaged).filename().string()}));
    return text;
}

} // namespace brindlet
