#pragma once

#include "DocsFeed.h"
#include "MultipartRelated.h"
#include "core/Settings.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

// How much and how long the service takes from a server: an answer past its size is cut off, and
// so is a request still under way at its deadline, however slowly the bytes drip in.
struct DocsLimits {
    qint64 signInBytes = 16 * 1024;       // a sign-in answer: a few lines
    qint64 answerBytes = 8 * 1024 * 1024; // a page of the documents list, or an upload's answer
    int silenceMilliseconds = 60000;      // no byte in either direction for this long
    int deadlineMilliseconds = 300000;    // a whole request, from its start
};

// A refused or failed request: the HTTP status of a refusal (0 when no answer came), a text for
// the user, and whether the server sent too much or took too long, which the user is told as such.
struct DocsError {
    enum class Kind { Failed, TooMuch, TooSlow };
    int code = 0;
    std::string description;
    Kind kind = Kind::Failed;
};

// The descriptions of a request the service cut off; keys of the user's texts.
inline constexpr const char* kTooMuchMessage =
    QT_TRANSLATE_NOOP("Brindlet", "The documents service sent more than an export takes, so the export stopped.");
inline constexpr const char* kTooSlowMessage =
    QT_TRANSLATE_NOOP("Brindlet", "The documents service took too long to answer, so the export stopped.");

// A client of the documents list protocol (Atom feeds, ClientLogin sign-in) over HTTPS.
//
// Sign-in happens before a request when credentials are set and no token is held, and again once
// when a request made with credentials is answered 401. The token is kept while the same
// credentials are set again. Every request: 60 seconds of silence at most and the deadline of its
// limits, an answer no larger than its limit, no locally cached answer, the "Authorization" (when
// signed in), "User-Agent", "Accept" and "Cache-Control" headers, TLS peer verification, no
// redirects followed. Only https:// addresses are used, or http:// to a loopback
// host; links a feed names must stay on the documents host, which is the only one that sees the
// token after sign-in.
class DocsService final : public QObject {
public:
    explicit DocsService(DocsSettings settings, DocsLimits limits = {}, QObject* parent = nullptr);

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

    // Drops every request under way: none of their callbacks is called.
    void cancelRequests();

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
        DocsError::Kind kind = DocsError::Kind::Failed;
    };
    static std::string describe(const Answer& answer);
    using AnswerDone = std::function<void(const Answer& answer)>;

    void send(const Request& request, AnswerDone done, bool afterFreshSignIn = false);
    void signIn(std::function<void(std::optional<DocsError>)> done);
    // Starts the request; `done` gets its answer, or the failure when it came to none, was cut off
    // past `mostBytes` or at the deadline.
    void start(const Request& request, bool withToken, qint64 mostBytes, AnswerDone done);
    void fetchPage(const QUrl& url, std::shared_ptr<DocsFeed> collected, std::vector<QUrl> seen, FeedDone done);
    bool isOnDocumentsHost(const QUrl& url) const;

    DocsSettings settings_;
    DocsLimits limits_;
    QNetworkAccessManager network_;
    std::vector<QPointer<QNetworkReply>> underWay_;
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
