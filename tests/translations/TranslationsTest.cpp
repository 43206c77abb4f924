/*
 * Holds the German and English translations against the texts the source code asks for.
 * textsOfTheCode() gathers these in two ways, running lupdate for tr() and searching the sources
 * with regular expressions for localized lookups and failure titles; the coverage tests then look
 * the results up in a QTranslator. The last test starts the program in a child process and reads
 * its standard error. The patterns follow the spelling of the code closely, so a new way of
 * writing a lookup or building a title needs a pattern here, or its text goes unchecked.
 */
#include "app/BrindletProcess.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Text = std::pair<QString, QString>; // context and source text

// Every context and source text of a translation file.
std::set<Text> textsOf(const QString& tsFile) {
    std::set<Text> texts;
    QFile file(tsFile);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value; the test
    // still fails.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << tsFile.toStdString();
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("context")) context.clear();
        // The first name element after a context begins is the context's own. Once it is set,
        // later ones are passed over until the next context clears it.
        if (xml.name() == QLatin1String("name") && context.isEmpty()) context = xml.readElementText();
        if (xml.name() == QLatin1String("source")) texts.insert({context, xml.readElementText()});
    }
    // atEnd() also turns true on a parse error, so a broken file ends the loop early and is caught
    // here.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// The texts the code asks for: tr() as Qt's own extractor finds it, and the keys of the
// screens' localized lookups, which all live in the "Brindlet" context.
std::set<Text> textsOfTheCode() {
    // The folder and the extracted file vanish on return, by which time the texts have been copied
    // into the set.
    QTemporaryDir folder;
    const QString extracted = folder.filePath("extracted.ts");
    QProcess lupdate;
    lupdate.start(BRINDLET_LUPDATE,
                  {"-silent", "-no-obsolete", "-locations", "none", BRINDLET_SOURCE_DIR "/src", "-ts", extracted});
    EXPECT_TRUE(lupdate.waitForFinished(60000));
    EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    std::set<Text> texts = textsOf(extracted);

    // Matches calls whose whole argument is one string literal and captures it as spelled in the
    // source, escapes included. A key passed in a variable is not found.
    static const QRegularExpression lookup(QStringLiteral(R"re(localizedString\(\s*"((?:[^"\\]|\\.)*)"\s*\))re"));
    // The titles of the failure alerts: fixed ones, and those a record makes of what it did and
    // what it is ("Could Not " + "Save" + " " + "Entry", "Could Not Add " + "Entry", the last named
    // where a record class inserts).
    static const QRegularExpression fixedTitle(QStringLiteral(R"re("(Could Not [A-Za-z ]*[A-Za-z])")re"));
    // Depends on this exact one-line layout; an override broken over several lines would drop its
    // name from the titles.
    static const QRegularExpression recordName(
        QStringLiteral(R"re(recordName\(\) const override \{ return "(\w+)"; \})re"));
    // Captures the string literal that ends the argument list. Excluding semicolons keeps a match
    // from running on into the next statement.
    static const QRegularExpression recordAction(QStringLiteral(R"re(\breported\([^;]*, "(\w+)"\))re"));
    static const QRegularExpression insertedWhat(QStringLiteral(R"re(\b(?:insertedKey|insert)\([^;]*, "(\w+)"\))re"));
    auto all = [](const QRegularExpression& pattern, const QString& code, std::set<QString>& into) {
        for (auto match = pattern.globalMatch(code); match.hasNext();) into.insert(match.next().captured(1));
    };
    std::set<QString> keys, titles, names, actions, whats;
    QDirIterator sources(BRINDLET_SOURCE_DIR "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QFile file(sources.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString code = QString::fromUtf8(file.readAll());
        all(lookup, code, keys);
        all(fixedTitle, code, titles);
        all(recordName, code, names);
        all(recordAction, code, actions);
        all(insertedWhat, code, whats);
    }
    // Each name is joined with each action, whether or not the program can raise that pair: two
    // names and three actions ask for six translated titles.
    for (const QString& name : names)
        for (const QString& action : actions) titles.insert("Could Not " + action + " " + name);
    for (const QString& what : whats) titles.insert("Could Not Add " + what);
    for (QString key : keys) {
        // Undoes the escapes for quotes and backslashes, because the translation files hold the
        // text as it is at run time. Other escapes stay as written.
        key.replace(QLatin1String("\\\""), QLatin1String("\"")).replace(QLatin1String("\\\\"), QLatin1String("\\"));
        texts.insert({QStringLiteral("Brindlet"), key});
    }
    for (const QString& title : titles) texts.insert({QStringLiteral("Brindlet"), title});
    return texts;
}

QString translationsFolder() { return QStringLiteral(BRINDLET_TRANSLATIONS); }

TEST(Translations, EveryTextOfTheCodeAndEveryEnglishKeyHasAGermanText) {
    std::set<Text> texts = textsOfTheCode();
    // The search itself must find the texts it is meant to find.
    ASSERT_TRUE(texts.count({"Brindlet", "EarnTitle"}));
    // Texts from tr() carry their class, with its namespace, as context, so this one proves that
    // lupdate did its part, as the Brindlet ones do for the patterns.
    ASSERT_TRUE(texts.count({"brindlet::SettingsWindow", "Save"}));
    ASSERT_TRUE(texts.count({"Brindlet", "Set PIN"}));              // a menu row's name
    ASSERT_TRUE(texts.count({"Brindlet", "Could Not Save Entry"})); // a record's failure title
    ASSERT_TRUE(texts.count({"Brindlet", "Could Not Add Subcategory"}));
    ASSERT_TRUE(texts.count({"Brindlet", "Could Not Save Transfer"}));
    ASSERT_TRUE(
        texts.count({"Brindlet", "This file is cut short: its header promises %1 bytes, but it holds only %2."}));
    // Adds the English file's keys, so one that the search did not find still needs a German text.
    for (const Text& key : textsOf(BRINDLET_SOURCE_DIR "/resources/translations/brindlet_en.ts")) texts.insert(key);

    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral("brindlet_de"), translationsFolder()));
    // translate() gives an empty string when it has no entry, so a gap shows up here instead of
    // falling back to the source text.
    for (const auto& [context, source] : texts)
        EXPECT_FALSE(german.translate(context.toUtf8(), source.toUtf8()).isEmpty())
            << "no German text for \"" << source.toStdString() << "\" in " << context.toStdString()
            << " (resources/translations/brindlet_de.ts)";
}

TEST(Translations, EveryKeyOfTheScreensHasAnEnglishText) {
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral("brindlet_en"), translationsFolder()));
    for (const auto& [context, source] : textsOfTheCode()) {
        // Texts from tr() are already written in English and need no entry of their own.
        if (context != QLatin1String("Brindlet")) continue;
        EXPECT_FALSE(english.translate("Brindlet", source.toUtf8()).isEmpty())
            << "no English text for the key \"" << source.toStdString() << "\"";
    }
}

TEST(Translations, TheGermanTextsAreTheUsersWhenTheLocaleIsGerman) {
    QTranslator german;
    // Loading by locale tries the more specific brindlet_de_DE first and then falls back to
    // brindlet_de.
    ASSERT_TRUE(german.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("brindlet"), QStringLiteral("_"),
                            translationsFolder()));
    EXPECT_EQ(german.translate("Brindlet", "EarnTitle"), QString::fromUtf8("Einnahme"));
    EXPECT_EQ(german.translate("Brindlet", "Switch Account"), QString::fromUtf8("Konto wechseln"));
}

// A start that meets a file it cannot use says why on standard error in the user's language,
// the path as it is; the English line stays the program's own.
TEST(Translations, TheStartUpProblemLineIsInTheUsersLanguage) {
    struct Case {
        const char* locale;
        QByteArray problem;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "Diese Datei enthält Text, keine Brindlet-Datenbank."},
        {"C.UTF-8", "This file holds text, not a Brindlet database."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        brindlet::test::ChildProcess child(BRINDLET_EXECUTABLE);
        // QFile::open() creates a missing file but not a missing folder.
        ASSERT_TRUE(QDir().mkpath(child.dataFolder()));
        QFile file(child.workingFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a shopping list, not a ledger\n");
        // Flushes the text to disk before the child reads it.
        file.close();
        child.environment.insert("LANG", c.locale);
        // LC_ALL overrides LANG and the other locale variables, so a value inherited from the
        // machine running the tests cannot decide the language.
        child.environment.insert("LC_ALL", c.locale);
        ASSERT_TRUE(child.run());
        EXPECT_EQ(child.process.exitCode(), 1);
        const QByteArray line = "brindlet: " + child.workingFile().toUtf8() + ": " + c.problem + "\n";
        // The line may stand among others on standard error, but must appear whole, from the
        // program's name to the line break.
        EXPECT_TRUE(child.process.readAllStandardError().contains(line)) << line.toStdString();
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
