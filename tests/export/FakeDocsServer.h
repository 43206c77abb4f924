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
        int status = 200;
        QByteArray body;
        std::vector<std::pair<QByteArray, QByteArray>> headers;
    };
    using Handler = std::function<Response(const Request&)>;

    explicit FakeDocsServer(std::optional<QSslConfiguration> tls = std::nullopt);
    QUrl base() const;
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    const std::vector<Request>& requests() const { return requests_; }
    std::vector<Request> requestsTo(const QByteArray& path) const;

private:
    void serve(QTcpSocket* socket);

    std::unique_ptr<QTcpServer> server_;
    bool tls_;
    Handler handler_;
    std::vector<Request> requests_;
};

} // namespace brindlet::test
