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
    <!-- The export options screen and its alerts. -->
    <message>
        <source>Export Options</source>
        <translation>Export Options</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>Export Data</translation>
    </message>
    <message>
        <source>Date Range</source>
        <translation>Date Range</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>From Date</source>
        <translation>From Date</translation>
    </message>
    <message>
        <source>To Date</source>
        <translation>To Date</translation>
    </message>
    <message>
        <source>Transactions</source>
        <translation>Transactions</translation>
    </message>
    <message>
        <source>Budget Totals</source>
        <translation>Budget Totals</translation>
    </message>
    <message>
        <source>Current Account</source>
        <translation>Current Account</translation>
    </message>
    <message>
        <source>All Accounts</source>
        <translation>All Accounts</translation>
    </message>
    <message>
        <source>Choose Export Format</source>
        <translation>Choose Export Format</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Email (CSV)</source>
        <translation>Email (CSV)</translation>
    </message>
    <message>
        <source>Email (QIF)</source>
        <translation>Email (QIF)</translation>
    </message>
    <message>
        <source>Google Spreadsheets</source>
        <translation>Google Spreadsheets</translation>
    </message>
    <message>
        <source>Save CSV File…</source>
        <translation>Save CSV File…</translation>
    </message>
    <message>
        <source>Save QIF File…</source>
        <translation>Save QIF File…</translation>
    </message>
    <message>
        <source>Save Export</source>
        <translation>Save Export</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV Files (*.csv)</translation>
    </message>
    <message>
        <source>QIF Files (*.qif)</source>
        <translation>QIF Files (*.qif)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Error with Export</source>
        <translation>Error with Export</translation>
    </message>
    <message>
        <source>QIF files hold transactions only.</source>
        <translation>QIF files hold transactions only.</translation>
    </message>
    <message>
        <source>The file “%1” could not be saved: %2</source>
        <translation>The file “%1” could not be saved: %2</translation>
    </message>
    <message>
        <source>The data has been saved to the file “%1”.</source>
        <translation>The data has been saved to the file “%1”.</translation>
    </message>
    <message>
        <source>Check User ID and Password in Device Settings.  Also make sure you have access to Google Documents and have a Network Connection.</source>
        <translation>Check User ID and Password in Device Settings.  Also make sure you have access to Google Documents and have a Network Connection.</translation>
    </message>
    <message>
        <source>No data to export</source>
        <translation>No data to export</translation>
    </message>
    <message>
        <source>A new spreadsheet has been created in Google Documents</source>
        <translation>A new spreadsheet has been created in Google Documents</translation>
    </message>
    <message>
        <source>No mail program could be opened for this export. Use “Save CSV File…” to save the data to a file instead.</source>
        <translation>No mail program could be opened for this export. Use “Save CSV File…” to save the data to a file instead.</translation>
    </message>
    <message>
        <source>No mail program could be opened for this export. Use “Save QIF File…” to save the data to a file instead.</source>
        <translation>No mail program could be opened for this export. Use “Save QIF File…” to save the data to a file instead.</translation>
    </message>
    <message>
        <source>This export is too long for a mail link. Choose a shorter date range, or use “Save CSV File…” to save the data to a file.</source>
        <translation>This export is too long for a mail link. Choose a shorter date range, or use “Save CSV File…” to save the data to a file.</translation>
    </message>
    <message>
        <source>This export is too long for a mail link. Choose a shorter date range, or use “Save QIF File…” to save the data to a file.</source>
        <translation>This export is too long for a mail link. Choose a shorter date range, or use “Save QIF File…” to save the data to a file.</translation>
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
        <source>Payee/From</source>
        <translation>Payee/From</translation>
    </message>
    <message>
        <source>Check #</source>
        <translation>Check #</translation>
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
