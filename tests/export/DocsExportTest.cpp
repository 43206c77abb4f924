/*
 * Runs the export to a documents service, from sign-in through the documents list to the upload,
 * against a local fake server, and checks both what the user is told and which requests the server
 * saw. FakeDocuments keeps the service's state and answers from it; the fixture points a
 * DocsService at it and drives a GoogleExport through runToEnd, which turns the event loop until
 * the outcome arrives. Tests set the fake's fields, or replace its upload answer or whole handler,
 * before a run to provoke refusals, paging, foreign links, endless answers and cancellation.
 * Sign-in parsing, settings and multipart bodies are also checked on their own, without a server.
 */
#include "ExportFixture.h"
#include "FakeDocsServer.h"
#include "TestCertificate.h"

#include "export/DocsService.h"
#include "export/GoogleExport.h"
#include "export/MultipartRelated.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <filesystem>
#include <set>

using namespace brindlet;
using namespace brindlet::test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kFeedPath = "/feeds/documents/private/full";
constexpr const char* kSignInPath = "/accounts/ClientLogin";

// A documents service as the tests need it: sign-in with tokens that can be revoked, a documents
// list in pages with "Last-Modified", and uploads that add a spreadsheet, all on a FakeDocsServer.
class FakeDocuments {
public:
    struct Document {
        QByteArray id, title;
        bool spreadsheet = true;
    };
    using Response = FakeDocsServer::Response;
    using Request = FakeDocsServer::Request;

    // The handler captures this, so the object has to stay where it was built: a copy or a move
    // would leave the server calling the old one.
    explicit FakeDocuments(std::optional<QSslConfiguration> tls = std::nullopt) : server(tls) {
        server.setHandler([this](const Request& request) { return answer(request); });
    }

    // The order of the checks matters: sign-in needs no token, an unknown path is a 404 even
    // without one, and lists and uploads alike get a 401 before anything else is looked at. An
    // uploadAnswer set by a test therefore sees requests with a valid token only.
    Response answer(const Request& request) {
        if (request.path() == kSignInPath) {
            const QUrlQuery form(QString::fromUtf8(request.body));
            // Any password but this one is accepted, so a test needs no account set up.
            if (form.queryItemValue("Passwd", QUrl::FullyDecoded) == "wrong")
                return {403, "Error=BadAuthentication\n", {{"Content-Type", "text/plain"}}};
            // Tokens are numbered from 1, so a test can tell from "token2" that a second sign-in
            // took place. Older tokens stay valid until a test clears validTokens.
            const QByteArray token = "token" + QByteArray::number(++tokensIssued);
            validTokens.insert(token);
            return {200, "SID=sid\nLSID=lsid\nAuth=" + token + "\n", {{"Content-Type", "text/plain"}}};
        }
        if (request.path() != kFeedPath) return {404, "", {}};
        const QByteArray authorization = request.header("Authorization");
        // 17 is the length of "GoogleLogin auth=", so mid(17) is the bare token.
        if (!authorization.startsWith("GoogleLogin auth=") || !validTokens.count(authorization.mid(17)))
            return {401, "Token invalid", {{"Content-Type", "text/plain"}}};
        if (request.method == "POST") {
            // A test's own answer replaces the default completely: the document is added to the
            // list only if that answer calls addDocument itself.
            if (uploadAnswer) return uploadAnswer(request);
            addDocument(request.header("Slug"));
            return {201, "<entry xmlns='http://www.w3.org/2005/Atom'/>", {{"Content-Type", "application/atom+xml"}}};
        }
        return listPage(request);
    }

    void addDocument(const QByteArray& title, bool spreadsheet = true) {
        documents.push_back({"doc-" + QByteArray::number(documents.size() + 1), title, spreadsheet});
        // The last digit of the seconds is the document count modulo 10, so adding a document
        // always changes the date: the third gives 10:00:03, the fourth 10:00:04. Without that
        // change a client would get a 304 and miss the new document.
        lastModified = "Mon, 05 Jan 2026 10:00:0" + QByteArray::number(documents.size() % 10) + " GMT";
    }

    Response listPage(const Request& request) {
        // The dates are compared as text, not as times. The whole list has one date, so each page
        // can be answered with a 304 by itself. Before a document is added there is no date and
        // the list is sent in full.
        if (!lastModified.isEmpty() && request.header("If-Modified-Since") == lastModified) return {304, "", {}};
        const QUrlQuery query(QUrl::fromEncoded(request.target).query());
        // start-index counts from 1, as the "next" links write it; a request without it asks for
        // the first page.
        const int start = query.hasQueryItem("start-index") ? query.queryItemValue("start-index").toInt() : 1;
        // With pageSize 0 the page is one larger than the list, so everything fits on it and no
        // "next" link is written.
        const int size = pageSize > 0 ? pageSize : static_cast<int>(documents.size()) + 1;
        QByteArray xml = "<?xml version='1.0' encoding='UTF-8'?>\n<feed xmlns='http://www.w3.org/2005/Atom'>"
                         "<title>Available Documents</title>"
                         "<link rel='http://schemas.google.com/g/2005#post' type='application/atom+xml' href='" +
                         postLink + "'/>";
        // The link is written while documents remain after this page. With 5 documents and pages
        // of 2, start 1 gives 2 < 5 and a link to 3, start 3 gives 4 < 5 and a link to 5, and
        // start 5 gives 6 < 5, which is false, so the third page is the last. The address is a
        // bare path, which the client has to resolve against the host.
        if (start - 1 + size < static_cast<int>(documents.size()))
            xml += "<link rel='next' href='" + QByteArray(kFeedPath) +
                   "?max-results=1000&amp;start-index=" + QByteArray::number(start + size) + "'/>";
        for (int i = start - 1; i < std::min<int>(start - 1 + size, documents.size()); ++i) {
            const Document& document = documents[i];
            xml += "<entry><id>https://docs.example/" + document.id + "</id><title type='text'>" + document.title +
                   "</title><category scheme='http://schemas.google.com/g/2005#kind' term='" +
                   (document.spreadsheet ? "http://schemas.google.com/docs/2007#spreadsheet"
                                         : "http://schemas.google.com/docs/2007#document") +
                   "'/></entry>";
        }
        xml += "</feed>";
        std::vector<std::pair<QByteArray, QByteArray>> headers{{"Content-Type", "application/atom+xml"}};
        if (!lastModified.isEmpty()) headers.emplace_back("Last-Modified", lastModified);
        return {200, xml, headers};
    }

    FakeDocsServer server;
    std::vector<Document> documents;
    std::set<QByteArray> validTokens;
    int tokensIssued = 0;
    int pageSize = 0;
    QByteArray lastModified;
    // Where the list tells the client to upload. Its initial value asks the server for its
    // address, so server must be declared before it.
    QByteArray postLink = server.base().toEncoded() + kFeedPath;
    // Empty means the default: add a spreadsheet titled by the Slug header and answer 201.
    std::function<Response(const Request&)> uploadAnswer;
};

TEST(SignInAnswer, TheTokenIsTheAuthLineAndOnlyWhatAHeaderCanCarry) {
    // The first Auth line wins, and blanks before it and the line end after it are dropped. A
    // token with a control character, a space or a non-ASCII byte inside gives an empty result
    // instead of a shortened one, since it would go into a request header. The case with a NUL
    // byte needs an explicit length, or the text would end at that byte.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"SID=sid\nLSID=lsid\nAuth=abc123\n", "abc123"},
        {"Auth=abc123\r\n", "abc123"},
        {"  Auth=first\nAuth=second\n", "first"},
        {"SID=sid\nLSID=lsid\n", ""},
        {"Auth=\n", ""},
        {"Auth=abc\rX-Injected: 1\n", ""},
        {"Auth=ab c\n", ""},
        {QByteArray("Auth=ab\0c\n", 11), ""},
        {"Auth=t\xc3\xa4st\n", ""},
    };
    for (const auto& [answer, token] : cases) EXPECT_EQ(signInToken(answer), token) << answer.toStdString();
}

// Starts the chain and runs the event loop until it ends, 20 s at most.
ExportOutcome runToEnd(GoogleExport& chain) {
    // Stays empty until the callback runs, which is how the loop below tells "not finished" from
    // any outcome.
    std::optional<ExportOutcome> outcome;
    EXPECT_TRUE(chain.exportToGoogle([&outcome](const ExportOutcome& done) { outcome = done; }));
    EXPECT_FALSE(outcome) << "the outcome comes from the event loop";
    // The refused call must return false and must also leave its callback alone; the first chain
    // has to go on undisturbed.
    EXPECT_FALSE(chain.exportToGoogle([](const ExportOutcome&) { ADD_FAILURE() << "a second chain ran"; }))
        << "one export runs at a time";
    QElapsedTimer waited;
    waited.start();
    while (!outcome && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(chain.isRunning());
    // On a timeout an error outcome comes back, so the caller's own checks fail with a message
    // instead of the test hanging.
    return outcome.value_or(ExportOutcome::error("no outcome within 20 s"));
}

class DocsExportTest : public ExportTest {
protected:
    DocsExportTest() {
        app().setGoogleUserID("alice");
        // The ampersand and the space would break the form body if they were not escaped: the
        // service must receive p%26ss%20word.
        app().setGooglePassword("p&ss word");
    }

    // Both base addresses lead to the same fake server, which tells sign-in and documents apart by
    // path. Reads docs, so it can be called only once docs exists.
    DocsSettings settings() {
        DocsSettings settings;
        settings.accountsBaseURL = docs.server.base().toString().toStdString();
        settings.docsBaseURL = docs.server.base().toString().toStdString();
        settings.mailDomain = "example.org";
        return settings;
    }

    ExportOutcome run() { return runToEnd(google); }

    std::vector<FakeDocsServer::Request> signIns() const { return docs.server.requestsTo(kSignInPath); }
    // Lists and uploads share one path, so the method separates them: GET for pages of the list,
    // POST for uploads. The requests keep the order in which the server reports them.
    std::vector<FakeDocsServer::Request> feedRequests(const QByteArray& method) const {
        std::vector<FakeDocsServer::Request> found;
        for (const auto& request : docs.server.requestsTo(kFeedPath))
            if (request.method == method) found.push_back(request);
        return found;
    }

    // The order of these members matters: service is built from settings(), which asks docs for
    // the server's address, and google is built from builder and service. Destruction runs the
    // other way, so the chain goes before what it was given.
    FakeDocuments docs;
    // Read by the handler of the cancellation test only: while true, the documents list does not
    // come to an end.
    bool stalling = true;
    DocsService service{settings()};
    ExportBuilder builder = exportBuilderOf(app(), options, "en_US");
    GoogleExport google{app(), builder, service};
};

// The same name, without a file extension, serves as the title and the Slug of the upload.
std::string exportFilePath(const std::string& documentsFolder, const char* mode) {
    return (fs::path(documentsFolder) / (std::string("BrindletExport - ") + mode)).string();
}

} // namespace

TEST_F(DocsExportTest, TheUserIdIsTrimmedAndABareOneGetsTheMailDomain) {
    const struct {
        const char* typed;
        const char* signedInAs;
    } cases[] = {{"  alice \r\n", "alice%40example.org"}, {"\tbob@corp.example ", "bob%40corp.example"}};
    for (const auto& c : cases) {
        app().setGoogleUserID(c.typed);
        EXPECT_EQ(run().alert, ExportOutcome::Alert::Success) << c.typed;
        const auto request = signIns().back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.body,
                  QByteArray("Email=") + c.signedInAs +
                      "&Passwd=p%26ss%20word&source=Brindlet&service=writely&accountType=HOSTED_OR_GOOGLE");
        EXPECT_EQ(request.header("Content-Type").split(';').front(), "application/x-www-form-urlencoded");
    }
    EXPECT_EQ(signIns().size(), 2u) << "a changed user ID signs in again";
}

TEST_F(DocsExportTest, WithoutCredentialsNothingSignsInAndTheListGoesWithoutAuthorization) {
    // An empty password, a user ID of blanks only and a missing value all count as having no
    // credentials.
    const struct {
        std::optional<std::string> user, password;
    } cases[] = {{"alice", ""}, {"   ", "secret"}, {std::nullopt, std::nullopt}, {"alice", std::nullopt}};
    for (const auto& c : cases) {
        app().setGoogleUserID(c.user);
        app().setGooglePassword(c.password);
        const ExportOutcome outcome = run();
        EXPECT_TRUE(outcome.failed());
        EXPECT_EQ(outcome.message, kDocListFailedMessage);
        EXPECT_EQ(outcome.message.rfind("Check User ID and Password", 0), 0u);
        ASSERT_TRUE(google.mDocListFetchError());
        EXPECT_EQ(google.mDocListFetchError()->code, 401);
    }
    EXPECT_TRUE(signIns().empty());
    const auto lists = feedRequests("GET");
    // One list request for each of the four cases: with no credentials to sign in with, the 401 is
    // not followed by a repeat.
    ASSERT_EQ(lists.size(), 4u);
    for (const auto& list : lists) EXPECT_FALSE(list.has("Authorization"));
    EXPECT_TRUE(feedRequests("POST").empty());
}

TEST_F(DocsExportTest, ARefusedSignInEndsInTheListAlert) {
    app().setGooglePassword("wrong");
    const ExportOutcome outcome = run();
    EXPECT_EQ(outcome.message, kDocListFailedMessage);
    EXPECT_EQ(signIns().size(), 1u);
    // The 403 ends the chain at the sign-in, so the list is not asked for, and the one sign-in
    // above shows that it was not tried again.
    EXPECT_TRUE(docs.server.requestsTo(kFeedPath).empty());
}

TEST_F(DocsExportTest, TheTokenIsReusedWhileTheCredentialsStayAndDroppedWhenTheyChange) {
    EXPECT_EQ(run().message, kSpreadsheetCreatedMessage);
    EXPECT_EQ(run().message, kSpreadsheetCreatedMessage);
    EXPECT_EQ(signIns().size(), 1u);
    for (const auto& request : docs.server.requestsTo(kFeedPath))
        EXPECT_EQ(request.header("Authorization"), "GoogleLogin auth=token1");
    // A second export in the same run uploads a second spreadsheet of the same title.
    ASSERT_EQ(docs.documents.size(), 2u);
    EXPECT_EQ(docs.documents[0].title, docs.documents[1].title);

    // The user ID stays the same here: a new password alone is enough to drop the kept token.
    app().setGooglePassword("another password");
    EXPECT_EQ(run().message, kSpreadsheetCreatedMessage);
    EXPECT_EQ(signIns().size(), 2u);
    EXPECT_EQ(docs.server.requests().back().header("Authorization"), "GoogleLogin auth=token2");
}

TEST_F(DocsExportTest, EveryPageOfTheListIsFetchedAndAnUnchangedListComesFromTheCache) {
    // Even numbers become spreadsheets and odd ones plain documents. The feed must hold both
    // kinds, so a filter by kind while reading the list would show in the count of 5.
    for (int i = 0; i < 5; ++i) docs.addDocument("Older " + QByteArray::number(i), i % 2 == 0);
    // Two to a page makes three pages, starting at 1, 3 and 5.
    docs.pageSize = 2;
    // The uploads are taken without changing the list.
    docs.uploadAnswer = [](const FakeDocsServer::Request&) { return FakeDocsServer::Response{201, "", {}}; };
    EXPECT_EQ(run().alert, ExportOutcome::Alert::Success);
    ASSERT_TRUE(google.mDocListFeed());
    EXPECT_EQ(google.mDocListFeed()->entries.size(), 5u);
    EXPECT_EQ(google.mDocListFeed()->entries[4].title, "Older 4");
    const auto pages = feedRequests("GET");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].target, QByteArray(kFeedPath) + "?max-results=1000");
    // The feed writes this link with &amp;, so a plain & here shows that the link went through XML
    // decoding before it was requested.
    EXPECT_EQ(pages[2].target, QByteArray(kFeedPath) + "?max-results=1000&start-index=5");
    for (const auto& page : pages) {
        EXPECT_EQ(page.header("Accept"), "application/atom+xml, text/xml");
        EXPECT_EQ(page.header("Cache-Control"), "no-cache");
        EXPECT_TRUE(page.header("User-Agent").startsWith("Brindlet"));
        // Nothing is cached on the first run, so there is no date to send yet.
        EXPECT_FALSE(page.has("If-Modified-Since"));
    }

    // Nothing changed between two exports: the server answers 304 and the kept pages serve.
    EXPECT_EQ(run().alert, ExportOutcome::Alert::Success);
    const auto again = feedRequests("GET");
    ASSERT_EQ(again.size(), 6u);
    // Requests 3 to 5 belong to the second run. All three pages are asked for again, each with the
    // date kept from the first run; a 304 carries no body, so the entries checked below can come
    // only from the kept pages.
    for (size_t page = 3; page < 6; ++page) EXPECT_EQ(again[page].header("If-Modified-Since"), docs.lastModified);
    EXPECT_EQ(google.mDocListFeed()->entries.size(), 5u);
    EXPECT_EQ(google.mDocListFeed()->entries[3].title, "Older 3");
}

TEST_F(DocsExportTest, A401IsAnsweredByOneFreshSignInAndTheRequestIsRepeatedOnce) {
    EXPECT_EQ(run().alert, ExportOutcome::Alert::Success);
    docs.validTokens.clear(); // the service revokes the token between two exports
    EXPECT_EQ(run().message, kSpreadsheetCreatedMessage);
    EXPECT_EQ(signIns().size(), 2u);
    const auto lists = feedRequests("GET");
    // One list from the first run, then two from the second: the attempt with the revoked token1
    // and its repeat with token2.
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[1].header("Authorization"), "GoogleLogin auth=token1");
    EXPECT_EQ(lists[2].header("Authorization"), "GoogleLogin auth=token2");

    // A service that keeps refusing gets one repeat, not more.
    docs.uploadAnswer = [](const FakeDocsServer::Request&) {
        return FakeDocsServer::Response{401, "still no", {{"Content-Type", "text/plain"}}};
    };
    // The list is still served with token2. The upload then gets a 401, a third sign-in brings
    // token3, the repeated upload gets a 401 as well, and the export gives up.
    const ExportOutcome refused = run();
    EXPECT_TRUE(refused.failed());
    EXPECT_NE(refused.message.find("401"), std::string::npos);
    EXPECT_EQ(feedRequests("POST").size(), 4u) << "two uploads so far, then the refused one and its repeat";
    EXPECT_EQ(signIns().size(), 3u);
}

TEST_F(DocsExportTest, A503CountsAsSuccessOnlyWhenANewSpreadsheetOfTheTitleAppeared) {
    // An earlier export of the same title is in the list already: only a new one counts.
    docs.addDocument("BrindletExport - Transactions");
    // Same title but another kind, so it must not be counted as a spreadsheet before the upload
    // either.
    docs.addDocument("BrindletExport - Transactions", false);
    // The service stores the upload and still answers 503. Adding the document also changes the
    // list's date, so the second fetch gets the full list rather than a 304.
    docs.uploadAnswer = [this](const FakeDocsServer::Request& request) {
        docs.addDocument(request.header("Slug"));
        return FakeDocsServer::Response{503, "busy", {{"Content-Type", "text/plain"}}};
    };
    EXPECT_EQ(run().message, kSpreadsheetCreatedMessage);
    EXPECT_EQ(feedRequests("GET").size(), 2u) << "the list was fetched again";

    // This time nothing is added. The list shows the same spreadsheets as before the upload, and
    // the two that already have the title must not turn the failure into a success.
    docs.uploadAnswer = [](const FakeDocsServer::Request&) {
        return FakeDocsServer::Response{503, "Service Unavailable", {{"Content-Type", "text/plain"}}};
    };
    const ExportOutcome refused = run();
    EXPECT_TRUE(refused.failed());
    EXPECT_NE(refused.message.find("503"), std::string::npos);
    EXPECT_NE(refused.message.find("Service Unavailable"), std::string::npos);

    // A document of another kind with the title is not the spreadsheet.
    docs.uploadAnswer = [this](const FakeDocsServer::Request& request) {
        docs.addDocument(request.header("Slug"), false);
        return FakeDocsServer::Response{503, "", {}};
    };
    EXPECT_TRUE(run().failed());
}

TEST_F(DocsExportTest, AnotherRefusalShowsItsDescription) {
    docs.uploadAnswer = [](const FakeDocsServer::Request&) {
        // A plain-text description is shown to the user without its control character, while the
        // tags stay as ordinary text.
        return FakeDocsServer::Response{400, "Invalid upload: \x01<b>bad</b>", {{"Content-Type", "text/plain"}}};
    };
    const ExportOutcome outcome = run();
    EXPECT_TRUE(outcome.failed());
    EXPECT_EQ(outcome.message, "The documents service refused the request (HTTP status 400). Invalid upload: "
                               "<b>bad</b>");
    EXPECT_EQ(feedRequests("GET").size(), 1u) << "only a 503 fetches the list again";

    docs.uploadAnswer = [](const FakeDocsServer::Request&) {
        // An HTML body is an error page rather than a description, so the message ends after the
        // status.
        return FakeDocsServer::Response{500, "<html>oops</html>", {{"Content-Type", "text/html"}}};
    };
    EXPECT_EQ(run().message, "The documents service refused the request (HTTP status 500).");
}

TEST_F(DocsExportTest, TheUploadIsTheExactMultipartBodyWithItsHeaders) {
    options.setAccountMode("All Accounts");
    EXPECT_EQ(run().alert, ExportOutcome::Alert::Success);
    const auto uploads = feedRequests("POST");
    ASSERT_EQ(uploads.size(), 1u);
    const auto& upload = uploads.front();

    const std::string path = exportFilePath(ledger.documentsFolder(), "Transactions");
    ASSERT_TRUE(fs::exists(path));
    // The file holds the user's financial data: its owner may read and write it, and nobody else
    // has any access.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    const std::string csv = builder.getFileContentsCSV();
    // The notice belongs to QIF mail and must not get into the spreadsheet's data.
    EXPECT_EQ(csv.find(kQifMailNotice), std::string::npos);

    // Written out by hand instead of built with MultipartRelated, so a mistake in that class
    // cannot hide in both sides of the comparison. The body starts with a line break before the
    // first boundary, and the CSV goes in unchanged, followed by the closing boundary with its two
    // extra dashes.
    const QByteArray expected =
        "\r\n--END_OF_PART\r\n"
        "Content-Type: application/atom+xml; charset=UTF-8\r\n"
        "\r\n"
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><entry xmlns=\"http://www.w3.org/2005/Atom\">"
        "<title>BrindletExport - Transactions</title>"
        "<category scheme=\"http://schemas.google.com/g/2005#kind\" "
        "term=\"http://schemas.google.com/docs/2007#spreadsheet\"/></entry>\n"
        "\r\n--END_OF_PART\r\n"
        "Content-Transfer-Encoding: binary\r\n"
        "Content-Type: text/csv\r\n"
        "\r\n" +
        QByteArray::fromStdString(csv) + "\r\n--END_OF_PART--\r\n";
    EXPECT_EQ(upload.body, expected);
    EXPECT_EQ(upload.target, kFeedPath);
    EXPECT_EQ(upload.header("Content-Type"), "multipart/related; boundary=\"END_OF_PART\"");
    EXPECT_EQ(upload.header("MIME-Version"), "1.0");
    EXPECT_EQ(upload.header("Slug"), "BrindletExport - Transactions");
    // The length counts the bytes of the whole body, boundaries included, not its characters.
    EXPECT_EQ(upload.header("Content-Length"), QByteArray::number(expected.size()));
    EXPECT_EQ(upload.header("Authorization"), "GoogleLogin auth=token1");
    EXPECT_EQ(upload.header("Accept"), "application/atom+xml, text/xml");
    EXPECT_EQ(upload.header("Cache-Control"), "no-cache");
    EXPECT_TRUE(upload.header("User-Agent").startsWith("Brindlet"));
}

TEST_F(DocsExportTest, BudgetTotalsUploadTheirOwnFile) {
    // The builder was made before this line, so the test also relies on it reading the options at
    // the time of the export.
    options.setDataMode("Budget Totals");
    std::vector<float> progress;
    builder.setProgress([&progress](float done) { progress.push_back(done); });
    EXPECT_EQ(run().alert, ExportOutcome::Alert::Success);
    EXPECT_EQ(feedRequests("POST").front().header("Slug"), "BrindletExport - Budget Totals");
    EXPECT_TRUE(fs::exists(exportFilePath(ledger.documentsFolder(), "Budget Totals")));
    EXPECT_EQ(progress.size(), 4u);
}

TEST_F(DocsExportTest, AnExportFileThatCannotBeWrittenEndsInNoDataToExport) {
    // A folder at the file's path stops the write even for a user whom file permissions would not
    // stop, such as root.
    fs::create_directories(exportFilePath(ledger.documentsFolder(), "Transactions")); // a folder in its place
    const ExportOutcome outcome = run();
    EXPECT_EQ(outcome.message, kNoDataMessage);
    EXPECT_TRUE(feedRequests("POST").empty());
}

TEST_F(DocsExportTest, LinksToAnotherHostAreNotFollowed) {
    // 127.0.0.2 is a loopback address too, but not the documents host: it must never see the token.
    docs.postLink = "http://127.0.0.2:" + QByteArray::number(docs.server.base().port()) + kFeedPath;
    const ExportOutcome outcome = run();
    EXPECT_TRUE(outcome.failed());
    EXPECT_NE(outcome.message.find("another host"), std::string::npos);
    EXPECT_TRUE(feedRequests("POST").empty());
}

TEST_F(DocsExportTest, PlainHttpIsRefusedForAHostBeyondThisMachine) {
    DocsSettings remote = settings();
    // Names under .invalid are reserved and never resolve, so no real host could be reached even
    // if the address were let through.
    remote.accountsBaseURL = "http://docs.invalid";
    remote.docsBaseURL = "http://docs.invalid";
    DocsService insecure(remote);
    GoogleExport elsewhere(app(), builder, insecure);
    EXPECT_EQ(runToEnd(elsewhere).message, kDocListFailedMessage);
    ASSERT_TRUE(elsewhere.mDocListFetchError());
    EXPECT_NE(elsewhere.mDocListFetchError()->description.find("not a secure"), std::string::npos);

    EXPECT_TRUE(DocsService::isPermittedAddress(QUrl("https://docs.example.com/feeds")));
    EXPECT_TRUE(DocsService::isPermittedAddress(QUrl("http://127.0.0.1:8080/")));
    EXPECT_TRUE(DocsService::isPermittedAddress(QUrl("http://[::1]:8080/")));
    EXPECT_TRUE(DocsService::isPermittedAddress(QUrl("http://localhost/")));
    EXPECT_FALSE(DocsService::isPermittedAddress(QUrl("http://10.0.0.1/")));
    EXPECT_FALSE(DocsService::isPermittedAddress(QUrl("ftp://127.0.0.1/")));
    EXPECT_FALSE(DocsService::isPermittedAddress(QUrl("http://127.0.0.1.example.com/")));
}

// Servers that answer without end, past any size, or a byte at a time: the client cuts each off
// at its limit or deadline, keeps nothing of it, and the user is told what the service did. The
// limits are small here so that the test sends little; a server without them would send its
// 64 MiB (or drip for seconds) and the export would end otherwise.
TEST_F(DocsExportTest, AHostileServerIsCutOffAndTheUserToldWhatItDid) {
    using Stream = FakeDocsServer::Response::Stream;
    constexpr qint64 kMiB = 1024 * 1024;
    // One block of 64 KiB; the 1024 blocks of the fast list and upload cases make up the 64 MiB
    // mentioned above.
    const QByteArray zeros(64 * 1024, '0');
    struct Case {
        const char* name;
        const char* path;  // where the hostile answer comes from
        QByteArray method; // of that request
        QByteArray begins; // the answer's first bytes
        Stream stream;     // and what follows them
        // The cases about size use 60 s, longer than runToEnd waits, so the deadline cannot be
        // what ends them. The dripping cases use 1 s and send so few bytes that no size limit can
        // be reached, which leaves the deadline as the only way to be cut off.
        int deadline;      // of every request, in milliseconds
        const char* message;
    };
    const Case cases[] = {
        {"a huge documents list",
         kFeedPath,
         "GET",
         "<feed>",
         {zeros, 1024, 0, 1024 * 1024 * 1024},
         60000,
         kTooMuchMessage},
        {"an endless documents list", kFeedPath, "GET", "<feed>", {zeros, 1024, 0, -1}, 60000, kTooMuchMessage},
        {"a huge sign-in",
         kSignInPath,
         "POST",
         "SID=sid\nAuth=",
         {QByteArray(64 * 1024, 'a'), 256, 0, -1},
         60000,
         kTooMuchMessage},
        {"an endless answer to the upload", kFeedPath, "POST", "<entry>", {zeros, 1024, 0, -1}, 60000, kTooMuchMessage},
        {"a documents list dripping a byte at a time",
         kFeedPath,
         "GET",
         "<feed>",
         {"0", 100, 50, -1},
         1000,
         kTooSlowMessage},
        {"a sign-in dripping a byte at a time", kSignInPath, "POST", "SID=", {"0", 100, 50, -1}, 1000, kTooSlowMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDocuments hostile;
        hostile.server.setHandler([&](const FakeDocsServer::Request& request) {
            // Other requests get the normal answers, so the chain really arrives at the step under
            // test: the endless answer to the upload needs a working sign-in and list first.
            if (request.path() != c.path || request.method != c.method) return hostile.answer(request);
            FakeDocsServer::Response answer(200, c.begins);
            answer.stream = c.stream;
            return answer;
        });
        DocsSettings settings;
        settings.accountsBaseURL = settings.docsBaseURL = hostile.server.base().toString().toStdString();
        DocsLimits limits;
        // The sign-in has a much smaller limit than other answers, since it is expected to hold a
        // few short lines.
        limits.signInBytes = 4 * 1024;
        limits.answerBytes = 256 * 1024;
        limits.deadlineMilliseconds = c.deadline;
        DocsService service(settings, limits);
        GoogleExport chain(app(), builder, service);
        const ExportOutcome outcome = runToEnd(chain);
        EXPECT_TRUE(outcome.failed());
        EXPECT_EQ(outcome.message, c.message);
        // The bound lies far above the 256 KiB limit, because data already in socket buffers
        // counts as sent. It still catches the sign-in case, where 256 blocks of 64 KiB come to 16
        // MiB.
        EXPECT_LT(hostile.server.bytesSent(), 16 * kMiB) << "the client stopped taking the answer";
        // "GoogleLogin auth=token1" has 23 characters. A header of 100 or more would mean that the
        // cut-off sign-in answer, a long run of "a" after Auth=, had been used as a token.
        for (const auto& request : hostile.server.requestsTo(kFeedPath))
            EXPECT_LT(request.header("Authorization").size(), 100) << "no answer goes on as a header";
    }
}

// Cancelled while it waits for a server that never answers: no outcome comes, nothing is left
// under way, and the next export runs on its own.
TEST_F(DocsExportTest, ACancelledExportEndsAtOnceAndTheNextOneRunsOnItsOwn) {
    docs.server.setHandler([this](const FakeDocsServer::Request& request) {
        // Sign-in and uploads are answered as usual; just the list is held up, which puts the
        // export at a known point when it is cancelled.
        if (request.path() != kFeedPath || request.method != "GET" || !stalling) return docs.answer(request);
        FakeDocsServer::Response answer(200, "<feed>");
        answer.stream = FakeDocsServer::Response::Stream{"0", 1000, 20, -1};
        return answer;
    });
    bool finished = false;
    ASSERT_TRUE(google.exportToGoogle([&finished](const ExportOutcome&) { finished = true; }));
    QElapsedTimer waited;
    waited.start();
    // Waits until the server has seen the list request, so that the cancel hits a request under
    // way and not one still to be sent.
    while (feedRequests("GET").empty() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    ASSERT_EQ(feedRequests("GET").size(), 1u);
    google.cancel();
    EXPECT_FALSE(google.isRunning());
    // Turns the event loop after the cancel, so a late reply would get its chance to call the
    // callback and be noticed.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(finished);

    stalling = false;
    EXPECT_EQ(run().message, kSpreadsheetCreatedMessage);
    EXPECT_FALSE(finished) << "the cancelled export's answer never arrives";
    // The one upload is from the second export: the cancelled one had not got past the list.
    EXPECT_EQ(feedRequests("POST").size(), 1u);
}

TEST(DocsSettingsTest, HostsAndMailDomainComeFromTheSettingsWithThePublicServiceAsDefault) {
    QTemporaryDir folder;
    const std::string file = folder.filePath("Brindlet.ini").toStdString();
    // The file does not exist yet, so the values come from the defaults.
    const DocsSettings defaults = DocsSettings::of(Settings::read(file));
    EXPECT_EQ(defaults.accountsBaseURL, "https://www.google.com");
    EXPECT_EQ(defaults.docsBaseURL, "https://docs.google.com");
    EXPECT_EQ(defaults.mailDomain, "gmail.com");

    QSettings store(QString::fromStdString(file), QSettings::IniFormat);
    store.setValue("googleAccountsBaseURL", "https://accounts.example.org");
    store.setValue("googleDocsBaseURL", "https://docs.example.org/base/");
    store.setValue("googleMailDomain", "example.org");
    // Writes the values to disk; Settings::read opens the file by its path and would not see what
    // is still held in memory.
    store.sync();
    const DocsSettings chosen = DocsSettings::of(Settings::read(file));
    EXPECT_EQ(chosen.accountsBaseURL, "https://accounts.example.org");
    EXPECT_EQ(chosen.mailDomain, "example.org");
    // The base address has a path and a trailing slash: the path is kept, and the feed path is
    // joined with a single slash.
    EXPECT_EQ(DocsService(chosen).documentsFeedURL().toString(),
              "https://docs.example.org/base/feeds/documents/private/full");
}

TEST(MultipartRelatedTest, APartHoldingTheBoundaryGetsALongerOne) {
    // Traced: END_OF_PART occurs in the first part, so the first number is appended in hex, giving
    // END_OF_PARTabc. That occurs in the second part, so the next number, abd, is appended to it,
    // and END_OF_PARTabcabd is in neither.
    quint32 next = 0xabc;
    const MultipartRelated multipart = MultipartRelated::make(
        {{{{"content-type", "text/plain"}, {"Alpha", "1"}}, "one END_OF_PART two"}, {{}, "END_OF_PARTabc"}},
        [&next] { return next++; });
    EXPECT_EQ(multipart.boundary, "END_OF_PARTabcabd");
    EXPECT_EQ(multipart.contentType(), "multipart/related; boundary=\"END_OF_PARTabcabd\"");
    // The headers come out sorted by name, Alpha before content-type, although they were given the
    // other way round. A part without headers still has the blank line that separates headers from
    // content.
    EXPECT_EQ(multipart.body,
              "\r\n--END_OF_PARTabcabd\r\nAlpha: 1\r\ncontent-type: text/plain\r\n\r\none END_OF_PART two"
              "\r\n--END_OF_PARTabcabd\r\n\r\nEND_OF_PARTabc\r\n--END_OF_PARTabcabd--\r\n");
}

// The sign-in must never reach a peer whose certificate is not trusted; with the certificate
// trusted the same server serves the whole export over TLS.
TEST_F(DocsExportTest, OverHttpsOnlyATrustedCertificateIsTalkedTo) {
    ASSERT_TRUE(QSslSocket::supportsSsl());
    const TestCertificate made = TestCertificate::make();
    ASSERT_FALSE(made.certificate.isNull());
    QSslConfiguration serverTls = QSslConfiguration::defaultConfiguration();
    serverTls.setLocalCertificate(made.certificate);
    serverTls.setPrivateKey(made.key);
    // The server does not ask the client for a certificate; the client's check of the server is
    // what is tested.
    serverTls.setPeerVerifyMode(QSslSocket::VerifyNone);
    FakeDocuments secure(serverTls);
    DocsSettings overTls;
    overTls.accountsBaseURL = overTls.docsBaseURL = secure.server.base().toString().toStdString();
    // Makes sure the server really speaks TLS, since plain HTTP to loopback is permitted and would
    // let the export through without a certificate.
    ASSERT_EQ(overTls.docsBaseURL.rfind("https://127.0.0.1:", 0), 0u);

    auto exportTo = [this](DocsService& service) {
        GoogleExport chain(app(), builder, service);
        return runToEnd(chain);
    };

    DocsService untrusting(overTls);
    EXPECT_EQ(exportTo(untrusting).message, kDocListFailedMessage);
    EXPECT_TRUE(secure.server.requests().empty()) << "nothing, the password least of all, went to the server";

    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    // The default configuration is shared by the whole process, so it is put back right after the
    // run. Nothing in between may leave the test early, or later tests would go on trusting this
    // certificate.
    QSslConfiguration trusting = before;
    trusting.addCaCertificate(made.certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    DocsService trusted(overTls);
    const ExportOutcome outcome = exportTo(trusted);
    QSslConfiguration::setDefaultConfiguration(before);
    EXPECT_EQ(outcome.message, kSpreadsheetCreatedMessage);
    EXPECT_EQ(secure.server.requestsTo(kSignInPath).size(), 1u);
    EXPECT_EQ(secure.documents.size(), 1u);
}

// The only test of this binary that makes the process's one service.
TEST_F(DocsExportTest, TheSharedServiceFindsItsHostsInTheApplicationsSettings) {
    // These have to be written before the export below is built and run, because the shared
    // service takes its hosts from them when it is first made.
    ledger.writeSetting("googleAccountsBaseURL", docs.server.base().toString().toStdString());
    ledger.writeSetting("googleDocsBaseURL", docs.server.base().toString().toStdString());
    ledger.writeSetting("googleMailDomain", "shared.example");
    GoogleExport shared(app(), builder);
    EXPECT_EQ(runToEnd(shared).message, kSpreadsheetCreatedMessage);
    EXPECT_TRUE(signIns().front().body.startsWith("Email=alice%40shared.example&"));
    // Empty settings still give the same object, so settings passed after the service exists do
    // not replace it.
    EXPECT_EQ(&shared.docsService(), &DocsService::shared(DocsSettings{}));
}
