#include "core/PinRecord.h"
#include "support/TestLedger.h"

#include <gtest/gtest.h>

using namespace brindlet;
using namespace brindlet::test;

class PinTest : public LedgerTest {};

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
    for (const char* wrong : {"482", "48210", "", "4820", "1284"}) EXPECT_FALSE(app().verifyPIN(wrong)) << wrong;
}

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
    app().savePIN("1234");
    app().clearPIN();
    EXPECT_EQ(app().getPIN(), "");
    EXPECT_FALSE(app().verifyPIN("1234"));
}

TEST_F(PinTest, AFailedSaveKeepsTheOldPin) {
    app().savePIN("1234");
    ledger.exec("CREATE TRIGGER refuse_pins BEFORE INSERT ON tblPIN BEGIN SELECT RAISE(ABORT, 'no'); END");
    app().savePIN("9999");
    EXPECT_TRUE(app().verifyPIN("1234"));
    EXPECT_FALSE(app().verifyPIN("9999"));
}

TEST(PinRecordText, DamagedRecordsMatchNothing) {
    const std::string good = *PinRecord::make("1234", 1000);
    EXPECT_TRUE(PinRecord::matches(good, "1234"));
    const std::string marker = PinRecord::kMarker;
    for (const std::string& damaged :
         {marker, marker + "1000$", marker + "x$00$00", marker + "0$00$00", good.substr(0, good.size() - 1),
          marker + "1000$zz$" + good.substr(good.rfind('$') + 1)})
        EXPECT_FALSE(PinRecord::matches(damaged, "1234")) << damaged;
}
