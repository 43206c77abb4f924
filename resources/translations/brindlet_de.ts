<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- German texts: the keys of the screens, then the settings program's own texts. -->
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Brindlet</name>
    <message>
        <source>Changed on Another Device</source>
        <translation>Anderswo geändert</translation>
    </message>
    <message>
        <source>%1 values were changed here and on another device. Each entry keeps the value that reached the server last; the other values are kept in the file.</source>
        <translation>%1 Werte wurden hier und auf einem anderen Gerät geändert. Jeder Eintrag behält den Wert, der den Server zuletzt erreichte; die anderen Werte bleiben in der Datei erhalten.</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keiner)</translation>
    </message>
    <message>
        <source>%1: kept %2, the other was %3</source>
        <translation>%1: behalten %2, der andere war %3</translation>
    </message>
    <message>
        <source>Deleted on one device, edited on another: kept.</source>
        <translation>Gelöscht und anderswo geändert: behalten.</translation>
    </message>
    <message>
        <source>A change from another device broke a rule and was left out.</source>
        <translation>Eine Änderung von einem anderen Gerät verletzte eine Regel und wurde ausgelassen.</translation>
    </message>
    <message>
        <source>Nothing waits to be looked at.</source>
        <translation>Nichts wartet auf Durchsicht.</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Use the Other Value</source>
        <translation>Den anderen Wert nehmen</translation>
    </message>
    <message>
        <source>Brindlet</source>
        <translation>Brindlet</translation>
    </message>
    <message>
        <source>EarnTitle</source>
        <translation>Einnahme</translation>
    </message>
    <message>
        <source>SpendTitle</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Spend</source>
        <translation>Ausgaben</translation>
    </message>
    <message>
        <source>Earn</source>
        <translation>Einnahmen</translation>
    </message>
    <message>
        <source>Switch Account</source>
        <translation>Konto wechseln</translation>
    </message>
    <message>
        <source>PIN</source>
        <translation>PIN</translation>
    </message>
    <message>
        <source>Category / Budget</source>
        <translation>Kategorie / Budget</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Subcategory</source>
        <translation>Unterkategorie</translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation>Konten</translation>
    </message>
    <!-- The export options screen and its alerts. -->
    <message>
        <source>Export Options</source>
        <translation>Exportoptionen</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Date Range</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>From Date</source>
        <translation>Startdatum</translation>
    </message>
    <message>
        <source>To Date</source>
        <translation>Enddatum</translation>
    </message>
    <message>
        <source>Transactions</source>
        <translation>Buchungen</translation>
    </message>
    <message>
        <source>Budget Totals</source>
        <translation>Budgetsummen</translation>
    </message>
    <message>
        <source>Current Account</source>
        <translation>Aktuelles Konto</translation>
    </message>
    <message>
        <source>All Accounts</source>
        <translation>Alle Konten</translation>
    </message>
    <message>
        <source>Choose Export Format</source>
        <translation>Exportformat wählen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Email (CSV)</source>
        <translation>E-Mail (CSV)</translation>
    </message>
    <message>
        <source>Email (QIF)</source>
        <translation>E-Mail (QIF)</translation>
    </message>
    <message>
        <source>Google Spreadsheets</source>
        <translation>Google-Tabellen</translation>
    </message>
    <message>
        <source>Save CSV File…</source>
        <translation>CSV-Datei speichern …</translation>
    </message>
    <message>
        <source>Save QIF File…</source>
        <translation>QIF-Datei speichern …</translation>
    </message>
    <message>
        <source>Save Export</source>
        <translation>Export speichern</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>QIF Files (*.qif)</source>
        <translation>QIF-Dateien (*.qif)</translation>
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
        <translation>Fehler beim Export</translation>
    </message>
    <message>
        <source>QIF files hold transactions only.</source>
        <translation>QIF-Dateien enthalten nur Buchungen.</translation>
    </message>
    <message>
        <source>The file “%1” could not be saved: %2</source>
        <translation>Die Datei „%1“ ließ sich nicht speichern: %2</translation>
    </message>
    <message>
        <source>The data has been saved to the file “%1”.</source>
        <translation>Die Daten wurden in der Datei „%1“ gespeichert.</translation>
    </message>
    <message>
        <source>Check User ID and Password in Device Settings.  Also make sure you have access to Google Documents and have a Network Connection.</source>
        <translation>Prüfen Sie Benutzer-ID und Passwort in den Einstellungen. Stellen Sie außerdem sicher, dass Sie Zugriff auf Google Docs und eine Netzwerkverbindung haben.</translation>
    </message>
    <message>
        <source>No data to export</source>
        <translation>Keine Daten zum Exportieren</translation>
    </message>
    <message>
        <source>A new spreadsheet has been created in Google Documents</source>
        <translation>In Google Docs wurde eine neue Tabelle angelegt</translation>
    </message>
    <message>
        <source>No mail program could be opened for this export. Use “Save CSV File…” to save the data to a file instead.</source>
        <translation>Für diesen Export ließ sich kein Mailprogramm öffnen. Speichern Sie die Daten stattdessen mit „CSV-Datei speichern …“ in einer Datei.</translation>
    </message>
    <message>
        <source>No mail program could be opened for this export. Use “Save QIF File…” to save the data to a file instead.</source>
        <translation>Für diesen Export ließ sich kein Mailprogramm öffnen. Speichern Sie die Daten stattdessen mit „QIF-Datei speichern …“ in einer Datei.</translation>
    </message>
    <message>
        <source>This export is too long for a mail link. Choose a shorter date range, or use “Save CSV File…” to save the data to a file.</source>
        <translation>Dieser Export ist für einen Mail-Link zu lang. Wählen Sie einen kürzeren Zeitraum, oder speichern Sie die Daten mit „CSV-Datei speichern …“ in einer Datei.</translation>
    </message>
    <message>
        <source>This export is too long for a mail link. Choose a shorter date range, or use “Save QIF File…” to save the data to a file.</source>
        <translation>Dieser Export ist für einen Mail-Link zu lang. Wählen Sie einen kürzeren Zeitraum, oder speichern Sie die Daten mit „QIF-Datei speichern …“ in einer Datei.</translation>
    </message>
    <!-- The accounts, the account editor, the transfer screen and the account switcher. -->
    <message>
        <source>Account Name</source>
        <translation>Kontoname</translation>
    </message>
    <message>
        <source>Enter Account Name</source>
        <translation>Kontoname eingeben</translation>
    </message>
    <message>
        <source>Enter New Account</source>
        <translation>Name des neuen Kontos</translation>
    </message>
    <message>
        <source>Invalid Entry</source>
        <translation>Ungültige Eingabe</translation>
    </message>
    <message>
        <source>Delete All Transactions</source>
        <translation>Alle Buchungen löschen</translation>
    </message>
    <message>
        <source>This will delete all transactions in this account.  Are you sure?</source>
        <translation>Damit werden alle Buchungen dieses Kontos gelöscht. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Last Account</source>
        <translation>Letztes Konto</translation>
    </message>
    <message>
        <source>You must have at least one account</source>
        <translation>Sie brauchen mindestens ein Konto.</translation>
    </message>
    <message>
        <source>Delete Account</source>
        <translation>Konto löschen</translation>
    </message>
    <message>
        <source>This will delete all transactions attached to this account.  Are you sure?</source>
        <translation>Damit werden das Konto und alle seine Buchungen gelöscht. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Transfer</source>
        <translation>Umbuchung</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>FROM:</source>
        <translation>VON:</translation>
    </message>
    <message>
        <source>TO:</source>
        <translation>NACH:</translation>
    </message>
    <message>
        <source>Select Account</source>
        <translation>Konto wählen</translation>
    </message>
    <message>
        <source>Transfer Amount</source>
        <translation>Umbuchungsbetrag</translation>
    </message>
    <message>
        <source>Create Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Summe:</translation>
    </message>
    <message>
        <source>Budget Start Date:</source>
        <translation>Budgetbeginn:</translation>
    </message>
    <message>
        <source>Total Budget:</source>
        <translation>Gesamtbudget:</translation>
    </message>
    <message>
        <source>Budget Spent:</source>
        <translation>Ausgegeben:</translation>
    </message>
    <message>
        <source>Left Over:</source>
        <translation>Übrig:</translation>
    </message>
    <message>
        <source>Payee/From</source>
        <translation>Empfänger/Von</translation>
    </message>
    <message>
        <source>Check #</source>
        <translation>Scheck-Nr.</translation>
    </message>
    <message>
        <source>Spend Amount</source>
        <translation>Ausgabebetrag</translation>
    </message>
    <message>
        <source>Earn Amount</source>
        <translation>Einnahmebetrag</translation>
    </message>
    <message>
        <source>Enter Spend Category</source>
        <translation>Ausgabenkategorie eingeben</translation>
    </message>
    <message>
        <source>Enter Income Category</source>
        <translation>Einnahmenkategorie eingeben</translation>
    </message>
    <message>
        <source>Enter Spend Subcategory</source>
        <translation>Ausgaben-Unterkategorie</translation>
    </message>
    <message>
        <source>Enter Income Subcategory</source>
        <translation>Einnahmen-Unterkategorie</translation>
    </message>
    <message>
        <source>Budget Amount</source>
        <translation>Budgetbetrag</translation>
    </message>
    <message>
        <source>Missing Entry</source>
        <translation>Fehlende Eingabe</translation>
    </message>
    <message>
        <source>Budget:</source>
        <translation>Budget:</translation>
    </message>
    <message>
        <source>Subcategories:</source>
        <translation>Unterkategorien:</translation>
    </message>
    <!-- The home screen, its menu, the reconcile mode and the options sheet. -->
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>%1 Account</source>
        <translation>Konto: %1</translation>
    </message>
    <message>
        <source>Manage Accounts</source>
        <translation>Konten verwalten</translation>
    </message>
    <message>
        <source>Reset Budget</source>
        <translation>Neues Budget</translation>
    </message>
    <message>
        <source>Budget Start Date</source>
        <translation>Budgetbeginn</translation>
    </message>
    <message>
        <source>Reset Date</source>
        <translation>Budgetbeginn</translation>
    </message>
    <message>
        <source>Set PIN</source>
        <translation>PIN festlegen</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>Undefiniert</translation>
    </message>
    <message>
        <source>Transaction Options</source>
        <translation>Buchungsoptionen</translation>
    </message>
    <message>
        <source>Reconcile Mode</source>
        <translation>Abgleichmodus</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle abgleichen</translation>
    </message>
    <message>
        <source>Cleared: </source>
        <translation>Abgeglichen: </translation>
    </message>
    <message>
        <source>Mark All as Cleared</source>
        <translation>Alle als abgeglichen markieren</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Sind Sie sicher?</translation>
    </message>
    <message>
        <source>All Transactions are Cleared.  (Toggle 'Auto Clear', in the device settings if needed)</source>
        <translation>Alle Buchungen sind abgeglichen. (Bei Bedarf „Automatisch abgleichen“ in den Einstellungen umschalten.)</translation>
    </message>
    <!-- The transaction detail, the field editor and the PIN screen. -->
    <message>
        <source>Transaction Detail</source>
        <translation>Buchungsdetails</translation>
    </message>
    <message>
        <source>Amount of Entry</source>
        <translation>Betrag der Buchung</translation>
    </message>
    <message>
        <source>Invalid Amount</source>
        <translation>Ungültiger Betrag</translation>
    </message>
    <message>
        <source>Enter PIN</source>
        <translation>PIN eingeben</translation>
    </message>
    <message>
        <source>Re-enter PIN</source>
        <translation>PIN wiederholen</translation>
    </message>
    <message>
        <source>Missing PIN</source>
        <translation>PIN fehlt</translation>
    </message>
    <message>
        <source>PIN's don't match</source>
        <translation>Die PINs stimmen nicht überein</translation>
    </message>
    <!-- The toolkit's own texts: bar buttons, the delete button, the switch, the date wheel. The two patterns are the date wheel's days (Qt date format: weekday, month, day, year). -->
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>EIN</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>ddd MMM d</source>
        <translation>ddd, d. MMM</translation>
    </message>
    <message>
        <source>ddd MMM d yyyy</source>
        <translation>ddd, d. MMM yyyy</translation>
    </message>
    <!-- The titles of the alerts of a failed write, and the fixed words of their messages (%1: the rest of the message). -->
    <message>
        <source>Could Not Add Account</source>
        <translation>Konto konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Could Not Add Category</source>
        <translation>Kategorie konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Could Not Add Entry</source>
        <translation>Buchung konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Could Not Add Subcategory</source>
        <translation>Unterkategorie konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Could Not Save Account</source>
        <translation>Konto konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Could Not Save Category</source>
        <translation>Kategorie konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Could Not Save Entry</source>
        <translation>Buchung konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Could Not Save Subcategory</source>
        <translation>Unterkategorie konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Could Not Save Transfer</source>
        <translation>Umbuchung konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Could Not Save PIN</source>
        <translation>PIN konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Could Not Delete Account</source>
        <translation>Konto konnte nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Could Not Delete Category</source>
        <translation>Kategorie konnte nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Could Not Delete Entry</source>
        <translation>Buchung konnte nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Could Not Delete Entries</source>
        <translation>Buchungen konnten nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Could Not Delete Subcategory</source>
        <translation>Unterkategorie konnte nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Could Not Change Default Account</source>
        <translation>Standardkonto konnte nicht geändert werden</translation>
    </message>
    <message>
        <source>Could Not Clear Entries</source>
        <translation>Buchungen konnten nicht abgeglichen werden</translation>
    </message>
    <message>
        <source>Could Not Move Subcategories</source>
        <translation>Unterkategorien konnten nicht verschoben werden</translation>
    </message>
    <message>
        <source>Could Not Remove PIN</source>
        <translation>PIN konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>Could Not Reset Budget</source>
        <translation>Neues Budget konnte nicht begonnen werden</translation>
    </message>
    <message>
        <source>%1 The change was not saved; it is shown as the file holds it.</source>
        <translation>%1 Die Änderung wurde nicht gespeichert; angezeigt wird, was die Datei enthält.</translation>
    </message>
    <message>
        <source>It could not be read from the data file: %1.</source>
        <translation>Der Datensatz ließ sich nicht aus der Datendatei lesen: %1.</translation>
    </message>
    <message>
        <source>It is no longer in the data file.</source>
        <translation>Der Datensatz ist nicht mehr in der Datendatei.</translation>
    </message>
    <message>
        <source>the data file is not open</source>
        <translation>die Datendatei ist nicht geöffnet</translation>
    </message>
    <message>
        <source>the change was already ended</source>
        <translation>die Änderung war bereits beendet</translation>
    </message>
    <message>
        <source>no secure random numbers are available</source>
        <translation>es stehen keine sicheren Zufallszahlen zur Verfügung</translation>
    </message>
    <message>
        <source>handleOpenURL:</source>
        <translation>Adresse öffnen</translation>
    </message>
    <message>
        <source>The application received a request to open this URL: %1. Be careful when servicing handleOpenURL requests!</source>
        <translation>Das Programm hat eine Anfrage erhalten, diese Adresse zu öffnen: %1. Gehen Sie mit solchen Anfragen vorsichtig um!</translation>
    </message>
    <!-- Why Brindlet cannot start or has to stop (%1, %2: a path, a name, or the system's or the engine's message). -->
    <message>
        <source>Brindlet cannot start</source>
        <translation>Brindlet kann nicht starten</translation>
    </message>
    <message>
        <source>Brindlet has to stop</source>
        <translation>Brindlet muss beendet werden</translation>
    </message>
    <message>
        <source>This file is not a Brindlet database (%1).</source>
        <translation>Diese Datei ist keine Brindlet-Datenbank (%1).</translation>
    </message>
    <message>
        <source>Another program holds this file locked (%1). Close it and start Brindlet again.</source>
        <translation>Ein anderes Programm hält diese Datei gesperrt (%1). Schließen Sie es und starten Sie Brindlet erneut.</translation>
    </message>
    <message>
        <source>This file is read-only, so Brindlet could not save changes to it (%1).</source>
        <translation>Diese Datei ist schreibgeschützt, daher könnte Brindlet keine Änderungen darin speichern (%1).</translation>
    </message>
    <message>
        <source>This file is read-only, so Brindlet could not save changes to it.</source>
        <translation>Diese Datei ist schreibgeschützt, daher könnte Brindlet keine Änderungen darin speichern.</translation>
    </message>
    <message>
        <source>The disk reported an error on this file (%1).</source>
        <translation>Der Datenträger meldet einen Fehler bei dieser Datei (%1).</translation>
    </message>
    <message>
        <source>Brindlet cannot write to this file (%1).</source>
        <translation>Brindlet kann nicht in diese Datei schreiben (%1).</translation>
    </message>
    <message>
        <source>Brindlet cannot read this file (%1).</source>
        <translation>Brindlet kann diese Datei nicht lesen (%1).</translation>
    </message>
    <message>
        <source>This file belongs to another user (%1), and Brindlet may not read it.</source>
        <translation>Diese Datei gehört einem anderen Benutzer (%1), und Brindlet darf sie nicht lesen.</translation>
    </message>
    <message>
        <source>Brindlet may not read this file (%1).</source>
        <translation>Brindlet darf diese Datei nicht lesen (%1).</translation>
    </message>
    <message>
        <source>This file holds SQL text, such as a dump, not a database. The sqlite3 program can turn the text back into a database file.</source>
        <translation>Diese Datei enthält SQL-Text, etwa einen Dump, keine Datenbank. Das Programm sqlite3 kann aus dem Text wieder eine Datenbankdatei machen.</translation>
    </message>
    <message>
        <source>This file holds text, not a Brindlet database.</source>
        <translation>Diese Datei enthält Text, keine Brindlet-Datenbank.</translation>
    </message>
    <message>
        <source>This file is not a Brindlet database: it does not begin as an SQLite database file does.</source>
        <translation>Diese Datei ist keine Brindlet-Datenbank: Sie beginnt nicht so wie eine SQLite-Datenbankdatei.</translation>
    </message>
    <message>
        <source>This file is cut short: its header promises %1 bytes, but it holds only %2.</source>
        <translation>Diese Datei ist abgeschnitten: Ihr Kopf verspricht %1 Bytes, sie enthält aber nur %2.</translation>
    </message>
    <message>
        <source>The table %1 is missing, and Brindlet cannot add it.</source>
        <translation>Die Tabelle %1 fehlt, und Brindlet kann sie nicht anlegen.</translation>
    </message>
    <message>
        <source>%1 is a %2 here, not a table, so Brindlet cannot use it.</source>
        <translation>%1 ist hier keine Tabelle, sondern vom Typ %2, daher kann Brindlet es nicht verwenden.</translation>
    </message>
    <message>
        <source>The table %1 has a column %2 that every row must fill, which Brindlet does not do: every new entry would be refused.</source>
        <translation>Die Tabelle %1 hat eine Spalte %2, die jede Zeile füllen muss. Das tut Brindlet nicht: Jede neue Buchung würde abgewiesen.</translation>
    </message>
    <message>
        <source>The table %1 has no column %2, and Brindlet cannot add it.</source>
        <translation>Der Tabelle %1 fehlt die Spalte %2, und Brindlet kann sie nicht hinzufügen.</translation>
    </message>
    <message>
        <source>Brindlet cannot make the folder for its data (%1).</source>
        <translation>Brindlet kann den Ordner für seine Daten nicht anlegen (%1).</translation>
    </message>
    <message>
        <source>Brindlet could not read its starting file %1 (%2).</source>
        <translation>Brindlet konnte seine Startdatei %1 nicht lesen (%2).</translation>
    </message>
    <message>
        <source>Brindlet could not put its starting file in place (%1).</source>
        <translation>Brindlet konnte seine Startdatei nicht anlegen (%1).</translation>
    </message>
    <message>
        <source>Brindlet cannot find this file (%1).</source>
        <translation>Brindlet findet diese Datei nicht (%1).</translation>
    </message>
    <message>
        <source>This is a folder, not a Brindlet database.</source>
        <translation>Dies ist ein Ordner, keine Brindlet-Datenbank.</translation>
    </message>
    <message>
        <source>This is not an ordinary file, so Brindlet cannot use it.</source>
        <translation>Dies ist keine gewöhnliche Datei, daher kann Brindlet sie nicht verwenden.</translation>
    </message>
    <message>
        <source>Brindlet may not write in the folder of this file (%1), so it could not save changes.</source>
        <translation>Brindlet darf im Ordner dieser Datei nicht schreiben (%1), daher könnte es keine Änderungen speichern.</translation>
    </message>
    <message>
        <source>Brindlet cannot open this file (%1).</source>
        <translation>Brindlet kann diese Datei nicht öffnen (%1).</translation>
    </message>
    <message>
        <source>Brindlet could not bring this file up to date (%1).</source>
        <translation>Brindlet konnte diese Datei nicht auf den neuesten Stand bringen (%1).</translation>
    </message>
    <message>
        <source>This file is damaged (%1). Keep a copy of it: the sqlite3 program's .recover command can often rescue its rows.</source>
        <translation>Diese Datei ist beschädigt (%1). Bewahren Sie eine Kopie auf: Der Befehl .recover des Programms sqlite3 kann ihre Zeilen oft retten.</translation>
    </message>
    <message>
        <source>Brindlet may not write in the folder for its data (%1), so it could not save changes.</source>
        <translation>Brindlet darf im Ordner für seine Daten nicht schreiben (%1), daher könnte es keine Änderungen speichern.</translation>
    </message>
    <message>
        <source>Brindlet is already running with this data folder. Use the window that is open, or quit it first.</source>
        <translation>Brindlet läuft bereits mit diesem Datenordner. Verwenden Sie das offene Fenster, oder beenden Sie es zuerst.</translation>
    </message>
    <message>
        <source>Brindlet could not lock the folder for its data, so it cannot tell whether another Brindlet is using it.</source>
        <translation>Brindlet konnte den Ordner für seine Daten nicht sperren und kann daher nicht erkennen, ob ein anderes Brindlet ihn verwendet.</translation>
    </message>
    <message>
        <source>The column mapping "%1" is not FIELD=COLUMN, as in date=Buchungstag or amount=4.</source>
        <translation>Die Spaltenzuordnung „%1“ hat nicht die Form FELD=SPALTE, wie date=Buchungstag oder amount=4.</translation>
    </message>
    <message>
        <source>The column mapping names "%1", which is none of the fields date, amount, debit, credit, spend-earn, payee, memo, category, subcategory, check and account.</source>
        <translation>Die Spaltenzuordnung nennt „%1“, das keines der Felder date, amount, debit, credit, spend-earn, payee, memo, category, subcategory, check und account ist.</translation>
    </message>
    <message>
        <source>The column mapping gives the field "%1" no column.</source>
        <translation>Die Spaltenzuordnung gibt dem Feld „%1“ keine Spalte.</translation>
    </message>
    <message>
        <source>The column mapping gives the field "%1" twice.</source>
        <translation>Die Spaltenzuordnung nennt das Feld „%1“ zweimal.</translation>
    </message>
    <message>
        <source>The column mapping names column %1, but the lines have columns 1 to %2.</source>
        <translation>Die Spaltenzuordnung nennt Spalte %1, die Zeilen haben aber die Spalten 1 bis %2.</translation>
    </message>
    <message>
        <source>The column mapping names the column "%1", which the header does not have.</source>
        <translation>Die Spaltenzuordnung nennt die Spalte „%1“, die es in der Kopfzeile nicht gibt.</translation>
    </message>
    <message>
        <source>The column mapping has no column for the date.</source>
        <translation>Die Spaltenzuordnung hat keine Spalte für das Datum.</translation>
    </message>
    <message>
        <source>The column mapping has no column for the amount, nor for debit and credit.</source>
        <translation>Die Spaltenzuordnung hat keine Spalte für den Betrag und auch keine für Soll und Haben.</translation>
    </message>
    <message>
        <source>The column mapping has an amount column and debit or credit columns as well; choose one of the two ways.</source>
        <translation>Die Spaltenzuordnung hat eine Betragsspalte und dazu Soll- oder Habenspalten; wählen Sie eines von beiden.</translation>
    </message>
    <message>
        <source>The column mapping has a spend-earn column but no amount column.</source>
        <translation>Die Spaltenzuordnung hat eine Spalte für Ausgabe und Einnahme, aber keine Betragsspalte.</translation>
    </message>
    <message>
        <source>The quoted field that begins on line %1 is never closed: the file is cut short.</source>
        <translation>Das Feld in Anführungszeichen, das in Zeile %1 beginnt, wird nie geschlossen: Die Datei ist abgeschnitten.</translation>
    </message>
    <message>
        <source>Line %1 has %2 columns; the column mapping reads column %3 (%4).</source>
        <translation>Zeile %1 hat %2 Spalten; die Spaltenzuordnung liest Spalte %3 (%4).</translation>
    </message>
    <message>
        <source>This file is neither QIF nor CSV: its first line reads "%1".</source>
        <translation>Diese Datei ist weder QIF noch CSV: Ihre erste Zeile lautet „%1“.</translation>
    </message>
    <message>
        <source>This file is an export of budget totals; it holds no entries to import.</source>
        <translation>Diese Datei ist ein Export von Budgetsummen; sie enthält keine Buchungen zum Importieren.</translation>
    </message>
    <message>
        <source>Line %1, field %2: "%3" is not a date and time like "%4".</source>
        <translation>Zeile %1, Feld %2: „%3“ ist kein Datum mit Uhrzeit wie „%4“.</translation>
    </message>
    <message>
        <source>Line %1, field %2: "%3" is neither spend nor earn; 0 or 1, S or H, D or C, Debit or Credit was expected.</source>
        <translation>Zeile %1, Feld %2: „%3“ ist weder Ausgabe noch Einnahme; erwartet war 0 oder 1, S oder H, D oder C, Debit oder Credit.</translation>
    </message>
    <message>
        <source>Line %1: neither the debit nor the credit column holds an amount.</source>
        <translation>Zeile %1: Weder die Soll- noch die Habenspalte enthält einen Betrag.</translation>
    </message>
    <message>
        <source>The date order "%1" is none of DMY, MDY and YMD.</source>
        <translation>Die Datumsreihenfolge „%1“ ist keine von DMY, MDY und YMD.</translation>
    </message>
    <message>
        <source>Line %1, field %2: "%3" is not a date; a date such as 1/31/2024, 31.01.24, 1/31'24 or 2024-01-31 was expected.</source>
        <translation>Zeile %1, Feld %2: „%3“ ist kein Datum; erwartet war ein Datum wie 1/31/2024, 31.01.24, 1/31'24 oder 2024-01-31.</translation>
    </message>
    <message>
        <source>Line %1, field %2: "%3" is not an amount; an amount such as -12.50, 1,234.50 or 1.234,50 was expected.</source>
        <translation>Zeile %1, Feld %2: „%3“ ist kein Betrag; erwartet war ein Betrag wie -12.50, 1,234.50 oder 1.234,50.</translation>
    </message>
    <message>
        <source>The record that begins on line %1 is longer than 1 MiB.</source>
        <translation>Der Eintrag, der in Zeile %1 beginnt, ist länger als 1 MiB.</translation>
    </message>
    <message>
        <source>This file names more than 1,000 accounts (the 1,001st on line %1); Brindlet imports at most 1,000 accounts from one file.</source>
        <translation>Diese Datei nennt mehr als 1.000 Konten (das 1.001. in Zeile %1); Brindlet importiert aus einer Datei höchstens 1.000 Konten.</translation>
    </message>
    <message>
        <source>Line %1, field %2: the date "%3" does not fit the order of the dates before it; the dates of one file give day, month and year in one order.</source>
        <translation>Zeile %1, Feld %2: Das Datum „%3“ passt nicht zur Reihenfolge der Daten davor; die Daten einer Datei nennen Tag, Monat und Jahr in einer Reihenfolge.</translation>
    </message>
    <message>
        <source>Line %1, field %2: the date "%3" cannot be read in the order %4.</source>
        <translation>Zeile %1, Feld %2: Das Datum „%3“ lässt sich in der Reihenfolge %4 nicht lesen.</translation>
    </message>
    <message>
        <source>The dates of this file can be read in more than one order (%1); choose one.</source>
        <translation>Die Daten dieser Datei lassen sich in mehr als einer Reihenfolge lesen (%1); wählen Sie eine.</translation>
    </message>
    <message>
        <source>This file is empty.</source>
        <translation>Diese Datei ist leer.</translation>
    </message>
    <message>
        <source>Already in the ledger: an entry of this account, day, amount and payee.</source>
        <translation>Schon vorhanden: eine Buchung mit diesem Konto, Tag, Betrag und Empfänger.</translation>
    </message>
    <message>
        <source>Already in the ledger. Entries of this account, day, amount and payee: %1 in the ledger; this is number %2 in the file.</source>
        <translation>Schon vorhanden. Buchungen mit diesem Konto, Tag, Betrag und Empfänger: %1 vorhanden; dies ist Nummer %2 in der Datei.</translation>
    </message>
    <message>
        <source>Perhaps already in the ledger: its entry of %1 has the same amount and no payee.</source>
        <translation>Vielleicht schon vorhanden: Die Buchung vom %1 hat denselben Betrag und keinen Empfänger.</translation>
    </message>
    <message>
        <source>Perhaps already in the ledger: its entry of %1 for "%2" has the same amount and a similar payee.</source>
        <translation>Vielleicht schon vorhanden: Die Buchung vom %1 für „%2“ hat denselben Betrag und einen ähnlichen Empfänger.</translation>
    </message>
    <message>
        <source>New: the ledger holds no entry of this account, day, amount and payee.</source>
        <translation>Neu: Keine vorhandene Buchung hat dieses Konto, diesen Tag, Betrag und Empfänger.</translation>
    </message>
    <message>
        <source>New. Entries of this account, day, amount and payee: %1 in the ledger; this is number %2 in the file.</source>
        <translation>Neu. Buchungen mit diesem Konto, Tag, Betrag und Empfänger: %1 vorhanden; dies ist Nummer %2 in der Datei.</translation>
    </message>
    <message>
        <source>The record that begins on line %1 ends without its closing "^" line: the file is cut short.</source>
        <translation>Der Eintrag, der in Zeile %1 beginnt, endet ohne seine abschließende Zeile „^“: Die Datei ist abgeschnitten.</translation>
    </message>
    <message>
        <source>Line %1: QIF data begins with a "!" line such as "!Type:Bank", not "%2".</source>
        <translation>Zeile %1: QIF-Daten beginnen mit einer Zeile „!“ wie „!Type:Bank“, nicht mit „%2“.</translation>
    </message>
    <message>
        <source>The record that begins on line %1 has no date (a "D" line).</source>
        <translation>Der Eintrag, der in Zeile %1 beginnt, hat kein Datum (keine Zeile „D“).</translation>
    </message>
    <message>
        <source>The record that begins on line %1 has no amount (a "T" line).</source>
        <translation>Der Eintrag, der in Zeile %1 beginnt, hat keinen Betrag (keine Zeile „T“).</translation>
    </message>
    <message>
        <source>This file lists more than 10,000 categories (the 10,001st on line %1).</source>
        <translation>Diese Datei führt mehr als 10.000 Kategorien auf (die 10.001. in Zeile %1).</translation>
    </message>
    <message>
        <source>This file holds binary data (line %1), not QIF or CSV text.</source>
        <translation>Diese Datei enthält Binärdaten (Zeile %1), keinen QIF- oder CSV-Text.</translation>
    </message>
    <message>
        <source>This file is UTF-16 text; Brindlet reads QIF and CSV files in UTF-8 or Windows-1252.</source>
        <translation>Diese Datei ist UTF-16-Text; Brindlet liest QIF- und CSV-Dateien in UTF-8 oder Windows-1252.</translation>
    </message>
    <message>
        <source>Line %1 is longer than 1 MiB, which no QIF or CSV line is.</source>
        <translation>Zeile %1 ist länger als 1 MiB, was keine QIF- oder CSV-Zeile ist.</translation>
    </message>
    <message>
        <source>Balance</source>
        <translation>Kontostand</translation>
    </message>
    <message>
        <source>Cleared</source>
        <translation>Abgeglichen</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>There is no account named “%1”.</source>
        <translation>Es gibt kein Konto namens „%1“.</translation>
    </message>
    <message>
        <source>Updating your ledger…</source>
        <translation>Ihr Kassenbuch wird aktualisiert …</translation>
    </message>
    <message>
        <source>This happens once after Brindlet was updated. Closing this window stops it; the file stays as it was.</source>
        <translation>Das geschieht einmal nach einer Aktualisierung von Brindlet. Wenn Sie dieses Fenster schließen, wird es abgebrochen; die Datei bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>The update was stopped; the file is as it was.</source>
        <translation>Die Aktualisierung wurde abgebrochen; die Datei ist, wie sie war.</translation>
    </message>
    <!-- Snapshots of the working file (%1: the engine's or the system's words, a time, an ID or a path). -->
    <message>
        <source>Brindlet could not keep a copy of this file before bringing it up to date (%1), so it left the file as it was.</source>
        <translation>Brindlet konnte vor dem Aktualisieren keine Kopie dieser Datei anlegen (%1) und hat die Datei daher so gelassen, wie sie war.</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Before an upgrade</source>
        <translation>Vor einer Aktualisierung</translation>
    </message>
    <message>
        <source>Before an import</source>
        <translation>Vor einem Import</translation>
    </message>
    <message>
        <source>Before a restore</source>
        <translation>Vor einer Wiederherstellung</translation>
    </message>
    <message>
        <source>Before Delete All Transactions</source>
        <translation>Vor „Alle Buchungen löschen“</translation>
    </message>
    <message>
        <source>Before an account was deleted</source>
        <translation>Vor dem Löschen eines Kontos</translation>
    </message>
    <message>
        <source>Before joining a shared ledger</source>
        <translation>Vor dem Beitritt zu einem geteilten Haushaltsbuch</translation>
    </message>
    <message>
        <source>Made by hand</source>
        <translation>Von Hand angelegt</translation>
    </message>
    <message>
        <source>There is no working file to copy (%1).</source>
        <translation>Es gibt keine Arbeitsdatei, die kopiert werden könnte (%1).</translation>
    </message>
    <message>
        <source>Brindlet could not read the working file (%1).</source>
        <translation>Brindlet konnte die Arbeitsdatei nicht lesen (%1).</translation>
    </message>
    <message>
        <source>The working file is damaged (%1), so a copy of it would be damaged too.</source>
        <translation>Die Arbeitsdatei ist beschädigt (%1), daher wäre auch eine Kopie davon beschädigt.</translation>
    </message>
    <message>
        <source>Brindlet could not write the copy (%1).</source>
        <translation>Brindlet konnte die Kopie nicht schreiben (%1).</translation>
    </message>
    <message>
        <source>There is no snapshot %1.</source>
        <translation>Es gibt keine Sicherung %1.</translation>
    </message>
    <message>
        <source>This snapshot is damaged (%1), so Brindlet left the working file as it was.</source>
        <translation>Diese Sicherung ist beschädigt (%1), daher hat Brindlet die Arbeitsdatei so gelassen, wie sie war.</translation>
    </message>
    <message>
        <source>Another program has the working file open (%1 is beside it), so Brindlet left the file as it was. Close that program and try again.</source>
        <translation>Ein anderes Programm hat die Arbeitsdatei geöffnet (%1 liegt daneben), daher hat Brindlet die Datei so gelassen, wie sie war. Schließen Sie dieses Programm und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Restored the snapshot of %1 (%2, %3 entries).</source>
        <translation>Die Sicherung vom %1 ist wiederhergestellt (%2, %3 Einträge).</translation>
    </message>
    <message>
        <source>Restored the snapshot of %1 (%2).</source>
        <translation>Die Sicherung vom %1 ist wiederhergestellt (%2).</translation>
    </message>
    <message>
        <source>The ledger as it was is kept as snapshot %1.</source>
        <translation>Das Kassenbuch, wie es vorher war, ist als Sicherung %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>The damaged file is kept beside it.</source>
        <translation>Die beschädigte Datei ist daneben aufbewahrt.</translation>
    </message>
    <message>
        <source>The damaged file is kept beside it as %1.</source>
        <translation>Die beschädigte Datei ist daneben als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>Snapshot Restored</source>
        <translation>Sicherung wiederhergestellt</translation>
    </message>
    <message>
        <source>A snapshot from %1 passes its check. To put it in place, keeping the damaged file beside it: %2</source>
        <translation>Eine Sicherung vom %1 besteht ihre Prüfung. Um sie an ihre Stelle zu setzen und die beschädigte Datei daneben aufzubewahren: %2</translation>
    </message>
    <message>
        <source>A snapshot from %1 passes its check. Brindlet can put it in place of the damaged file, which it keeps beside it.</source>
        <translation>Eine Sicherung vom %1 besteht ihre Prüfung. Brindlet kann sie an die Stelle der beschädigten Datei setzen und bewahrt diese daneben auf.</translation>
    </message>
    <message>
        <source>Restore Snapshot</source>
        <translation>Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Back to %1</source>
        <translation>Zurück zu %1</translation>
    </message>
    <message>
        <source>Details of %1</source>
        <translation>Details zu %1</translation>
    </message>
    <message>
        <source>In Progress</source>
        <translation>In Arbeit</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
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
        <translation>abgeglichen</translation>
    </message>
    <message>
        <source>not cleared</source>
        <translation>nicht abgeglichen</translation>
    </message>
    <message>
        <source>From Account</source>
        <translation>Von Konto</translation>
    </message>
    <message>
        <source>To Account</source>
        <translation>Nach Konto</translation>
    </message>
    <message>
        <source>Export Progress</source>
        <translation>Exportfortschritt</translation>
    </message>
    <message>
        <source>Last Amount %1</source>
        <translation>Letzter Betrag %1</translation>
    </message>
    <!-- Scheduled entries: their actions, the Due section, upcoming rows, the editor and the Scheduled screen. -->
    <message>
        <source>Scheduled:</source>
        <translation>Geplant:</translation>
    </message>
    <message>
        <source>Don't Repeat</source>
        <translation>Nicht wiederholen</translation>
    </message>
    <message>
        <source>Repeat: %1</source>
        <translation>Wiederholen: %1</translation>
    </message>
    <message>
        <source>last day</source>
        <translation>Monatsletzter</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Buchungen</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Fällig</translation>
    </message>
    <message>
        <source>Upcoming</source>
        <translation>Demnächst</translation>
    </message>
    <message>
        <source>Due %1</source>
        <translation>Fällig am %1</translation>
    </message>
    <message>
        <source>Projected at month end</source>
        <translation>Voraussichtlich am Monatsende</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eintragen</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Repeat every</source>
        <translation>Wiederholen alle</translation>
    </message>
    <message>
        <source>Last day of the month</source>
        <translation>Am Monatsletzten</translation>
    </message>
    <message>
        <source>Ends after</source>
        <translation>Endet nach</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>times</source>
        <translation>Mal</translation>
    </message>
    <message>
        <source>Enter automatically</source>
        <translation>Selbst eintragen</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Nächste: %1</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Wochen</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Monate</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Jahre</translation>
    </message>
    <message>
        <source>Every</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Repeat…</source>
        <translation>Wiederholen …</translation>
    </message>
    <message>
        <source>Scheduled</source>
        <translation>Geplant</translation>
    </message>
    <message>
        <source>every day</source>
        <translation>jeden Tag</translation>
    </message>
    <message>
        <source>every week</source>
        <translation>jede Woche</translation>
    </message>
    <message>
        <source>every month</source>
        <translation>jeden Monat</translation>
    </message>
    <message>
        <source>every year</source>
        <translation>jedes Jahr</translation>
    </message>
    <message>
        <source>every %1 days</source>
        <translation>alle %1 Tage</translation>
    </message>
    <message>
        <source>every %1 weeks</source>
        <translation>alle %1 Wochen</translation>
    </message>
    <message>
        <source>every %1 months</source>
        <translation>alle %1 Monate</translation>
    </message>
    <message>
        <source>every %1 years</source>
        <translation>alle %1 Jahre</translation>
    </message>
    <message>
        <source>Nothing is scheduled. Tap Repeat… on an entry to repeat it.</source>
        <translation>Nichts ist geplant. Tippen Sie bei einer Buchung auf „Wiederholen …“, um sie zu wiederholen.</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Beendet</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>Skip Next</source>
        <translation>Nächste überspringen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Delete Schedule</source>
        <translation>Geplante Buchung löschen</translation>
    </message>
    <message>
        <source>The entries it made stay in the history.</source>
        <translation>Die Buchungen, die sie eingetragen hat, bleiben erhalten.</translation>
    </message>
    <message>
        <source>Could Not Enter Scheduled Entries</source>
        <translation>Geplante Buchungen konnten nicht eingetragen werden</translation>
    </message>
    <message>
        <source>Could Not Save Schedule</source>
        <translation>Geplante Buchung konnte nicht gesichert werden</translation>
    </message>
    <message>
        <source>Could Not Delete Schedule</source>
        <translation>Geplante Buchung konnte nicht gelöscht werden</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 an %2</translation>
    </message>
    <message>
        <source>Enter scheduled entries</source>
        <translation>Geplante Buchungen eintragen</translation>
    </message>
    <message>
        <source>Enter 1 scheduled entry</source>
        <translation>1 geplante Buchung eintragen</translation>
    </message>
    <message>
        <source>Enter %2 scheduled entries</source>
        <translation>%2 geplante Buchungen eintragen</translation>
    </message>
    <message>
        <source>Enter scheduled entry %1</source>
        <translation>Geplante Buchung %1 eintragen</translation>
    </message>
    <!-- The journal: action names, undo and redo, refusals, Recently Deleted. -->
    <message>
        <source>%1 is no longer there.</source>
        <translation>%1 gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>%1 now stands in its place.</source>
        <translation>%1 steht jetzt an seiner Stelle.</translation>
    </message>
    <message>
        <source>%1 was changed since.</source>
        <translation>%1 wurde seither geändert.</translation>
    </message>
    <message>
        <source>A budget start date it needs</source>
        <translation>Ein Budgetbeginn, der dazugehört,</translation>
    </message>
    <message>
        <source>A category it needs</source>
        <translation>Eine Kategorie, die dazugehört,</translation>
    </message>
    <message>
        <source>A row it needs</source>
        <translation>Eine Zeile, die dazugehört,</translation>
    </message>
    <message>
        <source>A subcategory it needs</source>
        <translation>Eine Unterkategorie, die dazugehört,</translation>
    </message>
    <message>
        <source>An account it needs</source>
        <translation>Ein Konto, das dazugehört,</translation>
    </message>
    <message>
        <source>An entry it needs</source>
        <translation>Eine Buchung, die dazugehört,</translation>
    </message>
    <message>
        <source>Account and its %2 entries</source>
        <translation>Konto mit seinen %2 Buchungen</translation>
    </message>
    <message>
        <source>Account and its entry</source>
        <translation>Konto mit seiner Buchung</translation>
    </message>
    <message>
        <source>Add account %1</source>
        <translation>Konto %1 anlegen</translation>
    </message>
    <message>
        <source>Add category %1</source>
        <translation>Kategorie %1 anlegen</translation>
    </message>
    <message>
        <source>Add entry %1</source>
        <translation>Buchung %1 erfassen</translation>
    </message>
    <message>
        <source>Add subcategory %1 to %2</source>
        <translation>Unterkategorie %1 zu %2 hinzufügen</translation>
    </message>
    <message>
        <source>Another program changed the table %1.</source>
        <translation>Ein anderes Programm hat die Tabelle %1 geändert.</translation>
    </message>
    <message>
        <source>Category and its %2 subcategories</source>
        <translation>Kategorie mit ihren %2 Unterkategorien</translation>
    </message>
    <message>
        <source>Category and its subcategory</source>
        <translation>Kategorie mit ihrer Unterkategorie</translation>
    </message>
    <message>
        <source>Could Not Redo</source>
        <translation>Konnte nicht wiederholt werden</translation>
    </message>
    <message>
        <source>Could Not Restore</source>
        <translation>Konnte nicht wiederhergestellt werden</translation>
    </message>
    <message>
        <source>Could Not Undo</source>
        <translation>Konnte nicht rückgängig gemacht werden</translation>
    </message>
    <message>
        <source>Delete account %1</source>
        <translation>Konto %1 löschen</translation>
    </message>
    <message>
        <source>Delete account %1 and its %2 entries</source>
        <translation>Konto %1 mit seinen %2 Buchungen löschen</translation>
    </message>
    <message>
        <source>Delete account %1 and its entry</source>
        <translation>Konto %1 mit seiner Buchung löschen</translation>
    </message>
    <message>
        <source>Delete all %2 entries of %1</source>
        <translation>Alle %2 Buchungen von %1 löschen</translation>
    </message>
    <message>
        <source>Delete all entries of %1</source>
        <translation>Alle Buchungen von %1 löschen</translation>
    </message>
    <message>
        <source>Delete category %1</source>
        <translation>Kategorie %1 löschen</translation>
    </message>
    <message>
        <source>Delete entry %1</source>
        <translation>Buchung %1 löschen</translation>
    </message>
    <message>
        <source>Delete subcategory %1 of %2</source>
        <translation>Unterkategorie %1 von %2 löschen</translation>
    </message>
    <message>
        <source>Delete the entry of %1</source>
        <translation>Die Buchung von %1 löschen</translation>
    </message>
    <message>
        <source>Edit account %1</source>
        <translation>Konto %1 bearbeiten</translation>
    </message>
    <message>
        <source>Edit category %1</source>
        <translation>Kategorie %1 bearbeiten</translation>
    </message>
    <message>
        <source>Edit entry %1</source>
        <translation>Buchung %1 bearbeiten</translation>
    </message>
    <message>
        <source>Edit subcategory %1 of %2</source>
        <translation>Unterkategorie %1 von %2 bearbeiten</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Buchung</translation>
    </message>
    <message>
        <source>Entry, %1</source>
        <translation>Buchung, %1</translation>
    </message>
    <message>
        <source>It cannot come back: %1</source>
        <translation>Lässt sich nicht wiederherstellen: %1</translation>
    </message>
    <message>
        <source>It would break a link between rows.</source>
        <translation>Es würde eine Verbindung zwischen Zeilen zerstören.</translation>
    </message>
    <message>
        <source>Make %1 the default account</source>
        <translation>%1 zum Standardkonto machen</translation>
    </message>
    <message>
        <source>Mark all entries of %1 cleared</source>
        <translation>Alle Buchungen von %1 als abgeglichen markieren</translation>
    </message>
    <message>
        <source>Mark entry %1 cleared</source>
        <translation>Buchung %1 als abgeglichen markieren</translation>
    </message>
    <message>
        <source>Mark entry %1 pending</source>
        <translation>Buchung %1 als offen markieren</translation>
    </message>
    <message>
        <source>Move the subcategories of %1 to %2</source>
        <translation>Die Unterkategorien von %1 nach %2 verschieben</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>Nichts zu wiederholen</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Nichts rückgängig zu machen</translation>
    </message>
    <message>
        <source>Nothing was deleted in the last 30 days.</source>
        <translation>In den letzten 30 Tagen wurde nichts gelöscht.</translation>
    </message>
    <message>
        <source>Recently Deleted</source>
        <translation>Zuletzt gelöscht</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Redone: %1</source>
        <translation>Wiederholt: %1</translation>
    </message>
    <message>
        <source>Rename account %1 to %2</source>
        <translation>Konto %1 in %2 umbenennen</translation>
    </message>
    <message>
        <source>Rename category %1 to %2</source>
        <translation>Kategorie %1 in %2 umbenennen</translation>
    </message>
    <message>
        <source>Rename subcategory %1 to %2</source>
        <translation>Unterkategorie %1 in %2 umbenennen</translation>
    </message>
    <message>
        <source>Reset the budget of %1 to %2</source>
        <translation>Budget von %1 auf den %2 zurücksetzen</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Restore account %1</source>
        <translation>Konto %1 wiederherstellen</translation>
    </message>
    <message>
        <source>Restore account %1 and its %2 entries</source>
        <translation>Konto %1 mit seinen %2 Buchungen wiederherstellen</translation>
    </message>
    <message>
        <source>Restore account %1 and its entry</source>
        <translation>Konto %1 mit seiner Buchung wiederherstellen</translation>
    </message>
    <message>
        <source>Restore category %1</source>
        <translation>Kategorie %1 wiederherstellen</translation>
    </message>
    <message>
        <source>Restore entry %1</source>
        <translation>Buchung %1 wiederherstellen</translation>
    </message>
    <message>
        <source>Restore subcategory %1 of %2</source>
        <translation>Unterkategorie %1 von %2 wiederherstellen</translation>
    </message>
    <message>
        <source>Subcategory of %1</source>
        <translation>Unterkategorie von %1</translation>
    </message>
    <message>
        <source>The account %1</source>
        <translation>Das Konto %1</translation>
    </message>
    <message>
        <source>The account it belongs to no longer exists.</source>
        <translation>Das Konto, zu dem es gehört, gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>The budget start date %1</source>
        <translation>Der Budgetbeginn %1</translation>
    </message>
    <message>
        <source>The category %1</source>
        <translation>Die Kategorie %1</translation>
    </message>
    <message>
        <source>The entry %1</source>
        <translation>Die Buchung %1</translation>
    </message>
    <message>
        <source>The file refused one of its rows (%1).</source>
        <translation>Die Datei hat eine seiner Zeilen abgelehnt (%1).</translation>
    </message>
    <message>
        <source>The subcategory %1 of %2</source>
        <translation>Die Unterkategorie %1 von %2</translation>
    </message>
    <message>
        <source>This system's SQLite library was built without %1, so Brindlet cannot keep a journal of changes: nothing can be undone or restored. Everything else works as before.</source>
        <translation>Die SQLite-Bibliothek dieses Systems wurde ohne %1 gebaut, daher kann Brindlet kein Journal der Änderungen führen: Nichts lässt sich rückgängig machen oder wiederherstellen. Alles andere funktioniert wie bisher.</translation>
    </message>
    <message>
        <source>Transfer %1 to %2</source>
        <translation>%1 auf %2 umbuchen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo Is Not Available</source>
        <translation>Rückgängig nicht verfügbar</translation>
    </message>
    <message>
        <source>Undone: %1</source>
        <translation>Rückgängig gemacht: %1</translation>
    </message>
    <message>
        <source>“%1” cannot be redone. %2 Nothing was changed.</source>
        <translation>„%1“ lässt sich nicht wiederholen. %2 Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>“%1” cannot be restored. %2 Nothing was changed.</source>
        <translation>„%1“ lässt sich nicht wiederherstellen. %2 Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>“%1” cannot be undone. %2 Nothing was changed.</source>
        <translation>„%1“ lässt sich nicht rückgängig machen. %2 Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Import from %1</source>
        <translation>Import aus %1</translation>
    </message>
    <message>
        <source>Import an entry from %1</source>
        <translation>Eine Buchung aus %1 importieren</translation>
    </message>
    <message>
        <source>Import %2 entries from %1</source>
        <translation>%2 Buchungen aus %1 importieren</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Die Datei %1 lässt sich nicht lesen: %2.</translation>
    </message>
    <message>
        <source>The import was cancelled.</source>
        <translation>Der Import wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Could Not Import Entries</source>
        <translation>Buchungen konnten nicht importiert werden</translation>
    </message>
    <message>
        <source>Import Data</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Import Progress</source>
        <translation>Fortschritt des Imports</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Cannot Import This File</source>
        <translation>Diese Datei lässt sich nicht importieren</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>%1 wird gelesen …</translation>
    </message>
    <message>
        <source>Importing %1 entries…</source>
        <translation>%1 Buchungen werden importiert …</translation>
    </message>
    <message>
        <source>Not in the File</source>
        <translation>Nicht in der Datei</translation>
    </message>
    <message>
        <source>Choose the Columns</source>
        <translation>Spalten wählen</translation>
    </message>
    <message>
        <source>File %1 under</source>
        <translation>%1 buchen unter</translation>
    </message>
    <message>
        <source>Make It</source>
        <translation>Neu anlegen</translation>
    </message>
    <message>
        <source>No Snapshot Kept</source>
        <translation>Keine Sicherung angelegt</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
    <message>
        <source>New Categories</source>
        <translation>Neue Kategorien</translation>
    </message>
    <message>
        <source>%1 rows, %2 to import</source>
        <translation>%1 Zeilen, %2 zu importieren</translation>
    </message>
    <message>
        <source>%1 → %2</source>
        <translation>%1 → %2</translation>
    </message>
    <message>
        <source>%1 (new earn category)</source>
        <translation>%1 (neue Einnahmekategorie)</translation>
    </message>
    <message>
        <source>%1 (new spend category)</source>
        <translation>%1 (neue Ausgabekategorie)</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Debit</source>
        <translation>Soll</translation>
    </message>
    <message>
        <source>Credit</source>
        <translation>Haben</translation>
    </message>
    <message>
        <source>Spend or Earn</source>
        <translation>Ausgabe oder Einnahme</translation>
    </message>
    <message>
        <source>Payee</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>Check Number</source>
        <translation>Schecknummer</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Doppelt</translation>
    </message>
    <message>
        <source>Possible Duplicate</source>
        <translation>Vielleicht doppelt</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>To %1</source>
        <translation>An %1</translation>
    </message>
    <message>
        <source>From %1</source>
        <translation>Von %1</translation>
    </message>
    <message>
        <source>No Payee</source>
        <translation>Kein Empfänger</translation>
    </message>
    <message>
        <source>QIF and CSV Files (*.qif *.QIF *.csv *.CSV *.txt);;All Files (*)</source>
        <translation>QIF- und CSV-Dateien (*.qif *.QIF *.csv *.CSV *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>%1 (new earn subcategory)</source>
        <translation>%1 (neue Einnahme-Unterkategorie)</translation>
    </message>
    <message>
        <source>%1 (new spend subcategory)</source>
        <translation>%1 (neue Ausgabe-Unterkategorie)</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Buchungen</translation>
    </message>
    <message>
        <source>Which date is %1 in this file?</source>
        <translation>Welches Datum ist %1 in dieser Datei?</translation>
    </message>
    <message>
        <source>Could Not Read Entries</source>
        <translation>Buchungen konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>Could Not Read Accounts</source>
        <translation>Konten konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>Could Not Read Categories</source>
        <translation>Kategorien konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>Could Not Read Subcategories</source>
        <translation>Unterkategorien konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>Could Not Read Balance</source>
        <translation>Kontostand konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Could Not Read Budget</source>
        <translation>Budget konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>Could Not Read Budget Totals</source>
        <translation>Budgetsummen konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>The amounts are too large to add up (%1).</source>
        <translation>Die Beträge sind zu groß, um sie zu addieren (%1).</translation>
    </message>
    <message>
        <source>the disk is full (%1)</source>
        <translation>der Datenträger ist voll (%1)</translation>
    </message>
    <message>
        <source>no file was named</source>
        <translation>es wurde keine Datei genannt</translation>
    </message>
    <message>
        <source>it is one of Brindlet’s own files.</source>
        <translation>sie gehört zu Brindlets eigenen Dateien.</translation>
    </message>
    <message>
        <source>it is not an ordinary file.</source>
        <translation>sie ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>The documents service sent more than an export takes, so the export stopped.</source>
        <translation>Der Dokumentendienst hat mehr gesendet, als ein Export aufnimmt; der Export wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The documents service took too long to answer, so the export stopped.</source>
        <translation>Der Dokumentendienst hat zu lange nicht geantwortet; der Export wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Filters</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Filters (%1)</source>
        <translation>Filter (%1)</translation>
    </message>
    <message>
        <source>Found: %1  Total: %2</source>
        <translation>Gefunden: %1  Summe: %2</translation>
    </message>
    <message>
        <source>Find Filters</source>
        <translation>Suchfilter</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Pending</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>This Account</source>
        <translation>Dieses Konto</translation>
    </message>
    <message>
        <source>Clear Filters</source>
        <translation>Filter zurücksetzen</translation>
    </message>
    <message>
        <source>Dates</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Too large</source>
        <translation>Zu groß</translation>
    </message>
    <message>
        <source>carried %1</source>
        <translation>übertragen %1</translation>
    </message>
    <message>
        <source>Rollover:</source>
        <translation>Übertrag:</translation>
    </message>
    <message>
        <source>Start fresh</source>
        <translation>Neu beginnen</translation>
    </message>
    <message>
        <source>Carry over what is left</source>
        <translation>Rest übertragen</translation>
    </message>
    <message>
        <source>Carry over what is left and what is overspent</source>
        <translation>Rest und Überzug übertragen</translation>
    </message>
    <message>
        <source>Rollover</source>
        <translation>Übertrag</translation>
    </message>
    <message>
        <source>Reports</source>
        <translation>Berichte</translation>
    </message>
    <message>
        <source>Budget History</source>
        <translation>Budgethistorie</translation>
    </message>
    <message>
        <source>Spending by Category</source>
        <translation>Ausgaben nach Kategorie</translation>
    </message>
    <message>
        <source>Spend and Earn by Month</source>
        <translation>Ein- und Ausgaben je Monat</translation>
    </message>
    <message>
        <source>Balances over Time</source>
        <translation>Kontostände im Verlauf</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstige</translation>
    </message>
    <message>
        <source>%1: %2 (%3 %)</source>
        <translation>%1: %2 (%3 %)</translation>
    </message>
    <message>
        <source>Spent</source>
        <translation>Ausgegeben</translation>
    </message>
    <message>
        <source>Earned</source>
        <translation>Eingenommen</translation>
    </message>
    <message>
        <source>Earned in %1</source>
        <translation>Eingenommen im %1</translation>
    </message>
    <message>
        <source>Spent in %1</source>
        <translation>Ausgegeben im %1</translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <source>PNG Image</source>
        <translation>PNG-Bild</translation>
    </message>
    <message>
        <source>SVG Image</source>
        <translation>SVG-Bild</translation>
    </message>
    <message>
        <source>PNG Images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>SVG Images (*.svg)</source>
        <translation>SVG-Bilder (*.svg)</translation>
    </message>
    <message>
        <source>Left %1</source>
        <translation>Rest %1</translation>
    </message>
    <message>
        <source>Budget %1 · Carry %2 · Spent %3</source>
        <translation>Budget %1 · Übertrag %2 · Ausgegeben %3</translation>
    </message>
    <message>
        <source>No past budget periods yet.</source>
        <translation>Noch keine vergangenen Budgetzeiträume.</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Nothing spent in this budget period.</source>
        <translation>In diesem Budgetzeitraum nichts ausgegeben.</translation>
    </message>
    <message>
        <source>Could Not Move Entries</source>
        <translation>Buchungen konnten nicht verschoben werden</translation>
    </message>
    <message>
        <source>There is no category of this name yet.</source>
        <translation>Es gibt noch keine Kategorie mit diesem Namen.</translation>
    </message>
    <message>
        <source>There is no subcategory of this name in this category yet.</source>
        <translation>In dieser Kategorie gibt es noch keine Unterkategorie mit diesem Namen.</translation>
    </message>
    <message>
        <source>No spend categories yet. Tap + to add one.</source>
        <translation>Noch keine Ausgabenkategorien. Tippen Sie auf +, um eine anzulegen.</translation>
    </message>
    <message>
        <source>No earn categories yet. Tap + to add one.</source>
        <translation>Noch keine Einnahmenkategorien. Tippen Sie auf +, um eine anzulegen.</translation>
    </message>
    <message>
        <source>Copy Categories From…</source>
        <translation>Kategorien kopieren von …</translation>
    </message>
    <message>
        <source>Copy Categories From</source>
        <translation>Kategorien kopieren von</translation>
    </message>
    <message>
        <source>Could Not Copy Categories</source>
        <translation>Kategorien konnten nicht kopiert werden</translation>
    </message>
    <message>
        <source>Copy the categories of %1</source>
        <translation>Kategorien von %1 kopieren</translation>
    </message>
    <message>
        <source>Statement…</source>
        <translation>Auszug…</translation>
    </message>
    <message>
        <source>Against a Statement…</source>
        <translation>Gegen einen Kontoauszug…</translation>
    </message>
    <message>
        <source>Statement</source>
        <translation>Kontoauszug</translation>
    </message>
    <message>
        <source>Starting Balance</source>
        <translation>Anfangssaldo</translation>
    </message>
    <message>
        <source>Ending Balance</source>
        <translation>Endsaldo</translation>
    </message>
    <message>
        <source>Statement Date</source>
        <translation>Datum des Auszugs</translation>
    </message>
    <message>
        <source>Begin</source>
        <translation>Beginnen</translation>
    </message>
    <message>
        <source>%1, the ending balance of the statement of %2</source>
        <translation>%1, der Endsaldo des Auszugs vom %2</translation>
    </message>
    <message>
        <source>%1: no earlier statement</source>
        <translation>%1: kein früherer Auszug</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Differenz</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Abschließen</translation>
    </message>
    <message>
        <source>Finish with Adjustment</source>
        <translation>Mit Ausgleich abschließen</translation>
    </message>
    <message>
        <source>Finish with an Adjustment</source>
        <translation>Mit einem Ausgleich abschließen</translation>
    </message>
    <message>
        <source>The cleared entries differ from the statement by %1. An entry of %1 is added to %2, cleared, and the statement is finished.</source>
        <translation>Die abgeglichenen Buchungen weichen um %1 vom Auszug ab. Eine abgeglichene Buchung über %1 kommt zum Konto %2 hinzu, und der Auszug wird abgeschlossen.</translation>
    </message>
    <message>
        <source>Finish statement of %1</source>
        <translation>Auszug vom %1 abschließen</translation>
    </message>
    <message>
        <source>Finish statement of %1 with an adjustment of %2</source>
        <translation>Auszug vom %1 mit einem Ausgleich von %2 abschließen</translation>
    </message>
    <message>
        <source>Reconciled Entry</source>
        <translation>Abgestimmte Buchung</translation>
    </message>
    <message>
        <source>This entry is reconciled with the statement of %1. Deleting it changes the balance that statement agreed on.</source>
        <translation>Diese Buchung ist mit dem Auszug vom %1 abgestimmt. Wird sie gelöscht, ändert sich der Saldo, der mit diesem Auszug übereinstimmte.</translation>
    </message>
    <message>
        <source>This entry is reconciled with the statement of %1. Editing it may change the balance that statement agreed on.</source>
        <translation>Diese Buchung ist mit dem Auszug vom %1 abgestimmt. Eine Änderung kann den Saldo ändern, der mit diesem Auszug übereinstimmte.</translation>
    </message>
    <message>
        <source>reconciled</source>
        <translation>abgestimmt</translation>
    </message>
    <message>
        <source>Brindlet could not keep a snapshot of the file first (%1). Undo can still take this back.</source>
        <translation>Brindlet konnte vorher keine Sicherung der Datei anlegen (%1). Rückgängig kann dies trotzdem zurücknehmen.</translation>
    </message>
    <message>
        <source>Could Not Add Statement</source>
        <translation>Kontoauszug konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Could Not Finish Statement</source>
        <translation>Kontoauszug konnte nicht abgeschlossen werden</translation>
    </message>
</context>
<context>
    <name>brindlet::BackupsSection</name>
    <message>
        <source>Snapshots of the ledger, each checked before it is kept.</source>
        <translation>Sicherungen des Kassenbuchs, jede vor dem Aufbewahren geprüft.</translation>
    </message>
    <message>
        <source>Restore…</source>
        <translation>Wiederherstellen …</translation>
    </message>
    <message>
        <source>Snapshots</source>
        <translation>Sicherungen</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Angelegt</translation>
    </message>
    <message>
        <source>Why</source>
        <translation>Anlass</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>unreadable</source>
        <translation>unlesbar</translation>
    </message>
    <message>
        <source>None yet: Brindlet takes one on the first start of each day.</source>
        <translation>Noch keine: Brindlet legt beim ersten Start jedes Tages eine an.</translation>
    </message>
    <message>
        <source>Restore Snapshot</source>
        <translation>Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Put the snapshot of %1 in place of the ledger?</source>
        <translation>Die Sicherung vom %1 an die Stelle des Kassenbuchs setzen?</translation>
    </message>
    <message>
        <source>The ledger as it is now is kept as a snapshot first. Quit Brindlet before you restore.</source>
        <translation>Das Kassenbuch, wie es jetzt ist, wird zuerst als Sicherung aufbewahrt. Beenden Sie Brindlet vor dem Wiederherstellen.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
</context>
<context>
    <name>brindlet::SettingsWindow</name>
    <message>
        <source>Sync</source>
        <translation>Synchronisieren</translation>
    </message>
    <message>
        <source>One ledger on several devices, through a PostgreSQL server.</source>
        <translation>Ein Haushaltsbuch auf mehreren Geräten, über einen PostgreSQL-Server.</translation>
    </message>
    <message>
        <source>host=db.example.org dbname=household</source>
        <translation>host=db.example.org dbname=haushalt</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>A PostgreSQL connection string.</source>
        <translation>Eine PostgreSQL-Verbindungsangabe.</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>household</source>
        <translation>haushalt</translation>
    </message>
    <message>
        <source>Ledger Name</source>
        <translation>Name des Haushaltsbuchs</translation>
    </message>
    <message>
        <source>The same on every device that shares it.</source>
        <translation>Auf jedem Gerät, das es teilt, derselbe.</translation>
    </message>
    <message>
        <source>Sync Now</source>
        <translation>Jetzt synchronisieren</translation>
    </message>
    <message>
        <source>The first one shares or joins the ledger.</source>
        <translation>Beim ersten Mal teilen oder beitreten.</translation>
    </message>
    <message>
        <source>The sync server cannot be used: %1</source>
        <translation>Der Sync-Server kann nicht verwendet werden: %1</translation>
    </message>
    <message>
        <source>Save a sync server and a ledger name first.</source>
        <translation>Speichern Sie zuerst einen Sync-Server und einen Namen des Haushaltsbuchs.</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Wird synchronisiert …</translation>
    </message>
    <message>
        <source>Synced: %1 pushed, %2 pulled, %3 conflicts.</source>
        <translation>Synchronisiert: %1 gesendet, %2 empfangen, %3 Konflikte.</translation>
    </message>
    <message>
        <source>Could not sync: %1. Nothing is lost; the changes wait for the next sync.</source>
        <translation>Synchronisieren nicht möglich: %1. Nichts geht verloren; die Änderungen warten auf die nächste Synchronisierung.</translation>
    </message>
    <message>
        <source>Joined the ledger; the file as it was is kept as snapshot %1.</source>
        <translation>Dem Haushaltsbuch beigetreten; die Datei, wie sie war, ist als Sicherung %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>The working file %1 cannot be opened: %2</source>
        <translation>Die Arbeitsdatei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Brindlet Settings</source>
        <translation>Brindlet-Einstellungen</translation>
    </message>
    <message>
        <source>No keyring answers, so a password cannot be saved now.</source>
        <translation>Kein Schlüsselbund antwortet, daher lässt sich jetzt kein Passwort speichern.</translation>
    </message>
    <message>
        <source>How Brindlet shows and files your entries, and where it sends exports.</source>
        <translation>Wie Brindlet Ihre Einträge zeigt und ablegt und wohin es Exporte sendet.</translation>
    </message>
    <message>
        <source>Ledger</source>
        <translation>Kassenbuch</translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation>Details zeigen</translation>
    </message>
    <message>
        <source>History rows show the payee, check number and memo.</source>
        <translation>Verlaufszeilen zeigen Empfänger, Schecknummer und Notiz.</translation>
    </message>
    <message>
        <source>Auto Clear</source>
        <translation>Automatisch abgleichen</translation>
    </message>
    <message>
        <source>New spend and earn entries are marked as cleared.</source>
        <translation>Neue Ausgaben und Einnahmen gelten sofort als abgeglichen.</translation>
    </message>
    <message>
        <source>Separate for each account</source>
        <translation>Für jedes Konto eigene</translation>
    </message>
    <message>
        <source>Shared by all accounts</source>
        <translation>Für alle Konten gemeinsam</translation>
    </message>
    <message>
        <source>Category Scope</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Categories, budgets and the budget start date.</source>
        <translation>Kategorien, Budgets und der Budgetbeginn.</translation>
    </message>
    <message>
        <source>Google Documents</source>
        <translation>Google Docs</translation>
    </message>
    <message>
        <source>name@gmail.com</source>
        <translation>name@gmail.com</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>Benutzer-ID</translation>
    </message>
    <message>
        <source>The account that receives exported spreadsheets.</source>
        <translation>Das Konto, das exportierte Tabellen erhält.</translation>
    </message>
    <message>
        <source>Type a new password</source>
        <translation>Neues Passwort eingeben</translation>
    </message>
    <message>
        <source>Asking the keyring…</source>
        <translation>Schlüsselbund wird gefragt …</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Leave these empty to use Google's own servers.</source>
        <translation>Leer lassen, um die Server von Google zu verwenden.</translation>
    </message>
    <message>
        <source>Sign-in host</source>
        <translation>Anmeldeserver</translation>
    </message>
    <message>
        <source>Documents host</source>
        <translation>Dokumentenserver</translation>
    </message>
    <message>
        <source>Mail domain</source>
        <translation>Mail-Domain</translation>
    </message>
    <message>
        <source>Added to a user ID without an @.</source>
        <translation>Wird an eine Benutzer-ID ohne @ angehängt.</translation>
    </message>
    <message>
        <source>Changes apply the next time Brindlet starts.</source>
        <translation>Änderungen gelten ab dem nächsten Start von Brindlet.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>A password is saved in the keyring.</source>
        <translation>Ein Passwort ist im Schlüsselbund gespeichert.</translation>
    </message>
    <message>
        <source>A password is kept in the settings file; Brindlet moves it to the keyring at its next start.</source>
        <translation>Ein Passwort liegt in der Einstellungsdatei; Brindlet verschiebt es beim nächsten Start in den Schlüsselbund.</translation>
    </message>
    <message>
        <source>No password is saved.</source>
        <translation>Kein Passwort gespeichert.</translation>
    </message>
    <message>
        <source>The sign-in host must be an https:// address (http:// only for this computer).</source>
        <translation>Der Anmeldeserver muss eine https://-Adresse sein (http:// nur für diesen Rechner).</translation>
    </message>
    <message>
        <source>The documents host must be an https:// address (http:// only for this computer).</source>
        <translation>Der Dokumentenserver muss eine https://-Adresse sein (http:// nur für diesen Rechner).</translation>
    </message>
    <message>
        <source>The mail domain must be a domain name such as gmail.com.</source>
        <translation>Die Mail-Domain muss ein Domainname wie gmail.com sein.</translation>
    </message>
    <message>
        <source>Saving the password in the keyring…</source>
        <translation>Passwort wird im Schlüsselbund gespeichert …</translation>
    </message>
    <message>
        <source>The keyring did not keep the password, so nothing was saved. Clear the password to save the other settings.</source>
        <translation>Der Schlüsselbund hat das Passwort nicht behalten, daher wurde nichts gespeichert. Leeren Sie das Passwortfeld, um die übrigen Einstellungen zu speichern.</translation>
    </message>
    <message>
        <source>No keyring answered, so nothing was saved and the password stays out of the settings file. Start a keyring such as GNOME Keyring or KWallet, or clear the password to save the other settings.</source>
        <translation>Kein Schlüsselbund hat geantwortet. Daher wurde nichts gespeichert, und das Passwort kommt nicht in die Einstellungsdatei. Starten Sie einen Schlüsselbund wie GNOME Keyring oder KWallet, oder leeren Sie das Passwortfeld, um die übrigen Einstellungen zu speichern.</translation>
    </message>
    <message>
        <source>Settings saved, the password in the keyring.</source>
        <translation>Einstellungen gespeichert, das Passwort im Schlüsselbund.</translation>
    </message>
    <message>
        <source>Settings saved.</source>
        <translation>Einstellungen gespeichert.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be written, so the settings were not saved.</source>
        <translation>Die Einstellungsdatei %1 lässt sich nicht schreiben, daher wurden die Einstellungen nicht gespeichert.</translation>
    </message>
    <message>
        <source>The settings file %1 is damaged. Repair or remove it, then save again.</source>
        <translation>Die Einstellungsdatei %1 ist beschädigt. Reparieren oder entfernen Sie sie und speichern Sie dann erneut.</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Sicherungen</translation>
    </message>
    <message>
        <source>The settings file %1 is not an ordinary file. Remove it, then save again.</source>
        <translation>Die Einstellungsdatei %1 ist keine gewöhnliche Datei. Entfernen Sie sie und speichern Sie dann erneut.</translation>
    </message>
</context>
</TS>
