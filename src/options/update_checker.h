#pragma once

// The network side of the update window: asks the update source for its
// version file and fetches the release archive into a file. Everything the
// checker depends on comes in an UpdateSource (address, time-out, the
// network-connected query, certificates, download folder, file opener), so
// tests point it at a server on the loopback interface.
//
// Requests use Qt's own certificate verification (the system's authorities
// plus the source's extra certificates) and follow redirects only where they
// stay as safe (never from https to http); a TLS error ends the request,
// it is never ignored.

#include "options/update_decision.h"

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
class QSaveFile;
class QTimer;

struct UpdateSource
{
    QString base; // address below which the version file and the archive lie, ending in "/"
    // Longest wait for the version file, and longest pause within the
    // archive's transfer.
    std::chrono::milliseconds timeout {60000};
    std::function<bool()> online; // whether the network is connected
    QList<QSslCertificate> extraCertificates; // trusted besides the system's authorities
    std::function<QString()> downloadFolder; // where the archive is saved
    std::function<bool(const QString &)> openFile; // opens a file or folder on the desktop
};

// The program's own source: base Module1.websource, 60 s, the system's
// network reachability (an unknown reachability counts as connected), the
// desktop folder and the desktop's default application, both through the
// platform layer.
UpdateSource productionUpdateSource();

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
    // (refused, TLS failure, no answer within the time-out, a reply too long
    // to be a version file).
    void checkVersion(std::function<void(const UpdateReply &)> done);

    // Fetches url into the file at path. The file is written through
    // QSaveFile and replaced only when the server answered 200 and the whole
    // body came; until then a file already at path stays as it was.
    // `progress` gets the bytes received so far and the total expected (-1
    // when the server announced none); `done` is called once with an empty
    // text on success, else with the reason. False, with the reason in
    // *error, when the file cannot be opened for writing (nothing is
    // requested then).
    bool download(const QUrl &url, const QString &path,
                  std::function<void(qint64, qint64)> progress,
                  std::function<void(const QString &)> done, QString *error);
    // Whether a download runs.
    bool downloading() const;

    // Ends whatever request runs and discards a partly written file; no
    // handler is called afterwards.
    void cancel();

    // The longest version file read, in bytes.
    static constexpr qint64 maxVersionBytes = 64 * 1024;

private:
    QNetworkRequest request(const QUrl &url) const;
    void finishVersion();
    void finishDownload();
    // Writes what the running download has received into the file; the
    // reason when the file cannot take it.
    QString writeBuffered();
    // Disconnects and aborts the running reply.
    void dropReply();
    QString timeoutText() const;

    UpdateSource source_;
    QNetworkAccessManager *manager_ = nullptr;
    QTimer *timer_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QString failure_; // set when the checker ended the request itself
    std::function<void(const UpdateReply &)> versionDone_;
    std::function<void(qint64, qint64)> progress_;
    std::function<void(const QString &)> downloadDone_;
    std::unique_ptr<QSaveFile> file_;
    qint64 written_ = 0;
};
