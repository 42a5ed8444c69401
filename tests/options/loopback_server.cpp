// A small HTTP server on the loopback address for the update tests, answering as each test tells
// it.

#include "loopback_server.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <future>

namespace {

// A body of 40000 bytes in the default chunks goes out in three pieces, so two of these pauses
// fall within it.
constexpr int chunkPauseMs = 5;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    // Clients go by the number, so a status such as 500 simply goes out as "500 Status".
    default:
        return "Status";
    }
}

QByteArray header(const Route &r)
{
    QByteArray h = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reasonPhrase(r.status)
        + "\r\nContent-Type: " + r.contentType + "\r\n";
    // With a body of 1000 bytes, -1 sends 1000, -2 leaves the header out, and another value goes
    // out as given, so a route can announce a length its body does not have.
    if (r.contentLength != -2) {
        h += "Content-Length: "
            + QByteArray::number(r.contentLength == -1 ? r.body.size() : r.contentLength) + "\r\n";
    }
    if (!r.location.isEmpty()) {
        h += "Location: " + r.location + "\r\n";
    }
    if (!r.contentEncoding.isEmpty()) {
        h += "Content-Encoding: " + r.contentEncoding + "\r\n";
    }
    return h + "Connection: close\r\n\r\n";
}

// Sends the rest of body from offset in pieces, then closes.
void sendChunks(QTcpSocket *socket, const QByteArray &body, qsizetype offset, int chunkBytes)
{
    // The client may have gone during the pause, while the socket still waits for its deleteLater.
    if (socket->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    const QByteArray piece = body.mid(offset, chunkBytes);
    socket->write(piece);
    // With 40000 bytes and chunks of 16384, next runs 16384, 32768, 40000, and the third call
    // closes. An empty body closes on the first call. With a chunkBytes of 0 a body that is not
    // empty would never get further.
    const qsizetype next = offset + piece.size();
    if (next >= body.size()) {
        socket->disconnectFromHost();
        return;
    }
    // The socket is the timer's context, so the call is dropped if the socket is deleted first.
    // The lambda keeps its own QByteArray, which shares the bytes instead of copying them.
    QTimer::singleShot(chunkPauseMs, socket, [socket, body, next, chunkBytes] {
        sendChunks(socket, body, next, chunkBytes);
    });
}

} // namespace

LoopbackServer::LoopbackServer() = default;

LoopbackServer::LoopbackServer(const QSslCertificate &certificate, const QSslKey &key)
    : tls_(true)
    , certificate_(certificate)
    , key_(key)
{ }

LoopbackServer::~LoopbackServer()
{
    close();
    // The sockets are children of the server and go with it.
}

bool LoopbackServer::start()
{
    // Port 0 makes the system pick a free port, so servers running side by side do not collide.
    return listen(QHostAddress::LocalHost, 0);
}

// Call it after start(): until the server listens, the port in the address is 0.
QString LoopbackServer::base() const
{
    return QStringLiteral("%1://127.0.0.1:%2/classes/programs/")
        .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(serverPort());
}

void LoopbackServer::setRoute(const QString &path, const Route &route)
{
    // The path must match the request line's exactly, query included. A second route for the same
    // path replaces the first.
    routes_.insert(path, route);
}

void LoopbackServer::incomingConnection(qintptr descriptor)
{
    // Counted before anything can fail or close, so this can exceed the number of requests.
    ++connections;
    if (closeAtOnce) {
        QTcpSocket closing;
        // abort() drops the connection without waiting for the event loop, so a socket on the
        // stack is enough.
        if (closing.setSocketDescriptor(descriptor)) {
            closing.abort();
        }
        return;
    }
    if (tls_) {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(certificate_);
        socket->setPrivateKey(key_);
        // The handlers are in place before the handshake begins. For TLS, readyRead announces
        // decrypted bytes, so serve() works alike for both kinds of socket.
        serve(socket);
        socket->startServerEncryption();
    } else {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        serve(socket);
    }
}

void LoopbackServer::serve(QTcpSocket *socket)
{
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        // One request per connection, as "Connection: close" announces: later bytes are read and
        // dropped.
        if (socket->property("answered").toBool()) {
            socket->readAll();
            return;
        }
        // A request may arrive in several parts, so they are gathered on the socket until the
        // empty line that ends the header.
        QByteArray seen = socket->property("seen").toByteArray() + socket->readAll();
        socket->setProperty("seen", seen);
        if (!seen.contains("\r\n\r\n")) {
            return;
        }
        socket->setProperty("answered", true);
        // "GET /a.txt HTTP/1.1" splits into three words, of which the second is the path. The
        // method is not looked at. A line of one word gives an empty path.
        const QList<QByteArray> first = seen.left(seen.indexOf("\r\n")).split(' ');
        const QString path = first.size() > 1 ? QString::fromLatin1(first[1]) : QString();
        // Noted before answering, so a Silent route's path is listed too.
        requests.append(path);
        answer(socket, path);
    });
}

void LoopbackServer::answer(QTcpSocket *socket, const QString &path)
{
    Route r;
    if (routes_.contains(path)) {
        // A copy, so a later setRoute() does not change an answer under way.
        r = routes_.value(path);
    } else {
        r.status = 404;
        r.body = "Not Found";
    }
    const QByteArray half = r.body.left(r.body.size() / 2);
    switch (r.mode) {
    case Route::Whole:
        socket->write(header(r) + r.body);
        // disconnectFromHost() first lets the queued bytes go out, so the answer still arrives
        // whole.
        socket->disconnectFromHost();
        break;
    case Route::Chunks:
        socket->write(header(r));
        sendChunks(socket, r.body, 0, r.chunkBytes);
        break;
    case Route::CutShort:
        socket->write(header(r) + half);
        socket->disconnectFromHost();
        break;
    case Route::StallHalf:
        // The connection stays open, so the client has to give up by itself; the socket lives
        // until then or until the server goes.
        socket->write(header(r) + half);
        break;
    case Route::Silent:
        break;
    }
}

// Runs a QTcpServer inside run(), so the server, its sockets and their handlers all belong to this
// thread. The caller's thread meets it through the promise, quit() and wait().
class BulkServer::Thread : public QThread
{
public:
    Thread(QByteArray version, qint64 bytes)
        : version_(std::move(version))
        , bytes_(bytes)
    { }

    // Carries the port from run() to start(), 0 for failure. Each way through run() must set it
    // once, or start() would wait forever.
    std::promise<quint16> port;

protected:
    void run() override
    {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            port.set_value(0);
            return;
        }
        // Connected before the port is given out, so no client can come too early. One signal may
        // stand for several waiting connections, hence the loop.
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                serve(socket);
            }
        });
        port.set_value(server.serverPort());
        exec();
    }

private:
    // The archive's bytes in pieces of a megabyte, written while the socket
    // has less than four pieces waiting.
    void feed(QTcpSocket *socket)
    {
        // A property not yet set reads as 0, so the first call starts at the beginning.
        qint64 offset = socket->property("offset").toLongLong();
        // Equal to the period of archiveByte(), so each piece starts where the pattern does and
        // one buffer serves for all of them.
        constexpr qint64 piece = 1000 * 1000;
        static const QByteArray pattern = [] {
            QByteArray p(piece, '\0');
            for (qint64 i = 0; i < piece; ++i) {
                p[i] = archiveByte(i);
            }
            return p;
        }();
        // An archive of 2500000 bytes goes as two full pieces and one of 500000. For a longer one
        // the loop stops with about four pieces queued, and bytesWritten calls feed() again as
        // they drain, so memory use does not grow with the archive.
        while (offset < bytes_ && socket->bytesToWrite() < 4 * piece) {
            const qint64 n = std::min(piece, bytes_ - offset);
            socket->write(pattern.constData(), n);
            offset += n;
        }
        socket->setProperty("offset", offset);
        if (offset >= bytes_) {
            socket->disconnectFromHost();
        }
    }

    void serve(QTcpSocket *socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
            // The short answers raise bytesWritten as well; the flag keeps archive bytes out of
            // them.
            if (socket->property("archive").toBool()) {
                feed(socket);
            }
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray seen = socket->property("seen").toByteArray() + socket->readAll();
            socket->setProperty("seen", seen);
            if (!seen.contains("\r\n\r\n") || socket->property("answered").toBool()) {
                return;
            }
            socket->setProperty("answered", true);
            const QList<QByteArray> first = seen.left(seen.indexOf("\r\n")).split(' ');
            const QByteArray path = first.size() > 1 ? first[1] : QByteArray();
            // Only the end of the path counts here, so the folder before it may differ.
            if (path.endsWith("zorva_version.txt")) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                              + QByteArray::number(version_.size())
                              + "\r\nConnection: close\r\n\r\n" + version_);
                socket->disconnectFromHost();
            } else if (path.endsWith(".zip")) {
                socket->setProperty("archive", true);
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\n"
                              "Content-Length: "
                              + QByteArray::number(bytes_) + "\r\nConnection: close\r\n\r\n");
                feed(socket);
            } else {
                socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n"
                              "Connection: close\r\n\r\n");
                socket->disconnectFromHost();
            }
        });
    }

    QByteArray version_;
    qint64 bytes_;
};

BulkServer::BulkServer(QByteArray version, qint64 bytes)
    : thread_(std::make_unique<Thread>(std::move(version), bytes))
{ }

BulkServer::~BulkServer()
{
    // A QThread must not be destroyed while it runs, so the event loop is ended and waited for
    // before thread_ is released.
    if (thread_->isRunning()) {
        thread_->quit();
        thread_->wait();
    }
}

bool BulkServer::start()
{
    // A promise gives out its future once, so start() can be called only once per object.
    std::future<quint16> port = thread_->port.get_future();
    thread_->start();
    // Blocks until run() listens or has failed, so base() is usable as soon as start() returns
    // true.
    const quint16 p = port.get();
    thread_->setProperty("port", p);
    return p != 0;
}

QString BulkServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1/classes/programs/")
        .arg(thread_->property("port").toUInt());
}

quint16 refusedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        // 0 means that no port was found; callers need to check for it.
        return 0;
    }
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

bool loopbackCertificate(QSslCertificate *certificate, QSslKey *key, QString *why)
{
    // Kept as PEM text: Qt's TLS objects must not outlive the application.
    struct Made
    {
        QByteArray certificate;
        QByteArray key;
        QString why;
    };
    // Runs on the first call only. A failure is kept as well, so later calls give the same reason
    // without trying again.
    static const Made made = [] {
        Made m;
        if (!QSslSocket::supportsSsl()) {
            m.why = QStringLiteral("Qt has no TLS backend here");
            return m;
        }
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl.isEmpty()) {
            m.why = QStringLiteral("the openssl command is not installed");
            return m;
        }
        // The folder is deleted when the lambda returns, so both files are read into memory before
        // that.
        QTemporaryDir dir;
        const QString certPath = dir.filePath(QStringLiteral("cert.pem"));
        const QString keyPath = dir.filePath(QStringLiteral("key.pem"));
        QProcess p;
        // The key is written without a passphrase, so openssl does not stop to ask for one and
        // QSslKey needs none. The subjectAltName matches the host in base(), which a client
        // compares with the certificate.
        p.start(openssl,
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                 QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                 QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                 QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                 QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                 QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), keyPath,
                 QStringLiteral("-out"), certPath});
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit
            || p.exitCode() != 0) {
            // The prefix keeps the reason from being empty even when openssl prints nothing, and
            // an empty reason means success below.
            m.why = QStringLiteral("openssl failed: ")
                + QString::fromLocal8Bit(p.readAllStandardError());
            return m;
        }
        QFile c(certPath);
        QFile k(keyPath);
        if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly)) {
            m.why = QStringLiteral("openssl wrote no certificate");
            return m;
        }
        m.certificate = c.readAll();
        m.key = k.readAll();
        return m;
    }();
    *why = made.why;
    if (!why->isEmpty()) {
        return false;
    }
    *certificate = QSslCertificate(made.certificate, QSsl::Pem);
    *key = QSslKey(made.key, QSsl::Ec, QSsl::Pem);
    // Text that does not parse gives a null object, not an error, so both are checked here.
    if (certificate->isNull() || key->isNull()) {
        *why = QStringLiteral("the certificate made by openssl does not read back");
        return false;
    }
    return true;
}
