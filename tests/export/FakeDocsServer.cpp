/*
 * Answers HTTP or HTTPS requests on the loopback address for tests. Each connection goes through
 * serve(), which waits for a whole request, records it, asks the handler and writes the answer; a
 * streamed body is then fed by pour(). All of it runs on signals, so the event loop has to run for
 * anything to move.
 */
#include "FakeDocsServer.h"

#include <QSslServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace brindlet::test {

FakeDocsServer::FakeDocsServer(std::optional<QSslConfiguration> tls) : tls_(tls.has_value()) {
    if (tls) {
        auto secure = std::make_unique<QSslServer>();
        secure->setSslConfiguration(*tls);
        server_ = std::move(secure);
    } else {
        server_ = std::make_unique<QTcpServer>();
    }
    // With no port given the system picks a free one, which base() then reports.
    server_->listen(QHostAddress::LocalHost);
    // With TLS this signal comes only after the handshake, when the socket is ready for use.
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::bytesWritten, this, [this](qint64 written) { bytesSent_ += written; });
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
    // With the header ending at 100 and a length of 20, 124 bytes are needed.
    if (pending.size() < headerEnd + 4 + length) return;
    socket->read(headerEnd + 4);
    request.body = socket->read(length);
    // Recorded before the handler runs, so the handler already finds this request in requests().
    requests_.push_back(request);

    const Response response = handler_ ? handler_(request) : Response{404, "no handler", {}};
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
    // A negative length leaves the header out, and closing the connection then ends the body.
    const qint64 declared = response.stream ? response.stream->declaredLength : response.body.size();
    if (declared >= 0) out += "Content-Length: " + QByteArray::number(declared) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += response.body;
    socket->write(out);
    if (response.stream) return pour(socket, *response.stream);
    // Closes only after the waiting bytes are written.
    socket->disconnectFromHost();
}

void FakeDocsServer::pour(QTcpSocket* socket, Response::Stream stream) {
    // Shared because the closure is copied into the connection, and all copies must count down
    // together.
    auto left = std::make_shared<qint64>(stream.chunks);
    // Keeps about a megabyte waiting in the socket, or one chunk per tick of a slow server.
    auto more = [socket, stream, left] {
        // With 0 the loop runs once per tick, since bytesToWrite() is never below 0.
        const qint64 waiting = stream.everyMilliseconds > 0 ? 0 : 1024 * 1024;
        do {
            if (*left == 0 || socket->state() != QAbstractSocket::ConnectedState) return socket->disconnectFromHost();
            --*left;
            socket->write(stream.chunk);
        } while (socket->bytesToWrite() < waiting);
    };
    if (stream.everyMilliseconds > 0) {
        // Owned by the socket, so the ticks end with it.
        auto* tick = new QTimer(socket);
        connect(tick, &QTimer::timeout, socket, more);
        tick->start(stream.everyMilliseconds);
    } else {
        // Refills below 256 KB, up to 1 MB again.
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket, more] {
            if (socket->bytesToWrite() < 256 * 1024) more();
        });
        more();
    }
}

} // namespace brindlet::test
