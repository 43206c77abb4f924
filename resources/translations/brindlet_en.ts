<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts by key, in English: the base every other language falls back on. -->
<TS version="2.1" language="en">
<context>
    <name>Brindlet</name>
    <message>
        <source>Brindlet</source>
        <translation>Brindlet</translation>
    </message>
    <message>
        <source>EarnTitle</source>
        <translation>Earn</translation>
    </message>
    <message>
        <source>SpendTitle</source>
        <translation>Spend</translation>
    </message>
    <message>
        <source>Spend</source>
        <translation>Spend</translation>
    </message>
    <message>
        <source>Earn</source>
        <translation>Earn</translation>
    </message>
    <message>
        <source>Switch Account</source>
        <translation>Switch Account</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Category / Budget</source>
        <translation>Category / Budget</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Subcategory</source>
        <translation>Subcategory</translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation>Accounts</translation>
    </message>
    <message>
        <source>Budget Start Date:</source>
        <translation>Budget Start Date:</translation>
    </message>
    <message>
        <source>Total Budget:</source>
        <translation>Total Budget:</translation>
    </message>
    <message>
        <source>Budget Spent:</source>
        <translation>Budget Spent:</translation>
    </message>
    <message>
        <source>Left Over:</source>
        <translation>Left Over:</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Payee/From</source>
        <translation>Payee/From</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>Check #</source>
        <translation>Check #</translation>
    </message>
    <message>
        <source>Create Date</source>
        <translation>Create Date</translation>
    </message>
    <message>
        <source>Spend Amount</source>
        <translation>Spend Amount</translation>
    </message>
    <message>
        <source>Earn Amount</source>
        <translation>Earn Amount</translation>
    </message>
    <message>
        <source>Invalid Entry</source>
        <translation>Invalid Entry</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Enter Spend Category</source>
        <translation>Enter Spend Category</translation>
    </message>
    <message>
        <source>Enter Income Category</source>
        <translation>Enter Income Category</translation>
    </message>
    <message>
        <source>Enter Spend Subcategory</source>
        <translation>Enter Spend Subcategory</translation>
    </message>
    <message>
        <source>Enter Income Subcategory</source>
        <translation>Enter Income Subcategory</translation>
    </message>
    <message>
        <source>Budget Amount</source>
        <translation>Budget Amount</translation>
    </message>
    <message>
        <source>Missing Entry</source>
        <translation>Missing Entry</translation>
    </message>
    <message>
        <source>Budget:</source>
        <translation>Budget:</translation>
    </message>
    <message>
        <source>Subcategories:</source>
        <translation>Subcategories:</translation>
    </message>
</context>
</TS>
