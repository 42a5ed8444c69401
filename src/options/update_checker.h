#pragma once

// The network side of the update window: asks the update source for its
// version file and fetches the release archive into a file. Everything the
// checker depends on comes in an UpdateSource (address, time-out, the
// network-connected query, certificates, download folder, file opener), so
// tests point it at a server on the loopback interface.
//
// Requests use Qt's own certificate verification (the system's authorities
// plus the source's extra certificates); a TLS error ends the request, it is
// never ignored. A redirect is followed only within the source's own site
// (the same scheme, host and port), so another server can neither answer
// the check nor supply the archive, and https is never given up for http;
// after five redirects in a row the next is refused as a loop.
// The archive streams into its file in pieces of at most chunkBytes, one
// piece a turn of the event loop however much the network has delivered, so
// the window answers between any two pieces and the checker never holds more
// than one piece; an archive larger than the source's limit is refused.

#include "options/update_decision.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QThread;
class QTimer;
class WholeFile;

struct UpdateSource
{
    QString base; // address below which the version file and the archive lie, ending in "/"
    // Longest wait for the version file.
    std::chrono::milliseconds timeout {60000};
    // Longest wait for the archive's first data, and longest pause within
    // its transfer.
    std::chrono::milliseconds pauseTimeout {60000};
    std::function<bool()> online; // whether the network is connected
    QList<QSslCertificate> extraCertificates; // trusted besides the system's authorities
    std::function<QString()> downloadFolder; // where the archive is saved
    std::function<bool(const QString &)> openFile; // opens a file or folder on the desktop
    qint64 maxArchiveBytes = 500'000'000; // the largest archive accepted, in bytes
};

// The program's own source: base Module1.websource, or the address in the
// environment variable ZORVA_UPDATE_SOURCE when that is set (read here, when
// the check starts; an http:// address is accepted there, for tests against a
// server on this machine); 60 s; the system's network reachability (an
// unknown reachability counts as connected), the desktop folder and the
// desktop's default application, both through the platform layer.
UpdateSource productionUpdateSource();

// The text of a size limit in bytes for messages: "500 MB", "1.5 MB".
QString megabytesText(qint64 bytes);

class UpdateChecker : public QObject
{
    Q_OBJECT
public:
    UpdateChecker(UpdateSource source, QObject *parent);
    ~UpdateChecker() override;

    const UpdateSource &source() const { return source_; }
    // The version file: base + "zorva_version.txt".
    QUrl versionUrl() const;
    // The archive: base + appname + ".zip".
    QUrl archiveUrl(const QString &appname) const;
    // The source's network-connected query (true when it has none).
    bool online() const;

    // Asks for the version file; `done` is called once, later, with the
    // status and body of the HTTP answer, or with the reason no answer came
    // (no web address, refused, TLS failure, a redirect off the source's
    // site or one too many, no answer within the time-out, a reply too long
    // to be a version file).
    void checkVersion(std::function<void(const UpdateReply &)> done);

    // Fetches url into the file at path. The file is written whole or not at
    // all (a WholeFile, as every file of the program) and replaced only when
    // the server answered 200 and the whole body came, no larger than the
    // source's limit; until then a file already at path stays as it was. The
    // commit, which waits for the disk, runs on a thread of its own. A write
    // that fails names the system's reason ("No space left on device").
    // `progress` gets the bytes received so far and the total expected (-1
    // when the server announced none); `done` is called once with an empty
    // text on success, else with the reason. False, with the reason in
    // *error, when the file cannot be opened for writing or url is no web
    // address (nothing is requested then).
    bool download(const QUrl &url, const QString &path,
                  std::function<void(qint64, qint64)> progress,
                  std::function<void(const QString &)> done, QString *error);
    // Whether a download runs.
    bool downloading() const;

    // Ends whatever request runs and discards a partly written file (an
    // archive that came whole and is being committed is let finish); no
    // handler is called afterwards.
    void cancel();

    // The longest version file read, in bytes.
    static constexpr qint64 maxVersionBytes = 64 * 1024;
    // The most of the archive the checker holds and writes at once, in bytes.
    static constexpr qint64 chunkBytes = 1 << 20;
    // What Qt is asked to keep waiting for the checker, in bytes: a few
    // pieces, so that the transfer goes on while a piece is written. Qt takes
    // it as a wish, not a limit: under load it has handed over far more at once.
    static constexpr qint64 replyBufferBytes = 4 * chunkBytes;
    // The largest piece of the archive the checker held and wrote at once,
    // in bytes (tests).
    qint64 largestPiece() const { return largestPiece_; }
    // Requests sent so far, redirects included (tests: whether something was asked).
    int requestsSent() const { return requestsSent_; }
    // The thread committing the archive's file, while it runs and until its
    // end is reported; nullptr otherwise (tests).
    QThread *commitThread() const { return commit_; }

private:
    QNetworkRequest request(const QUrl &url) const;
    // Starts the GET of url, watched as the version check or as the download
    // (while a file is open); the reason when url is no address that can be
    // asked (nothing is requested then).
    QString start(const QUrl &url);
    void watchVersion();
    void watchDownload();
    // When the finished reply r is a redirect the checker follows, starts
    // the next request: true. When it is one not followed (off the site, one
    // too many), false with the reason in failure_; false too when r is no
    // redirect.
    bool follow(const QNetworkReply &r);
    void finishVersion();
    // The archive's reply has ended: follows a redirect, ends a failure, or
    // lets the pieces still waiting be written before the file is committed.
    void finishDownload();
    // Asks for the next piece to be written in a later turn of the event
    // loop, unless it is asked for already.
    void queuePiece();
    // Writes one piece of what the running download has received into the
    // file; queues the next while more waits, and completes the download once
    // the body has ended and nothing waits.
    void writePiece();
    // The whole body is written: checks its length and commits the file.
    void completeDownload();
    // Ends the download with reason: the request is dropped, the partly
    // written file discarded, `done` told.
    void failDownload(const QString &reason);
    // "the archive is larger than 500 MB", with the source's limit.
    QString tooLargeText() const;
    // Ends the download: `done` gets the reason (empty on success).
    void endDownload(const QString &reason);
    // Disconnects and aborts the running reply.
    void dropReply();
    // "0.4 s", "60 s".
    static QString timeoutText(std::chrono::milliseconds wait);

    UpdateSource source_;
    QNetworkAccessManager *manager_ = nullptr;
    QTimer *timer_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QUrl origin_; // the address first asked: redirects stay on its site
    int redirects_ = 0; // redirects followed since
    QString failure_; // set when the checker ended the request itself
    std::function<void(const UpdateReply &)> versionDone_;
    std::function<void(qint64, qint64)> progress_;
    std::function<void(const QString &)> downloadDone_;
    std::unique_ptr<WholeFile> file_;
    QThread *commit_ = nullptr; // commits the archive's file, once it came whole
    // Counts the requests ended by cancel(), which every new request calls
    // first: a handler queued for an earlier request sees that it is stale.
    quint64 requests_ = 0;
    qint64 written_ = 0;
    qint64 largestPiece_ = 0;
    int requestsSent_ = 0;
    bool pieceQueued_ = false; // writePiece() is queued for the running download
    bool bodyEnded_ = false; // the archive's reply has finished; what it holds is still written
    QByteArray chunk_; // the piece being moved from the reply to the file
};
