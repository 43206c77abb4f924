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
    <!-- The accounts, the account editor, the transfer screen and the account switcher. -->
    <message>
        <source>Account Name</source>
        <translation>Account Name</translation>
    </message>
    <message>
        <source>Enter Account Name</source>
        <translation>Enter Account Name</translation>
    </message>
    <message>
        <source>Enter New Account</source>
        <translation>Enter New Account</translation>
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
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Delete All Transactions</source>
        <translation>Delete All Transactions</translation>
    </message>
    <message>
        <source>This will delete all transactions in this account.  Are you sure?</source>
        <translation>This will delete all transactions in this account.  Are you sure?</translation>
    </message>
    <message>
        <source>Last Account</source>
        <translation>Last Account</translation>
    </message>
    <message>
        <source>You must have at least one account</source>
        <translation>You must have at least one account</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>Delete Account</translation>
    </message>
    <message>
        <source>This will delete all transactions attached to this account.  Are you sure?</source>
        <translation>This will delete all transactions attached to this account.  Are you sure?</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Transfer</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message>
        <source>FROM:</source>
        <translation>FROM:</translation>
    </message>
    <message>
        <source>TO:</source>
        <translation>TO:</translation>
    </message>
    <message>
        <source>Select Account</source>
        <translation>Select Account</translation>
    </message>
    <message>
        <source>Transfer Amount</source>
        <translation>Transfer Amount</translation>
    </message>
    <message>
        <source>Create Date</source>
        <translation>Create Date</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Total:</translation>
    </message>
</context>
</TS>
