/*
 * Talks to the documents service without blocking: every request goes through start(), which
 * enforces the size and time limits and turns the reply into an Answer. send() sits above it,
 * checks the address, signs in when credentials are set but no token is held, and repeats a
 * request once after a 401. fetchFeed() follows the feed page by page through fetchPage(), and
 * insertEntry() posts a document to an address such a feed named. The token, the credentials, the
 * dated answers and the list of running replies are shared by all requests, so callbacks have to
 * allow for changes made while they waited.
 */
#include "DocsService.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <memory>
#include <utility>

namespace brindlet {
namespace {

constexpr int kMostPages = 1000;
constexpr const char* kSignInPath = "/accounts/ClientLogin";
constexpr const char* kDocumentsFeedPath = "/feeds/documents/private/full";
constexpr const char* kSource = "Brindlet";
constexpr const char* kServiceName = "writely";
constexpr const char* kAccountType = "HOSTED_OR_GOOGLE";

// Characters such as "&", "=" and "+" in a password would otherwise split or alter the form body;
// "a&b" becomes "a%26b".
QByteArray formValue(const std::string& value) { return QUrl::toPercentEncoding(QString::fromStdString(value)); }

// Trailing slashes of the base are dropped because each path begins with one: a base path of "/x/"
// and "/feeds" give "/x/feeds", and a base without a path gives "/feeds".
QUrl joined(const std::string& base, const char* path) {
    QUrl url(QString::fromStdString(base));
    QString prefix = url.path();
    while (prefix.endsWith('/')) prefix.chop(1);
    url.setPath(prefix + path);
    return url;
}

// An address the service talks to, that is a plain base it can add its paths to.
bool usableHost(const std::string& value) {
    const QUrl url(QString::fromStdString(value), QUrl::StrictMode);
    return DocsService::isPermittedAddress(url) && url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment();
}

bool usableDomain(const std::string& value) {
    // One label of a domain name: 1 to 63 characters (1 + 61 + 1), with a letter or digit at both
    // ends and hyphens only between them.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    // International names are checked in their ASCII form, which is what the length limits apply
    // to; a name that cannot be converted comes back empty and is refused below.
    const QString ascii = QString::fromLatin1(QUrl::toAce(QString::fromStdString(value)));
    if (ascii.isEmpty() || ascii.size() > 253) return false;
    for (const QString& part : ascii.split(QLatin1Char('.')))
        if (!label.match(part).hasMatch()) return false;
    return true;
}

} // namespace

DocsSettings DocsSettings::of(const Settings& settings) {
    return {settings.googleAccountsBaseURL, settings.googleDocsBaseURL, settings.googleMailDomain};
}

// The checks run in a fixed order and stop at the first failure, so when both hosts are unusable
// only the accounts host is reported.
DocsSettings::Problem DocsSettings::problem() const {
    if (!usableHost(accountsBaseURL)) return Problem::AccountsHost;
    if (!usableHost(docsBaseURL)) return Problem::DocsHost;
    if (!usableDomain(mailDomain)) return Problem::MailDomain;
    return Problem::None;
}

QByteArray signInToken(const QByteArray& answer) {
    // The first "Auth=" line decides: if its value is unusable, later lines are not tried.
    // Trimming also removes the "\r" of a CRLF answer, so "Auth=abc\r" gives "abc".
    for (const QByteArray& line : answer.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.startsWith("Auth=")) continue;
        const QByteArray token = trimmed.mid(5);
        // The token travels in a header line of every later request: nothing but visible ASCII.
        const bool visible = std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7f; });
        return visible ? token : QByteArray();
    }
    return {};
}

std::string describeRefusal(int status, const QByteArray& contentType, const QByteArray& body) {
    std::string text = "The documents service refused the request (HTTP status " + std::to_string(status) + ").";
    // A short plain-text reason from the server is worth showing; markup and control characters are not.
    if (contentType.trimmed().toLower().startsWith("text/plain")) {
        // The cut at 300 counts bytes, before decoding. simplified() runs before the control
        // characters are removed, so that tabs and line breaks become spaces and do not join the
        // words on either side.
        QString reason = QString::fromUtf8(body.left(300)).simplified();
        reason.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
        if (!reason.isEmpty()) text += " " + reason.toStdString();
    }
    return text;
}

DocsService::DocsService(DocsSettings settings, DocsLimits limits, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), limits_(limits) {
    // A redirect is delivered as an ordinary answer with its 3xx status, which the callers treat
    // as a refusal because it is not 2xx.
    network_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

DocsService& DocsService::shared(const DocsSettings& settings) {
    static auto* service = new DocsService(settings); // lives as long as the process, with its token
    return *service;
}

void DocsService::setUserCredentials(std::optional<std::pair<std::string, std::string>> credentials) {
    // The comparison needs the old pair, so it comes before the assignment. Setting the same pair
    // again keeps the token and saves a sign-in.
    if (credentials != credentials_) token_.clear();
    credentials_ = std::move(credentials);
}

QUrl DocsService::documentsFeedURL() const { return joined(settings_.docsBaseURL, kDocumentsFeedPath); }

QUrl DocsService::documentsQuery(const QUrl& feedURL, int maxResults) {
    QUrl url = feedURL;
    QUrlQuery query(url);
    // Removed first, so that a feed address that already carries max-results ends up with one
    // value and not two.
    query.removeAllQueryItems("max-results");
    query.addQueryItem("max-results", QString::number(maxResults));
    url.setQuery(query);
    return url;
}

QByteArray DocsService::userAgent() { return QByteArray(kSource) + " BrindletDocsClient/1.0 (Qt " + qVersion() + ")"; }

bool DocsService::isPermittedAddress(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == "https") return true;
    if (scheme != "http") return false;
    const QString host = url.host().toLower();
    return host == "localhost" || QHostAddress(host).isLoopback();
}

bool DocsService::isOnDocumentsHost(const QUrl& url) const {
    const QUrl documents(QString::fromStdString(settings_.docsBaseURL));
    return url.scheme().compare(documents.scheme(), Qt::CaseInsensitive) == 0 &&
           url.host().compare(documents.host(), Qt::CaseInsensitive) == 0 &&
           url.port(url.scheme() == "https" ? 443 : 80) == documents.port(documents.scheme() == "https" ? 443 : 80);
}

// Sends one request and calls done from its finished signal. The address is not checked here, so
// send() and signIn() have to do that first.
void DocsService::start(const Request& request, bool withToken, qint64 mostBytes, AnswerDone done) {
    QNetworkRequest out(request.url);
    // This timeout starts anew whenever bytes move, so a slow trickle never triggers it; the
    // deadline timer below covers that case.
    out.setTransferTimeout(limits_.silenceMilliseconds);
    out.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    out.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    out.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    out.setSslConfiguration(tls);
    out.setRawHeader("User-Agent", userAgent());
    if (withToken && !token_.isEmpty()) out.setRawHeader("Authorization", "GoogleLogin auth=" + token_);
    for (const auto& [name, value] : request.headers) out.setRawHeader(name, value);
    QNetworkReply* reply = network_.sendCustomRequest(out, request.method, request.body);
    underWay_.emplace_back(reply);

    // A server that sends more than an answer of its kind holds, or goes on past the deadline, is
    // cut off; nothing more of it is kept.
    auto cutOff = std::make_shared<std::optional<DocsError::Kind>>();
    // The first reason wins. It is stored before abort(), because abort() emits finished() at once
    // and the handler below reads the reason to tell a cut-off from other failures.
    auto stop = [reply, cutOff](DocsError::Kind why) {
        if (*cutOff) return;
        *cutOff = why;
        reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, mostBytes, stop] {
        // Stops an oversized answer as soon as its headers announce it. Without a Content-Length
        // the value is 0 and passes, which leaves the limit to the readyRead check.
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > mostBytes)
            stop(DocsError::Kind::TooMuch);
    });
    // Each piece as it comes (the progress signal comes only now and then), so at most one piece
    // more than the limit is ever held.
    connect(reply, &QNetworkReply::readyRead, this, [reply, mostBytes, stop] {
        // Nothing is read before the reply finishes, so bytesAvailable() is the total received so
        // far and not just the latest piece.
        if (reply->bytesAvailable() > mostBytes) stop(DocsError::Kind::TooMuch);
    });
    // The timer is a child of the reply and goes away with it, so it cannot fire for a reply that
    // no longer exists.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [stop] { stop(DocsError::Kind::TooSlow); });
    deadline->start(limits_.deadlineMilliseconds);

    connect(reply, &QNetworkReply::finished, this, [this, reply, cutOff, done = std::move(done)] {
        // Taken off the list before done runs, since done may start further requests or call
        // cancelRequests().
        std::erase(underWay_, reply);
        // The reply is still emitting its signal, so it is deleted later from the event loop;
        // until then its headers and body can be read below.
        reply->deleteLater();
        Answer answer;
        // What arrived before the cut is dropped and the status stays 0, even if the server had
        // sent one, so callers see a request without an answer.
        if (*cutOff) {
            answer.kind = **cutOff;
            answer.failure = answer.kind == DocsError::Kind::TooMuch ? kTooMuchMessage : kTooSlowMessage;
            return done(answer);
        }
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        answer.contentType = reply->rawHeader("Content-Type");
        answer.lastModified = reply->rawHeader("Last-Modified");
        // Qt also reports an error for statuses such as 404. Only a missing status counts as a
        // failure here, so that describe() can build the text for a refusal from the server's own
        // answer.
        if (answer.status == 0) {
            const auto error = reply->error();
            answer.failure = error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError
                                 ? "The documents service did not answer within " +
                                       std::to_string(limits_.silenceMilliseconds / 1000) + " seconds."
                                 : reply->errorString().toStdString();
        }
        done(answer);
    });
}

void DocsService::cancelRequests() {
    // The list is emptied before the loop, so nothing that happens during an abort can change the
    // vector being walked.
    for (const QPointer<QNetworkReply>& reply : std::exchange(underWay_, {})) {
        if (!reply) continue;
        // abort() emits finished(), which would run the handler in start() and call done;
        // disconnecting first keeps the callbacks silent.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

std::string DocsService::describe(const Answer& answer) {
    return answer.failure.empty() ? describeRefusal(answer.status, answer.contentType, answer.body) : answer.failure;
}

// The path of every request except the sign-in itself. done may be called before send() returns,
// as it is for an address that is not permitted.
void DocsService::send(const Request& request, AnswerDone done, bool afterFreshSignIn) {
    if (!isPermittedAddress(request.url)) {
        Answer refused;
        refused.failure =
            "The address " + request.url.toDisplayString().toStdString() + " is not a secure (https) address.";
        return done(refused);
    }
    if (credentials_ && token_.isEmpty()) {
        // The request is copied into the callback because the caller's is gone by then. If the
        // credentials changed during the sign-in, token_ is still empty and this second send()
        // signs in again with the new pair.
        return signIn([this, request, done, afterFreshSignIn](std::optional<DocsError> failed) {
            if (!failed) return send(request, done, afterFreshSignIn);
            Answer refused;
            refused.status = failed->code;
            refused.failure = failed->description;
            refused.kind = failed->kind;
            done(refused);
        });
    }
    start(request, true, limits_.answerBytes, [this, request, done, afterFreshSignIn](const Answer& answer) {
        if (answer.status == 401 && credentials_ && !afterFreshSignIn) {
            // An expired token has to go, or send() would reuse it instead of signing in. The true
            // passed below lets a second 401 through to the caller, which prevents an endless
            // loop.
            token_.clear();
            return send(request, done, true);
        }
        done(answer);
    });
}

// Needs credentials_ to be set, as it is dereferenced below; send() checks that before calling. An
// empty optional passed to done means success.
void DocsService::signIn(std::function<void(std::optional<DocsError>)> done) {
    Request request;
    request.method = "POST";
    request.url = joined(settings_.accountsBaseURL, kSignInPath);
    if (!isPermittedAddress(request.url))
        return done(DocsError{0, "The sign-in address " + request.url.toDisplayString().toStdString() +
                                     " is not a secure (https) address."});
    request.body = "Email=" + formValue(credentials_->first) + "&Passwd=" + formValue(credentials_->second) +
                   "&source=" + formValue(kSource) + "&service=" + formValue(kServiceName) +
                   "&accountType=" + formValue(kAccountType);
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded; charset=UTF-8"}};
    // A copy of the pair this sign-in is for, compared with the current one when the answer comes.
    const auto pair = credentials_;
    start(request, false, limits_.signInBytes, [this, done, pair](const Answer& answer) {
        const int status = answer.status;
        if (status == 0) return done(DocsError{0, answer.failure, answer.kind});
        // Any status from 200 to 299 may carry a token. If such an answer has no usable one, it is
        // reported as 403, so the caller never gets a success code with an error.
        const QByteArray token = status / 100 == 2 ? signInToken(answer.body) : QByteArray();
        if (token.isEmpty()) {
            const int code = status / 100 == 2 ? 403 : status;
            return done(DocsError{code, "The sign-in was refused (HTTP status " + std::to_string(code) + ")."});
        }
        if (pair == credentials_) token_ = token; // credentials changed meanwhile: not theirs
        done(std::nullopt);
    });
}

void DocsService::fetchFeed(const QUrl& url, FeedDone done) {
    fetchPage(url, std::make_shared<DocsFeed>(), {}, std::move(done));
}

// Fetches one page, adds it to collected and calls itself for the next. collected is shared by all
// steps, while seen is copied into each and holds the addresses asked for so far, including this
// one.
void DocsService::fetchPage(const QUrl& url, std::shared_ptr<DocsFeed> collected, std::vector<QUrl> seen,
                            FeedDone done) {
    seen.push_back(url);
    Request request;
    request.method = "GET";
    request.url = url;
    request.headers = {{"Accept", "application/atom+xml, text/xml"}, {"Cache-Control", "no-cache"}};
    const QString key = url.toString(QUrl::FullyEncoded);
    const auto dated = dated_.find(key);
    // Sent only when the body for this exact address is held, since a 304 answer brings none of
    // its own.
    if (dated != dated_.end()) request.headers.emplace_back("If-Modified-Since", dated->second.lastModified);

    send(request, [this, url, key, collected, seen, done](const Answer& answer) {
        QByteArray body;
        // A fresh answer replaces the stored one. If it has no Last-Modified date, the stored one
        // is removed, so an outdated body cannot be reused later.
        if (answer.status == 200) {
            body = answer.body;
            if (!answer.lastModified.isEmpty())
                dated_[key] = {answer.lastModified, answer.body};
            else
                dated_.erase(key);
        } else if (answer.status == 304 && dated_.count(key)) {
            body = dated_[key].body;
        } else {
            return done(std::nullopt, DocsError{answer.status, describe(answer), answer.kind});
        }
        // Links are resolved against the address of this page, not that of the first one.
        const auto page = DocsFeed::parse(body, url);
        if (!page) return done(std::nullopt, DocsError{answer.status, "The documents list could not be read."});
        collected->entries.insert(collected->entries.end(), page->entries.begin(), page->entries.end());
        // The first page that names a post address decides; later pages do not replace it.
        if (collected->postLink.isEmpty()) collected->postLink = page->postLink;

        const QUrl next = page->nextLink;
        // A next link back to a page already seen ends the list as a success with what was
        // collected, instead of going round forever.
        if (next.isEmpty() || std::find(seen.begin(), seen.end(), next) != seen.end()) return done(*collected, {});
        // Checked before the next request, which would carry the sign-in token to whatever host
        // the feed names.
        if (!isOnDocumentsHost(next))
            return done(std::nullopt, DocsError{0, "The documents list named a next page on another host."});
        // seen already counts this page, so a list of exactly 1000 pages succeeds; one that names
        // a further page fails as a whole and is not cut short.
        if (seen.size() >= kMostPages)
            return done(std::nullopt, DocsError{0, "The documents list has too many pages."});
        fetchPage(next, collected, seen, done);
    });
}

void DocsService::insertEntry(const Upload& upload, const QUrl& postURL, UploadDone done) {
    // Tested before the host check, which an empty address would also fail, but with a misleading
    // message.
    if (postURL.isEmpty()) return done(DocsError{0, "The documents list named no address for new documents."});
    if (!isOnDocumentsHost(postURL))
        return done(DocsError{0, "The documents list named an address for new documents on another host."});

    // The order matters: the Atom entry comes first because the first part of a multipart/related
    // body is its root by default, and the document's bytes follow.
    const MultipartRelated multipart = MultipartRelated::make({
        {{{"Content-Type", "application/atom+xml; charset=UTF-8"}}, DocsFeed::spreadsheetEntry(upload.title)},
        {{{"Content-Type", upload.mimeType}, {"Content-Transfer-Encoding", "binary"}}, upload.bytes},
    });
    Request request;
    request.method = "POST";
    request.url = postURL;
    request.body = multipart.body;
    request.headers = {{"Accept", "application/atom+xml, text/xml"},
                       {"Cache-Control", "no-cache"},
                       {"Content-Type", multipart.contentType()},
                       {"MIME-Version", "1.0"},
                       {"Slug", QByteArray::fromStdString(upload.slug)},
                       {"Content-Length", QByteArray::number(multipart.body.size())}};
    send(request, [done](const Answer& answer) {
        // Any 2xx status counts as success, such as 201 for a created document; the body is not
        // examined.
        if (answer.status / 100 == 2) return done(std::nullopt);
        done(DocsError{answer.status, describe(answer), answer.kind});
    });
}

} // namespace brindlet
