#pragma once

#include <QByteArray>
#include <QMap>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brindlet::test {

// A documents server for tests on 127.0.0.1: it answers each HTTP/1.1 request with what the
// test's handler returns, closes the connection, and keeps every request it saw. Given a TLS
// configuration it speaks HTTPS.
class FakeDocsServer final : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray target;                    // path and query as sent
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QByteArray path() const { return target.split('?').front(); }
        bool has(const QByteArray& name) const { return headers.contains(name.toLower()); }
        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    };
    struct Response {
        using Headers = std::vector<std::pair<QByteArray, QByteArray>>;
        Response(int status = 200, QByteArray body = {}, Headers headers = {})
            : status(status), body(std::move(body)), headers(std::move(headers)) {}

        int status;
        QByteArray body;
        Headers headers;
        // A body that goes on after `body`, as a hostile server's does: `chunk`, `chunks` times,
        // one every `everyMilliseconds` (0: as fast as the client takes them). Sent without a
        // Content-Length, ended by closing, unless `declaredLength` names one.
        struct Stream {
            QByteArray chunk;
            qint64 chunks = 0;
            int everyMilliseconds = 0;
            qint64 declaredLength = -1;
        };
        std::optional<Stream> stream;
    };
    using Handler = std::function<Response(const Request&)>;

    explicit FakeDocsServer(std::optional<QSslConfiguration> tls = std::nullopt);
    QUrl base() const;
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    const std::vector<Request>& requests() const { return requests_; }
    std::vector<Request> requestsTo(const QByteArray& path) const;
    // The bytes of answers that left the server so far.
    qint64 bytesSent() const { return bytesSent_; }

private:
    void serve(QTcpSocket* socket);
    void pour(QTcpSocket* socket, Response::Stream stream);

    std::unique_ptr<QTcpServer> server_;
    bool tls_;
    Handler handler_;
    std::vector<Request> requests_;
    qint64 bytesSent_ = 0;
};

} // namespace brindlet::test
