#pragma once

#include "DocsFeed.h"
#include "MultipartRelated.h"
#include "core/Settings.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <functional>
#include <map>
#include <optional>
#include <string>

class QNetworkReply;

namespace brindlet {

// Where the documents service lives: the hosts and mail domain of the settings, by default the
// public service's.
struct DocsSettings {
    enum class Problem { None, AccountsHost, DocsHost, MailDomain };

    std::string accountsBaseURL = Settings::kPublicAccountsBaseURL;
    std::string docsBaseURL = Settings::kPublicDocsBaseURL;
    std::string mailDomain = Settings::kPublicMailDomain;

    static DocsSettings of(const Settings& settings);
    // The first value the service could not use: a host that is not a plain https base address
    // (http only on the loopback address), or a mail domain that is not a domain name.
    Problem problem() const;
};

// A refused or failed request: the HTTP status of a refusal (0 when no answer came) and a text
// for the user.
struct DocsError {
    int code = 0;
    std::string description;
};

// A client of the documents list protocol (Atom feeds, ClientLogin sign-in) over HTTPS.
//
// Sign-in happens before a request when credentials are set and no token is held, and again once
// when a request made with credentials is answered 401. The token is kept while the same
// credentials are set again. Every request: 60 seconds at most, no locally cached answer, the
// "Authorization" (when signed in), "User-Agent", "Accept" and "Cache-Control" headers, TLS peer
// verification, no redirects followed. Only https:// addresses are used, or http:// to a loopback
// host; links a feed names must stay on the documents host, which is the only one that sees the
// token after sign-in.
class DocsService final : public QObject {
public:
    explicit DocsService(DocsSettings settings, QObject* parent = nullptr);

    // The one service of the process, made with the settings of its first use.
    static DocsService& shared(const DocsSettings& settings);

    const DocsSettings& settings() const { return settings_; }

    // A user name and password, or none. A different pair drops the sign-in token.
    void setUserCredentials(std::optional<std::pair<std::string, std::string>> credentials);

    // The documents feed, and a query of it for at most `maxResults` results.
    QUrl documentsFeedURL() const;
    static QUrl documentsQuery(const QUrl& feedURL, int maxResults);

    // Fetches the feed and every next page after it; calls `done` once, with the feed of all
    // pages or with the error. An earlier answer for an address that carried "Last-Modified"
    // is asked for again with "If-Modified-Since" and reused on 304.
    using FeedDone = std::function<void(std::optional<DocsFeed> feed, DocsError error)>;
    void fetchFeed(const QUrl& url, FeedDone done);

    // Posts a new document as a multipart/related upload of its Atom entry and its bytes; calls
    // `done` once, with no error on success.
    struct Upload {
        std::string title;
        std::string slug;
        QByteArray bytes;
        QByteArray mimeType;
    };
    using UploadDone = std::function<void(std::optional<DocsError> error)>;
    void insertEntry(const Upload& upload, const QUrl& postURL, UploadDone done);

    // The text of "User-Agent": "Brindlet" and the client's own name.
    static QByteArray userAgent();
    // Whether requests may go to the address: https://, or http:// to a loopback host.
    static bool isPermittedAddress(const QUrl& url);

private:
    struct Request {
        QByteArray method;
        QUrl url;
        QByteArray body;
        std::vector<std::pair<QByteArray, QByteArray>> headers;
    };
    struct Answer {
        int status = 0;
        QByteArray body;
        QByteArray contentType;
        QByteArray lastModified;
        std::string failure; // why no answer came, or why the sign-in before it failed
    };
    static std::string describe(const Answer& answer);
    using AnswerDone = std::function<void(const Answer& answer)>;

    void send(const Request& request, AnswerDone done, bool afterFreshSignIn = false);
    void signIn(std::function<void(std::optional<DocsError>)> done);
    QNetworkReply* start(const Request& request, bool withToken);
    void fetchPage(const QUrl& url, std::shared_ptr<DocsFeed> collected, std::vector<QUrl> seen, FeedDone done);
    bool isOnDocumentsHost(const QUrl& url) const;

    DocsSettings settings_;
    QNetworkAccessManager network_;
    std::optional<std::pair<std::string, std::string>> credentials_;
    QByteArray token_;
    struct Dated {
        QByteArray lastModified;
        QByteArray body;
    };
    std::map<QString, Dated> dated_; // by the encoded address
};

// The description of an answer that is not a success.
std::string describeRefusal(int status, const QByteArray& contentType, const QByteArray& body);

// The sign-in token of a sign-in answer: the value of its "Auth" line. None (empty) when it has no
// such line, or when the value holds anything but visible ASCII, which a header could not carry.
QByteArray signInToken(const QByteArray& answer);

} // namespace brindlet
