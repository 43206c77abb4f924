#include "FakeDocsServer.h"

#include <QSslServer>
#include <QTcpSocket>

namespace brindlet::test {

FakeDocsServer::FakeDocsServer(std::optional<QSslConfiguration> tls) : tls_(tls.has_value()) {
    if (tls) {
        auto secure = std::make_unique<QSslServer>();
        secure->setSslConfiguration(*tls);
        server_ = std::move(secure);
    } else {
        server_ = std::make_unique<QTcpServer>();
    }
    server_->listen(QHostAddress::LocalHost);
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl FakeDocsServer::base() const {
    return QUrl(QString(tls_ ? "https" : "http") + "://127.0.0.1:" + QString::number(server_->serverPort()));
}

std::vector<FakeDocsServer::Request> FakeDocsServer::requestsTo(const QByteArray& path) const {
    std::vector<Request> found;
    for (const auto& request : requests_)
        if (request.path() == path) found.push_back(request);
    return found;
}

void FakeDocsServer::serve(QTcpSocket* socket) {
    // The request waits in the socket until its header and its whole body have arrived.
    const QByteArray pending = socket->peek(socket->bytesAvailable());
    const qsizetype headerEnd = pending.indexOf("\r\n\r\n");
    if (headerEnd < 0) return;
    Request request;
    const QList<QByteArray> lines = pending.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    if (requestLine.size() < 2) return socket->abort();
    request.method = requestLine[0];
    request.target = requestLine[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (pending.size() < headerEnd + 4 + length) return;
    socket->read(headerEnd + 4);
    request.body = socket->read(length);
    requests_.push_back(request);

    const Response response = handler_ ? handler_(request) : Response{404, "no handler", {}};
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    out += response.body;
    socket->write(out);
    socket->disconnectFromHost();
}

} // namespace brindlet::test
