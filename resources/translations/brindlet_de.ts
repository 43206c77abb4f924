<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- German texts: the keys of the screens, then the settings program's own texts. -->
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Brindlet</name>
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

</context>
<context>
    <name>brindlet::SettingsWindow</name>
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
</context>
</TS>
