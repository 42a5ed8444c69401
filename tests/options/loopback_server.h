#pragma once

// A small HTTP server on 127.0.0.1 for the update tests, plain or over TLS.
// Each path answers as its route says: the whole body at once, the body in
// chunks, part of the body and then silence or a closed connection, or
// nothing at all; or the server closes every connection before it reads the
// request. A path without
// a route answers 404 "Not Found". The server listens on a port of the
// system's choosing and stops when destroyed; it never connects anywhere.

#include <QByteArray>
#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <memory>

class QTcpSocket;

struct Route
{
    enum Mode {
        Whole, // header and body at once
        Chunks, // the body in pieces of chunkBytes, one every few milliseconds
        CutShort, // announces the whole body, sends half of it, closes
        StallHalf, // announces the whole body, sends half of it, then nothing
        Silent, // reads the request and never answers
    };
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain";
    Mode mode = Whole;
    QByteArray location; // a Location header, for redirects
    QByteArray contentEncoding; // a Content-Encoding header ("gzip"), when set
    int chunkBytes = 16 * 1024;
    // The Content-Length sent: -1 the body's size; -2 none (the body ends
    // when the connection closes).
    qint64 contentLength = -1;
};

class LoopbackServer : public QTcpServer
{
    Q_OBJECT
public:
    // A plain HTTP server.
    LoopbackServer();
    // A TLS server presenting certificate and key.
    LoopbackServer(const QSslCertificate &certificate, const QSslKey &key);
    ~LoopbackServer() override;

    // Starts listening on 127.0.0.1; false when it cannot.
    bool start();
    // "http(s)://127.0.0.1:port/classes/programs/".
    QString base() const;
    void setRoute(const QString &path, const Route &route);

    // The paths asked for, in order ("/classes/programs/zorva_version.txt").
    QStringList requests;
    // Connections accepted, requests read or not.
    int connections = 0;
    // Every connection is closed as soon as it is accepted.
    bool closeAtOnce = false;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QString &path);

    bool tls_ = false;
    QSslCertificate certificate_;
    QSslKey key_;
    QHash<QString, Route> routes_;
};

// A fast server of one large archive, on a thread of its own so that the
// test's event loop, like the program's, only receives: it answers the
// version file with `version` and the archive path with `bytes` bytes of
// archiveByte(i), as fast as the client takes them. Other paths get 404.
class BulkServer
{
public:
    BulkServer(QByteArray version, qint64 bytes);
    ~BulkServer();
    BulkServer(const BulkServer &) = delete;
    BulkServer &operator=(const BulkServer &) = delete;

    // Starts the thread and listens on 127.0.0.1; false when it cannot.
    bool start();
    QString base() const;

    // The archive repeats a pattern of a million bytes.
    static char archiveByte(qint64 i)
    {
        const qint64 j = i % 1'000'000;
        return static_cast<char>((j * 7 + j / 1000) & 0xff);
    }

private:
    class Thread;
    std::unique_ptr<Thread> thread_;
};

// A port on 127.0.0.1 where nothing listens (it was free a moment ago).
quint16 refusedPort();

// A self-signed certificate for IP 127.0.0.1 with its key, made by the
// openssl command once per run; false, with the reason in *why, when that
// cannot be done.
bool loopbackCertificate(QSslCertificate *certificate, QSslKey *key, QString *why);
