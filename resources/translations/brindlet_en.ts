<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts by key, in English: the base every other language falls back on. -->
<TS version="2.1" language="en">
<context>
    <name>Brindlet</name>
    <message>
        <source>Before joining a shared ledger</source>
        <translation>Before joining a shared ledger</translation>
    </message>
    <message>
        <source>Changed on Another Device</source>
        <translation>Changed on Another Device</translation>
    </message>
    <message>
        <source>%1 values were changed here and on another device. Each entry keeps the value that reached the server last; the other values are kept in the file.</source>
        <translation>%1 values were changed here and on another device. Each entry keeps the value that reached the server last; the other values are kept in the file.</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1: kept %2, the other was %3</source>
        <translation>%1: kept %2, the other was %3</translation>
    </message>
    <message>
        <source>Deleted on one device, edited on another: kept.</source>
        <translation>Deleted on one device, edited on another: kept.</translation>
    </message>
    <message>
        <source>A change from another device broke a rule and was left out.</source>
        <translation>A change from another device broke a rule and was left out.</translation>
    </message>
    <message>
        <source>Nothing waits to be looked at.</source>
        <translation>Nothing waits to be looked at.</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>Use the Other Value</source>
        <translation>Use the Other Value</translation>
    </message>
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
    <!-- The home screen, its menu, the reconcile mode and the options sheet. -->
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>%1 Account</source>
        <translation>%1 Account</translation>
    </message>
    <message>
        <source>Manage Accounts</source>
        <translation>Manage Accounts</translation>
    </message>
    <message>
        <source>Reset Budget</source>
        <translation>Reset Budget</translation>
    </message>
    <message>
        <source>Budget Start Date</source>
        <translation>Budget Start Date</translation>
    </message>
    <message>
        <source>Reset Date</source>
        <translation>Reset Date</translation>
    </message>
    <message>
        <source>Set PIN</source>
        <translation>Set PIN</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Undefined</translation>
    </message>
    <message>
        <source>Transaction Options</source>
        <translation>Transaction Options</translation>
    </message>
    <message>
        <source>Reconcile Mode</source>
        <translation>Reconcile Mode</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Cleared: </source>
        <translation>Cleared: </translation>
    </message>
    <message>
        <source>Mark All as Cleared</source>
        <translation>Mark All as Cleared</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Are you sure?</translation>
    </message>
    <message>
        <source>All Transactions are Cleared.  (Toggle 'Auto Clear', in the device settings if needed)</source>
        <translation>All Transactions are Cleared.  (Toggle 'Auto Clear', in the device settings if needed)</translation>
    </message>
    <!-- The transaction detail, the field editor and the PIN screen. -->
    <message>
        <source>Transaction Detail</source>
        <translation>Transaction Detail</translation>
    </message>
    <message>
        <source>Amount of Entry</source>
        <translation>Amount of Entry</translation>
    </message>
    <message>
        <source>Invalid Amount</source>
        <translation>Invalid Amount</translation>
    </message>
    <message>
        <source>Enter PIN</source>
        <translation>Enter PIN</translation>
    </message>
    <message>
        <source>Re-enter PIN</source>
        <translation>Re-enter PIN</translation>
    </message>
    <message>
        <source>Missing PIN</source>
        <translation>Missing PIN</translation>
    </message>
    <message>
        <source>PIN's don't match</source>
        <translation>PIN's don't match</translation>
    </message>
    <!-- The toolkit's own texts: bar buttons, the delete button, the switch, the date wheel. The two patterns are the date wheel's days (Qt date format: weekday, month, day, year). -->
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>ddd MMM d</source>
        <translation>ddd MMM d</translation>
    </message>
    <message>
        <source>ddd MMM d yyyy</source>
        <translation>ddd MMM d yyyy</translation>
    </message>
    <!-- The titles of the alerts of a failed write, and the fixed words of their messages (%1: the rest of the message). -->
    <message>
        <source>Could Not Add Account</source>
        <translation>Could Not Add Account</translation>
    </message>
    <message>
        <source>Could Not Add Category</source>
        <translation>Could Not Add Category</translation>
    </message>
    <message>
        <source>Could Not Add Entry</source>
        <translation>Could Not Add Entry</translation>
    </message>
    <message>
        <source>Could Not Add Subcategory</source>
        <translation>Could Not Add Subcategory</translation>
    </message>
    <message>
        <source>Could Not Save Account</source>
        <translation>Could Not Save Account</translation>
    </message>
    <message>
        <source>Could Not Save Category</source>
        <translation>Could Not Save Category</translation>
    </message>
    <message>
        <source>Could Not Save Entry</source>
        <translation>Could Not Save Entry</translation>
    </message>
    <message>
        <source>Could Not Save Subcategory</source>
        <translation>Could Not Save Subcategory</translation>
    </message>
    <message>
        <source>Could Not Save Transfer</source>
        <translation>Could Not Save Transfer</translation>
    </message>
    <message>
        <source>Could Not Save PIN</source>
        <translation>Could Not Save PIN</translation>
    </message>
    <message>
        <source>Could Not Delete Account</source>
        <translation>Could Not Delete Account</translation>
    </message>
    <message>
        <source>Could Not Delete Category</source>
        <translation>Could Not Delete Category</translation>
    </message>
    <message>
        <source>Could Not Delete Entry</source>
        <translation>Could Not Delete Entry</translation>
    </message>
    <message>
        <source>Could Not Delete Entries</source>
        <translation>Could Not Delete Entries</translation>
    </message>
    <message>
        <source>Could Not Delete Subcategory</source>
        <translation>Could Not Delete Subcategory</translation>
    </message>
    <message>
        <source>Could Not Change Default Account</source>
        <translation>Could Not Change Default Account</translation>
    </message>
    <message>
        <source>Could Not Clear Entries</source>
        <translation>Could Not Clear Entries</translation>
    </message>
    <message>
        <source>Could Not Move Subcategories</source>
        <translation>Could Not Move Subcategories</translation>
    </message>
    <message>
        <source>Could Not Remove PIN</source>
        <translation>Could Not Remove PIN</translation>
    </message>
    <message>
        <source>Could Not Reset Budget</source>
        <translation>Could Not Reset Budget</translation>
    </message>
    <message>
        <source>%1 The change was not saved; it is shown as the file holds it.</source>
        <translation>%1 The change was not saved; it is shown as the file holds it.</translation>
    </message>
    <message>
        <source>It could not be read from the data file: %1.</source>
        <translation>It could not be read from the data file: %1.</translation>
    </message>
    <message>
        <source>It is no longer in the data file.</source>
        <translation>It is no longer in the data file.</translation>
    </message>
    <message>
        <source>the data file is not open</source>
        <translation>the data file is not open</translation>
    </message>
    <message>
        <source>the change was already ended</source>
        <translation>the change was already ended</translation>
    </message>
    <message>
        <source>no secure random numbers are available</source>
        <translation>no secure random numbers are available</translation>
    </message>
    <message>
        <source>handleOpenURL:</source>
        <translation>handleOpenURL:</translation>
    </message>
    <message>
        <source>The application received a request to open this URL: %1. Be careful when servicing handleOpenURL requests!</source>
        <translation>The application received a request to open this URL: %1. Be careful when servicing handleOpenURL requests!</translation>
    </message>
    <!-- Why Brindlet cannot start or has to stop (%1, %2: a path, a name, or the system's or the engine's message). -->
    <message>
        <source>Brindlet cannot start</source>
        <translation>Brindlet cannot start</translation>
    </message>
    <message>
        <source>Brindlet has to stop</source>
        <translation>Brindlet has to stop</translation>
    </message>
    <message>
        <source>This file is not a Brindlet database (%1).</source>
        <translation>This file is not a Brindlet database (%1).</translation>
    </message>
    <message>
        <source>Another program holds this file locked (%1). Close it and start Brindlet again.</source>
        <translation>Another program holds this file locked (%1). Close it and start Brindlet again.</translation>
    </message>
    <message>
        <source>This file is read-only, so Brindlet could not save changes to it (%1).</source>
        <translation>This file is read-only, so Brindlet could not save changes to it (%1).</translation>
    </message>
    <message>
        <source>This file is read-only, so Brindlet could not save changes to it.</source>
        <translation>This file is read-only, so Brindlet could not save changes to it.</translation>
    </message>
    <message>
        <source>The disk reported an error on this file (%1).</source>
        <translation>The disk reported an error on this file (%1).</translation>
    </message>
    <message>
        <source>Brindlet cannot write to this file (%1).</source>
        <translation>Brindlet cannot write to this file (%1).</translation>
    </message>
    <message>
        <source>Brindlet cannot read this file (%1).</source>
        <translation>Brindlet cannot read this file (%1).</translation>
    </message>
    <message>
        <source>This file belongs to another user (%1), and Brindlet may not read it.</source>
        <translation>This file belongs to another user (%1), and Brindlet may not read it.</translation>
    </message>
    <message>
        <source>Brindlet may not read this file (%1).</source>
        <translation>Brindlet may not read this file (%1).</translation>
    </message>
    <message>
        <source>This file holds SQL text, such as a dump, not a database. The sqlite3 program can turn the text back into a database file.</source>
        <translation>This file holds SQL text, such as a dump, not a database. The sqlite3 program can turn the text back into a database file.</translation>
    </message>
    <message>
        <source>This file holds text, not a Brindlet database.</source>
        <translation>This file holds text, not a Brindlet database.</translation>
    </message>
    <message>
        <source>This file is not a Brindlet database: it does not begin as an SQLite database file does.</source>
        <translation>This file is not a Brindlet database: it does not begin as an SQLite database file does.</translation>
    </message>
    <message>
        <source>This file is cut short: its header promises %1 bytes, but it holds only %2.</source>
        <translation>This file is cut short: its header promises %1 bytes, but it holds only %2.</translation>
    </message>
    <message>
        <source>The table %1 is missing, and Brindlet cannot add it.</source>
        <translation>The table %1 is missing, and Brindlet cannot add it.</translation>
    </message>
    <message>
        <source>%1 is a %2 here, not a table, so Brindlet cannot use it.</source>
        <translation>%1 is a %2 here, not a table, so Brindlet cannot use it.</translation>
    </message>
    <message>
        <source>The table %1 has a column %2 that every row must fill, which Brindlet does not do: every new entry would be refused.</source>
        <translation>The table %1 has a column %2 that every row must fill, which Brindlet does not do: every new entry would be refused.</translation>
    </message>
    <message>
        <source>The table %1 has no column %2, and Brindlet cannot add it.</source>
        <translation>The table %1 has no column %2, and Brindlet cannot add it.</translation>
    </message>
    <message>
        <source>Brindlet cannot make the folder for its data (%1).</source>
        <translation>Brindlet cannot make the folder for its data (%1).</translation>
    </message>
    <message>
        <source>Brindlet could not read its starting file %1 (%2).</source>
        <translation>Brindlet could not read its starting file %1 (%2).</translation>
    </message>
    <message>
        <source>Brindlet could not put its starting file in place (%1).</source>
        <translation>Brindlet could not put its starting file in place (%1).</translation>
    </message>
    <message>
        <source>Brindlet cannot find this file (%1).</source>
        <translation>Brindlet cannot find this file (%1).</translation>
    </message>
    <message>
        <source>This is a folder, not a Brindlet database.</source>
        <translation>This is a folder, not a Brindlet database.</translation>
    </message>
    <message>
        <source>This is not an ordinary file, so Brindlet cannot use it.</source>
        <translation>This is not an ordinary file, so Brindlet cannot use it.</translation>
    </message>
    <message>
        <source>Brindlet may not write in the folder of this file (%1), so it could not save changes.</source>
        <translation>Brindlet may not write in the folder of this file (%1), so it could not save changes.</translation>
    </message>
    <message>
        <source>Brindlet cannot open this file (%1).</source>
        <translation>Brindlet cannot open this file (%1).</translation>
    </message>
    <message>
        <source>Brindlet could not bring this file up to date (%1).</source>
        <translation>Brindlet could not bring this file up to date (%1).</translation>
    </message>
    <message>
        <source>This file is damaged (%1). Keep a copy of it: the sqlite3 program's .recover command can often rescue its rows.</source>
        <translation>This file is damaged (%1). Keep a copy of it: the sqlite3 program's .recover command can often rescue its rows.</translation>
    </message>
    <message>
        <source>Brindlet may not write in the folder for its data (%1), so it could not save changes.</source>
        <translation>Brindlet may not write in the folder for its data (%1), so it could not save changes.</translation>
    </message>
    <message>
        <source>Brindlet is already running with this data folder. Use the window that is open, or quit it first.</source>
        <translation>Brindlet is already running with this data folder. Use the window that is open, or quit it first.</translation>
    </message>
    <message>
        <source>Brindlet could not lock the folder for its data, so it cannot tell whether another Brindlet is using it.</source>
        <translation>Brindlet could not lock the folder for its data, so it cannot tell whether another Brindlet is using it.</translation>
    </message>
    <message>
        <source>The column mapping "%1" is not FIELD=COLUMN, as in date=Buchungstag or amount=4.</source>
        <translation>The column mapping "%1" is not FIELD=COLUMN, as in date=Buchungstag or amount=4.</translation>
    </message>
    <message>
        <source>The column mapping names "%1", which is none of the fields date, amount, debit, credit, spend-earn, payee, memo, category, subcategory, check and account.</source>
        <translation>The column mapping names "%1", which is none of the fields date, amount, debit, credit, spend-earn, payee, memo, category, subcategory, check and account.</translation>
    </message>
    <message>
        <source>The column mapping gives the field "%1" no column.</source>
        <translation>The column mapping gives the field "%1" no column.</translation>
    </message>
    <message>
        <source>The column mapping gives the field "%1" twice.</source>
        <translation>The column mapping gives the field "%1" twice.</translation>
    </message>
    <message>
        <source>The column mapping names column %1, but the lines have columns 1 to %2.</source>
        <translation>The column mapping names column %1, but the lines have columns 1 to %2.</translation>
    </message>
    <message>
        <source>The column mapping names the column "%1", which the header does not have.</source>
        <translation>The column mapping names the column "%1", which the header does not have.</translation>
    </message>
    <message>
        <source>The column mapping has no column for the date.</source>
        <translation>The column mapping has no column for the date.</translation>
    </message>
    <message>
        <source>The column mapping has no column for the amount, nor for debit and credit.</source>
        <translation>The column mapping has no column for the amount, nor for debit and credit.</translation>
    </message>
    <message>
        <source>The column mapping has an amount column and debit or credit columns as well; choose one of the two ways.</source>
        <translation>The column mapping has an amount column and debit or credit columns as well; choose one of the two ways.</translation>
    </message>
    <message>
        <source>The column mapping has a spend-earn column but no amount column.</source>
        <translation>The column mapping has a spend-earn column but no amount column.</translation>
    </message>
    <message>
        <source>The quoted field that begins on line %1 is never closed: the file is cut short.</source>
        <translation>The quoted field that begins on line %1 is never closed: the file is cut short.</translation>
    </message>
    <message>
        <source>Line %1 has %2 columns; the column mapping reads column %3 (%4).</source>
        <translation>Line %1 has %2 columns; the column mapping reads column %3 (%4).</translation>
    </message>
    <message>
        <source>This file is neither QIF nor CSV: its first line reads "%1".</source>
        <translation>This file is neither QIF nor CSV: its first line reads "%1".</translation>
    </message>
    <message>
        <source>This file is an export of budget totals; it holds no entries to import.</source>
        <translation>This file is an export of budget totals; it holds no entries to import.</translation>
    </message>
    <message>
        <source>Line %1, field %2: "%3" is not a date and time like "%4".</source>
        <translation>Line %1, field %2: "%3" is not a date and time like "%4".</translation>
    </message>
    <message>
        <source>Line %1, field %2: "%3" is neither spend nor earn; 0 or 1, S or H, D or C, Debit or Credit was expected.</source>
        <translation>Line %1, field %2: "%3" is neither spend nor earn; 0 or 1, S or H, D or C, Debit or Credit was expected.</translation>
    </message>
    <message>
        <source>Line %1: neither the debit nor the credit column holds an amount.</source>
        <translation>Line %1: neither the debit nor the credit column holds an amount.</translation>
    </message>
    <message>
        <source>The date order "%1" is none of DMY, MDY and YMD.</source>
        <translation>The date order "%1" is none of DMY, MDY and YMD.</translation>
    </message>
    <message>
        <source>Line %1, field %2: "%3" is not a date; a date such as 1/31/2024, 31.01.24, 1/31'24 or 2024-01-31 was expected.</source>
        <translation>Line %1, field %2: "%3" is not a date; a date such as 1/31/2024, 31.01.24, 1/31'24 or 2024-01-31 was expected.</translation>
    </message>
    <message>
        <source>Line %1, field %2: "%3" is not an amount; an amount such as -12.50, 1,234.50 or 1.234,50 was expected.</source>
        <translation>Line %1, field %2: "%3" is not an amount; an amount such as -12.50, 1,234.50 or 1.234,50 was expected.</translation>
    </message>
    <message>
        <source>The record that begins on line %1 is longer than 1 MiB.</source>
        <translation>The record that begins on line %1 is longer than 1 MiB.</translation>
    </message>
    <message>
        <source>This file names more than 1,000 accounts (the 1,001st on line %1); Brindlet imports at most 1,000 accounts from one file.</source>
        <translation>This file names more than 1,000 accounts (the 1,001st on line %1); Brindlet imports at most 1,000 accounts from one file.</translation>
    </message>
    <message>
        <source>Line %1, field %2: the date "%3" does not fit the order of the dates before it; the dates of one file give day, month and year in one order.</source>
        <translation>Line %1, field %2: the date "%3" does not fit the order of the dates before it; the dates of one file give day, month and year in one order.</translation>
    </message>
    <message>
        <source>Line %1, field %2: the date "%3" cannot be read in the order %4.</source>
        <translation>Line %1, field %2: the date "%3" cannot be read in the order %4.</translation>
    </message>
    <message>
        <source>The dates of this file can be read in more than one order (%1); choose one.</source>
        <translation>The dates of this file can be read in more than one order (%1); choose one.</translation>
    </message>
    <message>
        <source>This file is empty.</source>
        <translation>This file is empty.</translation>
    </message>
    <message>
        <source>Already in the ledger: an entry of this account, day, amount and payee.</source>
        <translation>Already in the ledger: an entry of this account, day, amount and payee.</translation>
    </message>
    <message>
        <source>Already in the ledger. Entries of this account, day, amount and payee: %1 in the ledger; this is number %2 in the file.</source>
        <translation>Already in the ledger. Entries of this account, day, amount and payee: %1 in the ledger; this is number %2 in the file.</translation>
    </message>
    <message>
        <source>Perhaps already in the ledger: its entry of %1 has the same amount and no payee.</source>
        <translation>Perhaps already in the ledger: its entry of %1 has the same amount and no payee.</translation>
    </message>
    <message>
        <source>Perhaps already in the ledger: its entry of %1 for "%2" has the same amount and a similar payee.</source>
        <translation>Perhaps already in the ledger: its entry of %1 for "%2" has the same amount and a similar payee.</translation>
    </message>
    <message>
        <source>New: the ledger holds no entry of this account, day, amount and payee.</source>
        <translation>New: the ledger holds no entry of this account, day, amount and payee.</translation>
    </message>
    <message>
        <source>New. Entries of this account, day, amount and payee: %1 in the ledger; this is number %2 in the file.</source>
        <translation>New. Entries of this account, day, amount and payee: %1 in the ledger; this is number %2 in the file.</translation>
    </message>
    <message>
        <source>The record that begins on line %1 ends without its closing "^" line: the file is cut short.</source>
        <translation>The record that begins on line %1 ends without its closing "^" line: the file is cut short.</translation>
    </message>
    <message>
        <source>Line %1: QIF data begins with a "!" line such as "!Type:Bank", not "%2".</source>
        <translation>Line %1: QIF data begins with a "!" line such as "!Type:Bank", not "%2".</translation>
    </message>
    <message>
        <source>The record that begins on line %1 has no date (a "D" line).</source>
        <translation>The record that begins on line %1 has no date (a "D" line).</translation>
    </message>
    <message>
        <source>The record that begins on line %1 has no amount (a "T" line).</source>
        <translation>The record that begins on line %1 has no amount (a "T" line).</translation>
    </message>
    <message>
        <source>This file lists more than 10,000 categories (the 10,001st on line %1).</source>
        <translation>This file lists more than 10,000 categories (the 10,001st on line %1).</translation>
    </message>
    <message>
        <source>This file holds binary data (line %1), not QIF or CSV text.</source>
        <translation>This file holds binary data (line %1), not QIF or CSV text.</translation>
    </message>
    <message>
        <source>This file is UTF-16 text; Brindlet reads QIF and CSV files in UTF-8 or Windows-1252.</source>
        <translation>This file is UTF-16 text; Brindlet reads QIF and CSV files in UTF-8 or Windows-1252.</translation>
    </message>
    <message>
        <source>Line %1 is longer than 1 MiB, which no QIF or CSV line is.</source>
        <translation>Line %1 is longer than 1 MiB, which no QIF or CSV line is.</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Cleared</source>
        <translation>Cleared</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>There is no account named “%1”.</source>
        <translation>There is no account named “%1”.</translation>
    </message>
    <message>
        <source>Updating your ledger…</source>
        <translation>Updating your ledger…</translation>
    </message>
    <message>
        <source>This happens once after Brindlet was updated. Closing this window stops it; the file stays as it was.</source>
        <translation>This happens once after Brindlet was updated. Closing this window stops it; the file stays as it was.</translation>
    </message>
    <message>
        <source>The update was stopped; the file is as it was.</source>
        <translation>The update was stopped; the file is as it was.</translation>
    </message>
    <!-- Snapshots of the working file (%1: the engine's or the system's words, a time, an ID or a path). -->
    <message>
        <source>Brindlet could not keep a copy of this file before bringing it up to date (%1), so it left the file as it was.</source>
        <translation>Brindlet could not keep a copy of this file before bringing it up to date (%1), so it left the file as it was.</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Daily</translation>
    </message>
    <message>
        <source>Before an upgrade</source>
        <translation>Before an upgrade</translation>
    </message>
    <message>
        <source>Before an import</source>
        <translation>Before an import</translation>
    </message>
    <message>
        <source>Before a restore</source>
        <translation>Before a restore</translation>
    </message>
    <message>
        <source>Before Delete All Transactions</source>
        <translation>Before Delete All Transactions</translation>
    </message>
    <message>
        <source>Before an account was deleted</source>
        <translation>Before an account was deleted</translation>
    </message>
    <message>
        <source>Made by hand</source>
        <translation>Made by hand</translation>
    </message>
    <message>
        <source>There is no working file to copy (%1).</source>
        <translation>There is no working file to copy (%1).</translation>
    </message>
    <message>
        <source>Brindlet could not read the working file (%1).</source>
        <translation>Brindlet could not read the working file (%1).</translation>
    </message>
    <message>
        <source>The working file is damaged (%1), so a copy of it would be damaged too.</source>
        <translation>The working file is damaged (%1), so a copy of it would be damaged too.</translation>
    </message>
    <message>
        <source>Brindlet could not write the copy (%1).</source>
        <translation>Brindlet could not write the copy (%1).</translation>
    </message>
    <message>
        <source>There is no snapshot %1.</source>
        <translation>There is no snapshot %1.</translation>
    </message>
    <message>
        <source>This snapshot is damaged (%1), so Brindlet left the working file as it was.</source>
        <translation>This snapshot is damaged (%1), so Brindlet left the working file as it was.</translation>
    </message>
    <message>
        <source>Another program has the working file open (%1 is beside it), so Brindlet left the file as it was. Close that program and try again.</source>
        <translation>Another program has the working file open (%1 is beside it), so Brindlet left the file as it was. Close that program and try again.</translation>
    </message>
    <message>
        <source>Restored the snapshot of %1 (%2, %3 entries).</source>
        <translation>Restored the snapshot of %1 (%2, %3 entries).</translation>
    </message>
    <message>
        <source>Restored the snapshot of %1 (%2).</source>
        <translation>Restored the snapshot of %1 (%2).</translation>
    </message>
    <message>
        <source>The ledger as it was is kept as snapshot %1.</source>
        <translation>The ledger as it was is kept as snapshot %1.</translation>
    </message>
    <message>
        <source>The damaged file is kept beside it.</source>
        <translation>The damaged file is kept beside it.</translation>
    </message>
    <message>
        <source>The damaged file is kept beside it as %1.</source>
        <translation>The damaged file is kept beside it as %1.</translation>
    </message>
    <message>
        <source>Snapshot Restored</source>
        <translation>Snapshot Restored</translation>
    </message>
    <message>
        <source>A snapshot from %1 passes its check. To put it in place, keeping the damaged file beside it: %2</source>
        <translation>A snapshot from %1 passes its check. To put it in place, keeping the damaged file beside it: %2</translation>
    </message>
    <message>
        <source>A snapshot from %1 passes its check. Brindlet can put it in place of the damaged file, which it keeps beside it.</source>
        <translation>A snapshot from %1 passes its check. Brindlet can put it in place of the damaged file, which it keeps beside it.</translation>
    </message>
    <message>
        <source>Restore Snapshot</source>
        <translation>Restore Snapshot</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Back to %1</source>
        <translation>Back to %1</translation>
    </message>
    <message>
        <source>Details of %1</source>
        <translation>Details of %1</translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation>In Progress</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>AM/PM</source>
        <translation>AM/PM</translation>
    </message>
    <message>
        <source>cleared</source>
        <translation>cleared</translation>
    </message>
    <message>
        <source>not cleared</source>
        <translation>not cleared</translation>
    </message>
    <message>
        <source>From Account</source>
        <translation>From Account</translation>
    </message>
    <message>
        <source>To Account</source>
        <translation>To Account</translation>
    </message>
    <message>
        <source>Export Progress</source>
        <translation>Export Progress</translation>
    </message>
    <message>
        <source>Last Amount %1</source>
        <translation>Last Amount %1</translation>
    </message>
    <!-- Scheduled entries: their actions, the Due section, upcoming rows, the editor and the Scheduled screen. -->
    <message>
        <source>Scheduled:</source>
        <translation>Scheduled:</translation>
    </message>
    <message>
        <source>Don't Repeat</source>
        <translation>Don't Repeat</translation>
    </message>
    <message>
        <source>Repeat: %1</source>
        <translation>Repeat: %1</translation>
    </message>
    <message>
        <source>last day</source>
        <translation>last day</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Due</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <translation>Upcoming</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entries</translation>
    </message>
    <message>
        <source>Due %1</source>
        <translation>Due %1</translation>
    </message>
    <message>
        <source>Projected at month end</source>
        <translation>Projected at month end</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>Repeat every</source>
        <translation>Repeat every</translation>
    </message>
    <message>
        <source>Last day of the month</source>
        <translation>Last day of the month</translation>
    </message>
    <message>
        <source>Ends after</source>
        <translation>Ends after</translation>
    </message>
    <message>
        <source>never</source>
        <translation>never</translation>
    </message>
    <message>
        <source>times</source>
        <translation>times</translation>
    </message>
    <message>
        <source>Enter automatically</source>
        <translation>Enter automatically</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Next: %1</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Weeks</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Months</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Years</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>Every</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Repeat…</source>
        <translation>Repeat…</translation>
    </message>
    <message>
        <source>Scheduled</source>
        <translation>Scheduled</translation>
    </message>
    <message>
        <source>every day</source>
        <translation>every day</translation>
    </message>
    <message>
        <source>every week</source>
        <translation>every week</translation>
    </message>
    <message>
        <source>every month</source>
        <translation>every month</translation>
    </message>
    <message>
        <source>every year</source>
        <translation>every year</translation>
    </message>
    <message>
        <source>every %1 days</source>
        <translation>every %1 days</translation>
    </message>
    <message>
        <source>every %1 weeks</source>
        <translation>every %1 weeks</translation>
    </message>
    <message>
        <source>every %1 months</source>
        <translation>every %1 months</translation>
    </message>
    <message>
        <source>every %1 years</source>
        <translation>every %1 years</translation>
    </message>
    <message>
        <source>Nothing is scheduled. Tap Repeat… on an entry to repeat it.</source>
        <translation>Nothing is scheduled. Tap Repeat… on an entry to repeat it.</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Ended</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>paused</translation>
    </message>
    <message>
        <source>Skip Next</source>
        <translation>Skip Next</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Delete Schedule</source>
        <translation>Delete Schedule</translation>
    </message>
    <message>
        <source>The entries it made stay in the history.</source>
        <translation>The entries it made stay in the history.</translation>
    </message>
    <message>
        <source>Could Not Enter Scheduled Entries</source>
        <translation>Could Not Enter Scheduled Entries</translation>
    </message>
    <message>
        <source>Could Not Save Schedule</source>
        <translation>Could Not Save Schedule</translation>
    </message>
    <message>
        <source>Could Not Delete Schedule</source>
        <translation>Could Not Delete Schedule</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Enter scheduled entries</source>
        <translation>Enter scheduled entries</translation>
    </message>
    <message>
        <source>Enter 1 scheduled entry</source>
        <translation>Enter 1 scheduled entry</translation>
    </message>
    <message>
        <source>Enter %2 scheduled entries</source>
        <translation>Enter %2 scheduled entries</translation>
    </message>
    <message>
        <source>Enter scheduled entry %1</source>
        <translation>Enter scheduled entry %1</translation>
    </message>
    <!-- The journal: action names, undo and redo, refusals, Recently Deleted. -->
    <message>
        <source>%1 is no longer there.</source>
        <translation>%1 is no longer there.</translation>
    </message>
    <message>
        <source>%1 now stands in its place.</source>
        <translation>%1 now stands in its place.</translation>
    </message>
    <message>
        <source>%1 was changed since.</source>
        <translation>%1 was changed since.</translation>
    </message>
    <message>
        <source>A budget start date it needs</source>
        <translation>A budget start date it needs</translation>
    </message>
    <message>
        <source>A category it needs</source>
        <translation>A category it needs</translation>
    </message>
    <message>
        <source>A row it needs</source>
        <translation>A row it needs</translation>
    </message>
    <message>
        <source>A subcategory it needs</source>
        <translation>A subcategory it needs</translation>
    </message>
    <message>
        <source>An account it needs</source>
        <translation>An account it needs</translation>
    </message>
    <message>
        <source>An entry it needs</source>
        <translation>An entry it needs</translation>
    </message>
    <message>
        <source>Account and its %2 entries</source>
        <translation>Account and its %2 entries</translation>
    </message>
    <message>
        <source>Account and its entry</source>
        <translation>Account and its entry</translation>
    </message>
    <message>
        <source>Add account %1</source>
        <translation>Add account %1</translation>
    </message>
    <message>
        <source>Add category %1</source>
        <translation>Add category %1</translation>
    </message>
    <message>
        <source>Add entry %1</source>
        <translation>Add entry %1</translation>
    </message>
    <message>
        <source>Add subcategory %1 to %2</source>
        <translation>Add subcategory %1 to %2</translation>
    </message>
    <message>
        <source>Another program changed the table %1.</source>
        <translation>Another program changed the table %1.</translation>
    </message>
    <message>
        <source>Category and its %2 subcategories</source>
        <translation>Category and its %2 subcategories</translation>
    </message>
    <message>
        <source>Category and its subcategory</source>
        <translation>Category and its subcategory</translation>
    </message>
    <message>
        <source>Could Not Redo</source>
        <translation>Could Not Redo</translation>
    </message>
    <message>
        <source>Could Not Restore</source>
        <translation>Could Not Restore</translation>
    </message>
    <message>
        <source>Could Not Undo</source>
        <translation>Could Not Undo</translation>
    </message>
    <message>
        <source>Delete account %1</source>
        <translation>Delete account %1</translation>
    </message>
    <message>
        <source>Delete account %1 and its %2 entries</source>
        <translation>Delete account %1 and its %2 entries</translation>
    </message>
    <message>
        <source>Delete account %1 and its entry</source>
        <translation>Delete account %1 and its entry</translation>
    </message>
    <message>
        <source>Delete all %2 entries of %1</source>
        <translation>Delete all %2 entries of %1</translation>
    </message>
    <message>
        <source>Delete all entries of %1</source>
        <translation>Delete all entries of %1</translation>
    </message>
    <message>
        <source>Delete category %1</source>
        <translation>Delete category %1</translation>
    </message>
    <message>
        <source>Delete entry %1</source>
        <translation>Delete entry %1</translation>
    </message>
    <message>
        <source>Delete subcategory %1 of %2</source>
        <translation>Delete subcategory %1 of %2</translation>
    </message>
    <message>
        <source>Delete the entry of %1</source>
        <translation>Delete the entry of %1</translation>
    </message>
    <message>
        <source>Edit account %1</source>
        <translation>Edit account %1</translation>
    </message>
    <message>
        <source>Edit category %1</source>
        <translation>Edit category %1</translation>
    </message>
    <message>
        <source>Edit entry %1</source>
        <translation>Edit entry %1</translation>
    </message>
    <message>
        <source>Edit subcategory %1 of %2</source>
        <translation>Edit subcategory %1 of %2</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Entry, %1</source>
        <translation>Entry, %1</translation>
    </message>
    <message>
        <source>It cannot come back: %1</source>
        <translation>It cannot come back: %1</translation>
    </message>
    <message>
        <source>It would break a link between rows.</source>
        <translation>It would break a link between rows.</translation>
    </message>
    <message>
        <source>Make %1 the default account</source>
        <translation>Make %1 the default account</translation>
    </message>
    <message>
        <source>Mark all entries of %1 cleared</source>
        <translation>Mark all entries of %1 cleared</translation>
    </message>
    <message>
        <source>Mark entry %1 cleared</source>
        <translation>Mark entry %1 cleared</translation>
    </message>
    <message>
        <source>Mark entry %1 pending</source>
        <translation>Mark entry %1 pending</translation>
    </message>
    <message>
        <source>Move the subcategories of %1 to %2</source>
        <translation>Move the subcategories of %1 to %2</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>Nothing to redo</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Nothing to undo</translation>
    </message>
    <message>
        <source>Nothing was deleted in the last 30 days.</source>
        <translation>Nothing was deleted in the last 30 days.</translation>
    </message>
    <message>
        <source>Recently Deleted</source>
        <translation>Recently Deleted</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Redone: %1</translation>
    </message>
    <message>
        <source>Rename account %1 to %2</source>
        <translation>Rename account %1 to %2</translation>
    </message>
    <message>
        <source>Rename category %1 to %2</source>
        <translation>Rename category %1 to %2</translation>
    </message>
    <message>
        <source>Rename subcategory %1 to %2</source>
        <translation>Rename subcategory %1 to %2</translation>
    </message>
    <message>
        <source>Reset the budget of %1 to %2</source>
        <translation>Reset the budget of %1 to %2</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Restore account %1</source>
        <translation>Restore account %1</translation>
    </message>
    <message>
        <source>Restore account %1 and its %2 entries</source>
        <translation>Restore account %1 and its %2 entries</translation>
    </message>
    <message>
        <source>Restore account %1 and its entry</source>
        <translation>Restore account %1 and its entry</translation>
    </message>
    <message>
        <source>Restore category %1</source>
        <translation>Restore category %1</translation>
    </message>
    <message>
        <source>Restore entry %1</source>
        <translation>Restore entry %1</translation>
    </message>
    <message>
        <source>Restore subcategory %1 of %2</source>
        <translation>Restore subcategory %1 of %2</translation>
    </message>
    <message>
        <source>Subcategory of %1</source>
        <translation>Subcategory of %1</translation>
    </message>
    <message>
        <source>The account %1</source>
        <translation>The account %1</translation>
    </message>
    <message>
        <source>The account it belongs to no longer exists.</source>
        <translation>The account it belongs to no longer exists.</translation>
    </message>
    <message>
        <source>The budget start date %1</source>
        <translation>The budget start date %1</translation>
    </message>
    <message>
        <source>The category %1</source>
        <translation>The category %1</translation>
    </message>
    <message>
        <source>The entry %1</source>
        <translation>The entry %1</translation>
    </message>
    <message>
        <source>The file refused one of its rows (%1).</source>
        <translation>The file refused one of its rows (%1).</translation>
    </message>
    <message>
        <source>The subcategory %1 of %2</source>
        <translation>The subcategory %1 of %2</translation>
    </message>
    <message>
        <source>This system's SQLite library was built without %1, so Brindlet cannot keep a journal of changes: nothing can be undone or restored. Everything else works as before.</source>
        <translation>This system's SQLite library was built without %1, so Brindlet cannot keep a journal of changes: nothing can be undone or restored. Everything else works as before.</translation>
    </message>
    <message>
        <source>Transfer %1 to %2</source>
        <translation>Transfer %1 to %2</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Undo Is Not Available</source>
        <translation>Undo Is Not Available</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Undone: %1</translation>
    </message>
    <message>
        <source>“%1” cannot be redone. %2 Nothing was changed.</source>
        <translation>“%1” cannot be redone. %2 Nothing was changed.</translation>
    </message>
    <message>
        <source>“%1” cannot be restored. %2 Nothing was changed.</source>
        <translation>“%1” cannot be restored. %2 Nothing was changed.</translation>
    </message>
    <message>
        <source>“%1” cannot be undone. %2 Nothing was changed.</source>
        <translation>“%1” cannot be undone. %2 Nothing was changed.</translation>
    </message>
    <message>
        <source>Import from %1</source>
        <translation>Import from %1</translation>
    </message>
    <message>
        <source>Import an entry from %1</source>
        <translation>Import an entry from %1</translation>
    </message>
    <message>
        <source>Import %2 entries from %1</source>
        <translation>Import %2 entries from %1</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>The file %1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>The import was cancelled.</source>
        <translation>The import was cancelled.</translation>
    </message>
    <message>
        <source>Could Not Import Entries</source>
        <translation>Could Not Import Entries</translation>
    </message>
    <message>
        <source>Import Data</source>
        <translation>Import Data</translation>
    </message>
    <message>
        <source>Import Progress</source>
        <translation>Import Progress</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Cannot Import This File</source>
        <translation>Cannot Import This File</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>Reading %1…</translation>
    </message>
    <message>
        <source>Importing %1 entries…</source>
        <translation>Importing %1 entries…</translation>
    </message>
    <message>
        <source>Not in the File</source>
        <translation>Not in the File</translation>
    </message>
    <message>
        <source>Choose the Columns</source>
        <translation>Choose the Columns</translation>
    </message>
    <message>
        <source>File %1 under</source>
        <translation>File %1 under</translation>
    </message>
    <message>
        <source>Make It</source>
        <translation>Make It</translation>
    </message>
    <message>
        <source>No Snapshot Kept</source>
        <translation>No Snapshot Kept</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>New Categories</source>
        <translation>New Categories</translation>
    </message>
    <message>
        <source>%1 rows, %2 to import</source>
        <translation>%1 rows, %2 to import</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>%1 (new earn category)</source>
        <translation>%1 (new earn category)</translation>
    </message>
    <message>
        <source>%1 (new spend category)</source>
        <translation>%1 (new spend category)</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Debit</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Spend or Earn</source>
        <translation>Spend or Earn</translation>
    </message>
    <message>
        <source>Payee</source>
        <translation>Payee</translation>
    </message>
    <message>
        <source>Check Number</source>
        <translation>Check Number</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Possible Duplicate</source>
        <translation>Possible Duplicate</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>To %1</source>
        <translation>To %1</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>From %1</translation>
    </message>
    <message>
        <source>No Payee</source>
        <translation>No Payee</translation>
    </message>
    <message>
        <source>QIF and CSV Files (*.qif *.QIF *.csv *.CSV *.txt);;All Files (*)</source>
        <translation>QIF and CSV Files (*.qif *.QIF *.csv *.CSV *.txt);;All Files (*)</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>%1 (new earn subcategory)</source>
        <translation>%1 (new earn subcategory)</translation>
    </message>
    <message>
        <source>%1 (new spend subcategory)</source>
        <translation>%1 (new spend subcategory)</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entries</translation>
    </message>
    <message>
        <source>Which date is %1 in this file?</source>
        <translation>Which date is %1 in this file?</translation>
    </message>
    <message>
        <source>Could Not Read Entries</source>
        <translation>Could Not Read Entries</translation>
    </message>
    <message>
        <source>Could Not Read Accounts</source>
        <translation>Could Not Read Accounts</translation>
    </message>
    <message>
        <source>Could Not Read Categories</source>
        <translation>Could Not Read Categories</translation>
    </message>
    <message>
        <source>Could Not Read Subcategories</source>
        <translation>Could Not Read Subcategories</translation>
    </message>
    <message>
        <source>Could Not Read Balance</source>
        <translation>Could Not Read Balance</translation>
    </message>
    <message>
        <source>Could Not Read Budget</source>
        <translation>Could Not Read Budget</translation>
    </message>
    <message>
        <source>Could Not Read Budget Totals</source>
        <translation>Could Not Read Budget Totals</translation>
    </message>
    <message>
        <source>The amounts are too large to add up (%1).</source>
        <translation>The amounts are too large to add up (%1).</translation>
    </message>
    <message>
        <source>the disk is full (%1)</source>
        <translation>the disk is full (%1)</translation>
    </message>
    <message>
        <source>no file was named</source>
        <translation>no file was named</translation>
    </message>
    <message>
        <source>it is one of Brindlet’s own files.</source>
        <translation>it is one of Brindlet’s own files.</translation>
    </message>
    <message>
        <source>it is not an ordinary file.</source>
        <translation>it is not an ordinary file.</translation>
    </message>
    <message>
        <source>The documents service sent more than an export takes, so the export stopped.</source>
        <translation>The documents service sent more than an export takes, so the export stopped.</translation>
    </message>
    <message>
        <source>The documents service took too long to answer, so the export stopped.</source>
        <translation>The documents service took too long to answer, so the export stopped.</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>Filters (%1)</source>
        <translation>Filters (%1)</translation>
    </message>
    <message>
        <source>Found: %1  Total: %2</source>
        <translation>Found: %1  Total: %2</translation>
    </message>
    <message>
        <source>Find Filters</source>
        <translation>Find Filters</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Any</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>This Account</source>
        <translation>This Account</translation>
    </message>
    <message>
        <source>Clear Filters</source>
        <translation>Clear Filters</translation>
    </message>
    <message>
        <source>Dates</source>
        <translation>Dates</translation>
    </message>
    <message>
        <source>Too large</source>
        <translation>Too large</translation>
    </message>
    <message>
        <source>carried %1</source>
        <translation>carried %1</translation>
    </message>
    <message>
        <source>Rollover:</source>
        <translation>Rollover:</translation>
    </message>
    <message>
        <source>Start fresh</source>
        <translation>Start fresh</translation>
    </message>
    <message>
        <source>Carry over what is left</source>
        <translation>Carry over what is left</translation>
    </message>
    <message>
        <source>Carry over what is left and what is overspent</source>
        <translation>Carry over what is left and what is overspent</translation>
    </message>
    <message>
        <source>Rollover</source>
        <translation>Rollover</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Reports</translation>
    </message>
    <message>
        <source>Budget History</source>
        <translation>Budget History</translation>
    </message>
    <message>
        <source>Spending by Category</source>
        <translation>Spending by Category</translation>
    </message>
    <message>
        <source>Spend and Earn by Month</source>
        <translation>Spend and Earn by Month</translation>
    </message>
    <message>
        <source>Balances over Time</source>
        <translation>Balances over Time</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>%1: %2 (%3 %)</source>
        <translation>%1: %2 (%3 %)</translation>
    </message>
    <message>
        <source>Spent</source>
        <translation>Spent</translation>
    </message>
    <message>
        <source>Earned</source>
        <translation>Earned</translation>
    </message>
    <message>
        <source>Earned in %1</source>
        <translation>Earned in %1</translation>
    </message>
    <message>
        <source>Spent in %1</source>
        <translation>Spent in %1</translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation>Save Chart</translation>
    </message>
    <message>
        <source>PNG Image</source>
        <translation>PNG Image</translation>
    </message>
    <message>
        <source>SVG Image</source>
        <translation>SVG Image</translation>
    </message>
    <message>
        <source>PNG Images (*.png)</source>
        <translation>PNG Images (*.png)</translation>
    </message>
    <message>
        <source>SVG Images (*.svg)</source>
        <translation>SVG Images (*.svg)</translation>
    </message>
    <message>
        <source>Left %1</source>
        <translation>Left %1</translation>
    </message>
    <message>
        <source>Budget %1 · Carry %2 · Spent %3</source>
        <translation>Budget %1 · Carry %2 · Spent %3</translation>
    </message>
    <message>
        <source>No past budget periods yet.</source>
        <translation>No past budget periods yet.</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Nothing spent in this budget period.</source>
        <translation>Nothing spent in this budget period.</translation>
    </message>
    <message>
        <source>Could Not Move Entries</source>
        <translation>Could Not Move Entries</translation>
    </message>
    <message>
        <source>There is no category of this name yet.</source>
        <translation>There is no category of this name yet.</translation>
    </message>
    <message>
        <source>There is no subcategory of this name in this category yet.</source>
        <translation>There is no subcategory of this name in this category yet.</translation>
    </message>
    <message>
        <source>No spend categories yet. Tap + to add one.</source>
        <translation>No spend categories yet. Tap + to add one.</translation>
    </message>
    <message>
        <source>No earn categories yet. Tap + to add one.</source>
        <translation>No earn categories yet. Tap + to add one.</translation>
    </message>
    <message>
        <source>Copy Categories From…</source>
        <translation>Copy Categories From…</translation>
    </message>
    <message>
        <source>Copy Categories From</source>
        <translation>Copy Categories From</translation>
    </message>
    <message>
        <source>Could Not Copy Categories</source>
        <translation>Could Not Copy Categories</translation>
    </message>
    <message>
        <source>Copy the categories of %1</source>
        <translation>Copy the categories of %1</translation>
    </message>
    <message>
        <source>Statement…</source>
        <translation>Statement…</translation>
    </message>
    <message>
        <source>Against a Statement…</source>
        <translation>Against a Statement…</translation>
    </message>
    <message>
        <source>Statement</source>
        <translation>Statement</translation>
    </message>
    <message>
        <source>Starting Balance</source>
        <translation>Starting Balance</translation>
    </message>
    <message>
        <source>Ending Balance</source>
        <translation>Ending Balance</translation>
    </message>
    <message>
        <source>Statement Date</source>
        <translation>Statement Date</translation>
    </message>
    <message>
        <source>Begin</source>
        <translation>Begin</translation>
    </message>
    <message>
        <source>%1, the ending balance of the statement of %2</source>
        <translation>%1, the ending balance of the statement of %2</translation>
    </message>
    <message>
        <source>%1: no earlier statement</source>
        <translation>%1: no earlier statement</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Finish with Adjustment</source>
        <translation>Finish with Adjustment</translation>
    </message>
    <message>
        <source>Finish with an Adjustment</source>
        <translation>Finish with an Adjustment</translation>
    </message>
    <message>
        <source>The cleared entries differ from the statement by %1. An entry of %1 is added to %2, cleared, and the statement is finished.</source>
        <translation>The cleared entries differ from the statement by %1. An entry of %1 is added to %2, cleared, and the statement is finished.</translation>
    </message>
    <message>
        <source>Finish statement of %1</source>
        <translation>Finish statement of %1</translation>
    </message>
    <message>
        <source>Finish statement of %1 with an adjustment of %2</source>
        <translation>Finish statement of %1 with an adjustment of %2</translation>
    </message>
    <message>
        <source>Reconciled Entry</source>
        <translation>Reconciled Entry</translation>
    </message>
    <message>
        <source>This entry is reconciled with the statement of %1. Deleting it changes the balance that statement agreed on.</source>
        <translation>This entry is reconciled with the statement of %1. Deleting it changes the balance that statement agreed on.</translation>
    </message>
    <message>
        <source>This entry is reconciled with the statement of %1. Editing it may change the balance that statement agreed on.</source>
        <translation>This entry is reconciled with the statement of %1. Editing it may change the balance that statement agreed on.</translation>
    </message>
    <message>
        <source>reconciled</source>
        <translation>reconciled</translation>
    </message>
    <message>
        <source>Brindlet could not keep a snapshot of the file first (%1). Undo can still take this back.</source>
        <translation>Brindlet could not keep a snapshot of the file first (%1). Undo can still take this back.</translation>
    </message>
    <message>
        <source>Could Not Add Statement</source>
        <translation>Could Not Add Statement</translation>
    </message>
    <message>
        <source>Could Not Finish Statement</source>
        <translation>Could Not Finish Statement</translation>
    </message>
</context>
</TS>
