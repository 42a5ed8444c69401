// The network side of the update window: the version question and the archive fetched into a file.

#include "options/update_checker.h"

#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/whole_file.h"

#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

// Whether the reply carries an HTTP answer (a status and a body, an error
// status included), as against a request that got none.
bool isHttpAnswer(const QNetworkReply &r)
{
    if (!r.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        return false;
    }
    const QNetworkReply::NetworkError e = r.error();
    return e == QNetworkReply::NoError
        || (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError)
        || (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

int httpStatus(const QNetworkReply &r)
{
    return r.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The body's length as the server announced it; -1 when it announced none,
// or when it sent the body compressed (Qt hands it on expanded, longer).
qint64 announcedLength(const QNetworkReply &r)
{
    const QVariant length = r.header(QNetworkRequest::ContentLengthHeader);
    const QByteArray encoding = r.rawHeader("Content-Encoding").trimmed().toLower();
    const bool plain = encoding.isEmpty() || encoding == "identity";
    return plain && length.isValid() ? length.toLongLong() : -1;
}

// Why the request of r failed, as the user reads it. Qt 6.4 names no reason
// when the data of a reply sent gzip- or deflate-compressed do not
// decompress: its text ends in "Decompression failed: " then. The reason is
// that the data are not in the encoding the server named; only a name Qt
// decodes is repeated, no other text of the server's is shown.
QString replyFailure(const QNetworkReply &r)
{
    const QString reason = r.errorString();
    const QByteArray encoding = r.rawHeader("Content-Encoding").trimmed().toLower();
    if (r.error() != QNetworkReply::UnknownContentError || encoding.isEmpty()
        || !reason.trimmed().endsWith(QLatin1Char(':'))) {
        return reason;
    }
    const bool named = encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate";
    return reason.trimmed() + QLatin1Char(' ')
        + (named ? QStringLiteral("the data the server sent as %1 do not decode as %1")
                       .arg(QString::fromLatin1(encoding))
                 : QStringLiteral("the data do not decode in the encoding the server named"));
}

QString statusText(int status)
{
    return QStringLiteral("HTTP status ") + QString::number(status);
}

// Whether `to` lies on the same site as `from`: scheme, host and port.
bool sameSite(const QUrl &from, const QUrl &to)
{
    return from.scheme().compare(to.scheme(), Qt::CaseInsensitive) == 0
        && from.host().compare(to.host(), Qt::CaseInsensitive) == 0 && from.port(-1) == to.port(-1);
}

// Why a redirect from `from` to `to` is not followed; empty when it is.
// The server's address is not quoted: its text is not shown to the user.
QString redirectRefusal(const QUrl &from, const QUrl &to)
{
    if (sameSite(from, to)) {
        return {};
    }
    if (from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        return QStringLiteral("the update source redirected from https to an insecure address");
    }
    return QStringLiteral("the update source redirected to another site");
}

// The most redirects followed within the source's site, one request after
// another; the next is refused as a loop.
constexpr int maxRedirects = 5;

} // namespace

QString megabytesText(qint64 bytes)
{
    return QString::number(double(bytes) / 1e6, 'g', 4) + QStringLiteral(" MB");
}

UpdateSource productionUpdateSource()
{
    UpdateSource s;
    const QString chosen = qEnvironmentVariable("ZORVA_UPDATE_SOURCE").trimmed();
    s.base = chosen.isEmpty() ? Module1.websource : chosen;
    if (!s.base.endsWith(QLatin1Char('/'))) {
        s.base += QLatin1Char('/'); // the file names are put after it
    }
    s.online = [] {
        static const bool loaded = QNetworkInformation::loadDefaultBackend();
        const QNetworkInformation *info = loaded ? QNetworkInformation::instance() : nullptr;
        // Without a way to tell, try: a failed request is reported as such.
        return info == nullptr
            || info->reachability() != QNetworkInformation::Reachability::Disconnected;
    };
    s.downloadFolder = [] { return platform().desktopFolder(); };
    s.openFile = [](const QString &path) { return platform().openFile(path); };
    return s;
}

UpdateChecker::UpdateChecker(UpdateSource source, QObject *parent)
    : QObject(parent)
    , source_(std::move(source))
    , manager_(new QNetworkAccessManager(this))
    , timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (reply_.isNull()) {
            return;
        }
        failure_ = versionDone_
            ? QStringLiteral("no answer within ") + timeoutText(source_.timeout)
            : QStringLiteral("no data for ") + timeoutText(source_.pauseTimeout);
        reply_->abort();
    });
}

UpdateChecker::~UpdateChecker()
{
    cancel();
}

QUrl UpdateChecker::versionUrl() const
{
    return QUrl(source_.base + QStringLiteral("zorva_version.txt"));
}

QUrl UpdateChecker::archiveUrl(const QString &appname) const
{
    return QUrl(source_.base + appname + QStringLiteral(".zip"));
}

bool UpdateChecker::online() const
{
    return !source_.online || source_.online();
}

QString UpdateChecker::timeoutText(std::chrono::milliseconds wait)
{
    const auto ms = wait.count();
    return (ms % 1000 == 0 ? QString::number(ms / 1000) : QString::number(double(ms) / 1000.0))
        + QStringLiteral(" s");
}

QNetworkRequest UpdateChecker::request(const QUrl &url) const
{
    QNetworkRequest r(url);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    if (!source_.extraCertificates.isEmpty()) {
        ssl.addCaCertificates(source_.extraCertificates);
    }
    r.setSslConfiguration(ssl);
    // Qt follows no redirect: the checker looks at each and makes the next
    // request itself (see follow()).
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return r;
}

QString UpdateChecker::start(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        return QStringLiteral("the update address is no web address");
    }
    reply_ = manager_->get(request(url));
    ++requestsSent_;
    if (file_ != nullptr) {
        watchDownload();
    } else {
        watchVersion();
    }
    return {};
}

bool UpdateChecker::follow(const QNetworkReply &r)
{
    const QVariant target = r.attribute(QNetworkRequest::RedirectionTargetAttribute);
    const int status = httpStatus(r);
    if (!target.isValid() || status < 300 || status > 399) {
        return false;
    }
    const QUrl to = r.url().resolved(target.toUrl());
    QString refusal = redirectRefusal(origin_, to);
    if (refusal.isEmpty() && ++redirects_ > maxRedirects) {
        refusal = QStringLiteral("the update source redirects too often");
    }
    if (refusal.isEmpty()) {
        refusal = start(to);
    }
    failure_ = refusal;
    return refusal.isEmpty();
}

void UpdateChecker::checkVersion(std::function<void(const UpdateReply &)> done)
{
    cancel();
    versionDone_ = std::move(done);
    origin_ = versionUrl();
    redirects_ = 0;
    const QString refusal = start(origin_);
    if (!refusal.isEmpty()) {
        // Reported from the event loop, as every other answer is.
        QTimer::singleShot(0, this, [this, refusal, request = requests_] {
            if (request != requests_) {
                return; // cancelled before it came
            }
            const auto finish = std::exchange(versionDone_, nullptr);
            if (finish) {
                UpdateReply answer;
                answer.failure = refusal;
                finish(answer);
            }
        });
        return;
    }
    timer_->start(source_.timeout);
}

void UpdateChecker::watchVersion()
{
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        if (!reply_.isNull() && reply_->bytesAvailable() > maxVersionBytes) {
            failure_ = QStringLiteral("the reply is too long for a version file");
            reply_->abort();
        }
    });
    connect(reply_, &QNetworkReply::finished, this, &UpdateChecker::finishVersion);
}

void UpdateChecker::finishVersion()
{
    QNetworkReply *r = reply_;
    reply_ = nullptr;
    r->deleteLater();
    if (failure_.isEmpty() && follow(*r)) {
        return; // the next request runs, within the same time-out
    }
    timer_->stop();
    UpdateReply answer;
    if (!failure_.isEmpty()) {
        answer.failure = failure_;
    } else if (isHttpAnswer(*r)) {
        answer.status = httpStatus(*r);
        QStringDecoder utf8(QStringConverter::Utf8);
        answer.body = utf8.decode(r->readAll());
        answer.utf8 = !utf8.hasError();
    } else {
        answer.failure = replyFailure(*r);
    }
    failure_.clear();
    const auto done = std::exchange(versionDone_, nullptr);
    if (done) {
        done(answer);
    }
}

bool UpdateChecker::download(const QUrl &url, const QString &path,
                             std::function<void(qint64, qint64)> progress,
                             std::function<void(const QString &)> done, QString *error)
{
    cancel();
    file_ = std::make_unique<WholeFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) {
        if (error != nullptr) {
            *error = file_->failureReason();
        }
        file_.reset();
        return false;
    }
    written_ = 0;
    largestPiece_ = 0;
    progress_ = std::move(progress);
    downloadDone_ = std::move(done);
    origin_ = url;
    redirects_ = 0;
    const QString refusal = start(url);
    if (!refusal.isEmpty()) {
        file_.reset(); // discarded
        progress_ = nullptr;
        downloadDone_ = nullptr;
        if (error != nullptr) {
            *error = refusal;
        }
        return false;
    }
    timer_->start(source_.pauseTimeout);
    return true;
}

void UpdateChecker::watchDownload()
{
    // Qt is asked to keep a few pieces waiting and to stop reading from the
    // server beyond that; it does not always keep to it (see
    // replyBufferBytes). What the checker itself holds is one piece.
    reply_->setReadBufferSize(replyBufferBytes);
    const qint64 limit = source_.maxArchiveBytes;
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this, limit] {
        if (!reply_.isNull() && httpStatus(*reply_) == 200 && announcedLength(*reply_) > limit) {
            failDownload(tooLargeText());
        }
    });
    connect(reply_, &QNetworkReply::readyRead, this, [this, limit] {
        if (reply_.isNull() || file_ == nullptr) {
            return;
        }
        timer_->start(source_.pauseTimeout);
        if (httpStatus(*reply_) != 200) {
            reply_->skip(
                reply_->bytesAvailable()); // an error page is not written; the end reports it
            return;
        }
        if (announcedLength(*reply_) > limit || written_ + reply_->bytesAvailable() > limit) {
            failDownload(tooLargeText());
            return;
        }
        queuePiece();
    });
    connect(reply_, &QNetworkReply::finished, this, &UpdateChecker::finishDownload);
}

bool UpdateChecker::downloading() const
{
    return file_ != nullptr || commit_ != nullptr;
}

QString UpdateChecker::tooLargeText() const
{
    return QStringLiteral("the archive is larger than ") + megabytesText(source_.maxArchiveBytes);
}

void UpdateChecker::queuePiece()
{
    if (pieceQueued_) {
        return;
    }
    pieceQueued_ = true;
    // Posted: the piece is written after the events already waiting (the
    // window's among them), and Qt leaves an event posted while posted events
    // are handled for the next turn, so no two pieces share a turn.
    QMetaObject::invokeMethod(
        this,
        [this, request = requests_] {
            if (request != requests_) {
                return; // the download ended meanwhile
            }
            pieceQueued_ = false;
            writePiece();
        },
        Qt::QueuedConnection);
}

void UpdateChecker::writePiece()
{
    if (reply_.isNull() || file_ == nullptr) {
        return;
    }
    const qint64 waiting = reply_->bytesAvailable();
    if (waiting > 0) {
        if (written_ + waiting > source_.maxArchiveBytes) {
            failDownload(tooLargeText());
            return;
        }
        // One piece at a time through one buffer: nothing is allocated per piece.
        chunk_.resize(chunkBytes);
        const qint64 got = reply_->read(chunk_.data(), std::min(waiting, chunkBytes));
        if (got <= 0) {
            failDownload(QStringLiteral("the received data could not be read"));
            return;
        }
        if (file_->write(chunk_.constData(), got) != got) {
            failDownload(file_->failureReason());
            return;
        }
        written_ += got;
        largestPiece_ = std::max(largestPiece_, got);
        // Progress is reported from the data itself: Qt drops progress
        // signals that follow one another closely, and the last of a burst
        // may be lost.
        if (progress_) {
            const quint64 request = requests_;
            progress_(written_, announcedLength(*reply_));
            if (request != requests_ || reply_.isNull()) {
                return; // the download was ended from the report
            }
        }
    }
    if (reply_->bytesAvailable() > 0) {
        queuePiece();
    } else if (bodyEnded_) {
        completeDownload();
    }
}

void UpdateChecker::finishDownload()
{
    QNetworkReply *hop = reply_;
    if (failure_.isEmpty() && follow(*hop)) {
        hop->deleteLater();
        return; // the archive comes from the next request
    }
    timer_->stop();
    QString reason = failure_;
    if (reason.isEmpty()) {
        if (isHttpAnswer(*reply_) && httpStatus(*reply_) != 200) {
            reason = statusText(httpStatus(*reply_));
        } else if (reply_->error() != QNetworkReply::NoError) {
            reason = replyFailure(*reply_);
        }
    }
    if (!reason.isEmpty()) {
        failDownload(reason);
        return;
    }
    // The body came whole from the network. What Qt still holds is written
    // a piece a turn, as before; the file is committed after the last.
    bodyEnded_ = true;
    if (reply_->bytesAvailable() > 0 || pieceQueued_) {
        queuePiece();
        return;
    }
    completeDownload();
}

void UpdateChecker::completeDownload()
{
    QNetworkReply *r = reply_;
    reply_ = nullptr;
    bodyEnded_ = false;
    r->deleteLater();
    QString reason;
    const qint64 length = announcedLength(*r);
    if (length >= 0 && length != written_) {
        reason = QStringLiteral("the archive came incomplete: %1 of %2 bytes")
                     .arg(written_)
                     .arg(length);
    } else if (written_ == 0) {
        reason = QStringLiteral("the archive is empty");
    }
    if (!reason.isEmpty()) {
        file_.reset(); // discarded
        endDownload(reason);
        return;
    }
    // The commit waits until the whole file is on the disk, a fraction of a
    // second for a large archive: it runs on a thread of its own so that the
    // window goes on answering meanwhile.
    auto file = std::shared_ptr<WholeFile>(file_.release());
    auto error = std::make_shared<QString>();
    QThread *thread = QThread::create([file, error] {
        if (!file->commit()) {
            *error = file->failureReason();
        }
    });
    commit_ = thread;
    // The report comes queued from the commit's thread. cancel() may have let
    // that commit finish and deleted it in the meantime, and another request
    // may run by then: the report is taken only while this request and this
    // thread are still the ones under way.
    connect(thread, &QThread::finished, this, [this, thread, error, request = requests_] {
        if (request != requests_ || commit_ != thread) {
            return;
        }
        commit_ = nullptr;
        thread->deleteLater();
        endDownload(*error);
    });
    thread->start();
}

void UpdateChecker::failDownload(const QString &reason)
{
    timer_->stop();
    dropReply();
    bodyEnded_ = false;
    file_.reset(); // a file not committed is discarded
    endDownload(reason);
}

void UpdateChecker::endDownload(const QString &reason)
{
    failure_.clear();
    progress_ = nullptr;
    chunk_ = QByteArray(); // the piece's memory goes with the download
    const auto done = std::exchange(downloadDone_, nullptr);
    if (done) {
        done(reason);
    }
}

void UpdateChecker::dropReply()
{
    if (reply_.isNull()) {
        return;
    }
    QNetworkReply *r = reply_;
    reply_ = nullptr;
    disconnect(r, nullptr, this, nullptr);
    r->abort();
    r->deleteLater();
}

void UpdateChecker::cancel()
{
    ++requests_; // whatever is still queued for the request ended here is ignored
    timer_->stop();
    dropReply();
    if (commit_ != nullptr) {
        // The archive came whole; its commit is let finish, unreported.
        disconnect(commit_, nullptr, this, nullptr);
        commit_->wait();
        delete commit_;
        commit_ = nullptr;
    }
    file_.reset(); // a file not committed is discarded
    failure_.clear();
    pieceQueued_ = false;
    bodyEnded_ = false;
    chunk_ = QByteArray();
    versionDone_ = nullptr;
    progress_ = nullptr;
    downloadDone_ = nullptr;
}
