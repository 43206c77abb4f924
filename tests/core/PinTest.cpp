/*
 * Checks how a PIN is saved, verified, replaced and cleared, and which stored texts can verify at
 * all. The fixture tests go through the application object and look at the row in `tblPIN`; the
 * others hand record text straight to `PinRecord`. A record is a marker followed by an iteration
 * count, a salt and a digest, parted by `$`, so it carries all that is needed to test a typed PIN
 * against it.
 */
#include "core/PinRecord.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <vector>

using namespace brindlet;
using namespace brindlet::test;

class PinTest : public LedgerTest {};

// With no PIN stored, `getPIN` gives an empty string, yet typing nothing must not count as a match
// for it.
TEST_F(PinTest, AFreshFileHasNoPin) {
    EXPECT_EQ(app().getPIN(), "");
    for (const char* typed : {"", "0", "1234"}) EXPECT_FALSE(app().verifyPIN(typed)) << typed;
}

TEST_F(PinTest, ASavedPinIsKeptOnlyAsASaltedRecord) {
    app().savePIN("4821");
    const std::string record = app().getPIN();
    EXPECT_FALSE(record.empty());
    EXPECT_EQ(record.find("4821"), std::string::npos);
    EXPECT_TRUE(PinRecord::isRecord(record));
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblPIN"), "1");

    EXPECT_TRUE(app().verifyPIN("4821"));
    // A prefix, a longer text, nothing, one wrong digit and the same digits in another order.
    for (const char* wrong : {"482", "48210", "", "4820", "1284"}) EXPECT_FALSE(app().verifyPIN(wrong)) << wrong;
}

// Records of the same PIN differ, so they cannot be compared as text. The replaced record still
// matches because its salt travels with it, and the table keeps a single row.
TEST_F(PinTest, SavingTheSamePinTwiceDrawsANewSalt) {
    app().savePIN("1111");
    const std::string first = app().getPIN();
    app().savePIN("1111");
    const std::string second = app().getPIN();
    EXPECT_NE(first, second);
    EXPECT_TRUE(PinRecord::matches(first, "1111"));
    EXPECT_TRUE(PinRecord::matches(second, "1111"));
    EXPECT_EQ(ledger.scalar("SELECT count(*) FROM tblPIN"), "1");
}

// A plain PIN is replaced by a record only when the right one is typed. The second check of 2580
// therefore runs against the record, not the plain text.
TEST_F(PinTest, APlainPinFromAnOlderFileIsAcceptedAndThenStoredAsARecord) {
    ledger.exec("INSERT INTO tblPIN (PIN) VALUES ('2580')");
    EXPECT_EQ(app().getPIN(), "2580");
    EXPECT_FALSE(app().verifyPIN("258"));
    EXPECT_EQ(app().getPIN(), "2580"); // a wrong guess changes nothing
    EXPECT_TRUE(app().verifyPIN("2580"));
    EXPECT_TRUE(PinRecord::isRecord(app().getPIN()));
    EXPECT_TRUE(app().verifyPIN("2580"));
    EXPECT_FALSE(app().verifyPIN("0852"));
}

TEST_F(PinTest, AnEmptyPinOrClearingRemovesThePin) {
    app().savePIN("1234");
    app().savePIN("");
    EXPECT_EQ(app().getPIN(), "");
    // Sets a PIN again, so that `clearPIN` has something to remove.
    app().savePIN("1234");
    app().clearPIN();
    EXPECT_EQ(app().getPIN(), "");
    EXPECT_FALSE(app().verifyPIN("1234"));
}

TEST_F(PinTest, AFailedSaveKeepsTheOldPin) {
    app().savePIN("1234");
    // The trigger refuses the new row. ABORT takes back only the failing statement, so a save that
    // had already deleted the old row must restore it, or the lock would be gone.
    ledger.exec("CREATE TRIGGER refuse_pins BEFORE INSERT ON tblPIN BEGIN SELECT RAISE(ABORT, 'no'); END");
    app().savePIN("9999");
    EXPECT_TRUE(app().verifyPIN("1234"));
    EXPECT_FALSE(app().verifyPIN("9999"));
}

TEST(PinRecordText, DamagedRecordsMatchNothing) {
    const std::string good = *PinRecord::make("1234", 1000);
    EXPECT_TRUE(PinRecord::matches(good, "1234"));
    const std::string marker = PinRecord::kMarker;
    // In turn: the marker alone, a count with no salt or digest, a count that is no number, a
    // count of zero, a digest cut by one character, and an unreadable salt before the genuine
    // digest.
    for (const std::string& damaged :
         {marker, marker + "1000$", marker + "x$00$00", marker + "0$00$00", good.substr(0, good.size() - 1),
          marker + "1000$zz$" + good.substr(good.rfind('$') + 1)})
        EXPECT_FALSE(PinRecord::matches(damaged, "1234")) << damaged;
}

namespace {

// A record as another program could have written it: any count, salt and digest length, with
// the digest that really belongs to the PIN, so only the bounds can turn it down.
std::string forgedRecord(const std::string& pin, int iterations, size_t saltBytes, size_t digestBytes) {
    PinRecord::Claims claims{iterations, std::vector<unsigned char>(saltBytes, 0x5a),
                             std::vector<unsigned char>(digestBytes)};
    // The size of `claims.digest` decides how many bytes are derived, so it is set before the
    // call.
    if (PKCS5_PBKDF2_HMAC(pin.data(), static_cast<int>(pin.size()), claims.salt.data(),
                          static_cast<int>(claims.salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(claims.digest.size()), claims.digest.data()) != 1)
        return {};
    return PinRecord::writeRecord(claims);
}

} // namespace

TEST(PinRecordText, OnlyRecordsWithinTheBoundsVerify) {
    struct Case {
        int iterations;
        size_t saltBytes;
        size_t digestBytes;
        bool verifies;
    };
    // One field varies at a time. The limits themselves still verify; one step beyond them does
    // not.
    const Case cases[] = {
        {1000, 16, 32, true},
        {1000, PinRecord::kMinSaltBytes, PinRecord::kMinDigestBytes, true},
        {1000, PinRecord::kMaxSaltBytes, PinRecord::kMaxDigestBytes, true},
        {PinRecord::kMaxIterations, 16, 32, true},
        {PinRecord::kMaxIterations + 1, 16, 32, false},
        {1000, PinRecord::kMinSaltBytes - 1, 32, false},
        {1000, PinRecord::kMaxSaltBytes + 1, 32, false},
        {1000, 16, PinRecord::kMinDigestBytes - 1, false},
        {1000, 16, PinRecord::kMaxDigestBytes + 1, false},
    };
    for (const Case& c : cases) {
        const std::string record = forgedRecord("1234", c.iterations, c.saltBytes, c.digestBytes);
        // An empty record would match nothing and let the refusing cases pass for the wrong
        // reason.
        ASSERT_FALSE(record.empty());
        EXPECT_EQ(PinRecord::matches(record, "1234"), c.verifies)
            << c.iterations << " iterations, " << c.saltBytes << " salt bytes, " << c.digestBytes << " digest bytes";
    }
}

TEST_F(PinTest, ARecordClaimingBillionsOfIterationsIsTurnedDownAtOnce) {
    // Computed, this record would hold the PIN screen for minutes on the first keystroke.
    const std::string good = *PinRecord::make("1234", 1000);
    // The search starts behind the marker and finds the `$` after the count, so the tail is the
    // salt and digest with their separators. The count put in front, 2000000000, still fits a
    // 32-bit int, so overflow is not what turns it down.
    const std::string tail = good.substr(good.find('$', std::string(PinRecord::kMarker).size()));
    ledger.exec("INSERT INTO tblPIN (PIN) VALUES ('" + std::string(PinRecord::kMarker) + "2000000000" + tail + "')");
    EXPECT_NE(app().getPIN(), ""); // a PIN still counts as set: the lock stays
    EXPECT_FALSE(app().verifyPIN("1234"));
    // `make` keeps to the same upper limit, so it cannot produce a record that `matches` would
    // refuse for its count.
    EXPECT_FALSE(PinRecord::make("1234", PinRecord::kMaxIterations + 1).has_value());
}
