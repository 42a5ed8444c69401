#include "options/update_checker.h"

#include "shell/platform.h"
#include "shell/shared_state.h"

#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QTimer>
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

QString statusText(int status)
{
    return QStringLiteral("HTTP status ") + QString::number(status);
}

} // namespace

UpdateSource productionUpdateSource()
{
    UpdateSource s;
    s.base = Module1.websource;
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
        failure_
            = (versionDone_ ? QStringLiteral("no answer within ") : QStringLiteral("no data for "))
            + timeoutText();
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

QString UpdateChecker::timeoutText() const
{
    const auto ms = source_.timeout.count();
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
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   QNetworkRequest::NoLessSafeRedirectPolicy);
    return r;
}

void UpdateChecker::checkVersion(std::function<void(const UpdateReply &)> done)
{
    cancel();
    versionDone_ = std::move(done);
    reply_ = manager_->get(request(versionUrl()));
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        if (!reply_.isNull() && reply_->bytesAvailable() > maxVersionBytes) {
            failure_ = QStringLiteral("the reply is too long for a version file");
            reply_->abort();
        }
    });
    connect(reply_, &QNetworkReply::finished, this, &UpdateChecker::finishVersion);
    timer_->start(source_.timeout);
}

void UpdateChecker::finishVersion()
{
    timer_->stop();
    QNetworkReply *r = reply_;
    reply_ = nullptr;
    r->deleteLater();
    UpdateReply answer;
    if (!failure_.isEmpty()) {
        answer.failure = failure_;
    } else if (isHttpAnswer(*r)) {
        answer.status = httpStatus(*r);
        answer.body = QString::fromUtf8(r->readAll());
    } else {
        answer.failure = r->errorString();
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
    file_ = std::make_unique<QSaveFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) {
        if (error != nullptr) {
            *error = file_->errorString();
        }
        file_.reset();
        return false;
    }
    written_ = 0;
    progress_ = std::move(progress);
    downloadDone_ = std::move(done);
    reply_ = manager_->get(request(url));
    // Progress is reported from the data itself: Qt drops progress signals
    // that follow one another closely, and the last of a burst may be lost.
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        if (reply_.isNull() || file_ == nullptr) {
            return;
        }
        timer_->start(source_.timeout);
        if (httpStatus(*reply_) != 200) {
            reply_->readAll(); // an error page is not written; the end reports it
            return;
        }
        const QString reason = writeBuffered();
        if (!reason.isEmpty()) {
            failure_ = reason;
            reply_->abort(); // finishes the download at once
            return;
        }
        if (progress_) {
            progress_(written_, announcedLength(*reply_));
        }
    });
    connect(reply_, &QNetworkReply::finished, this, &UpdateChecker::finishDownload);
    timer_->start(source_.timeout);
    return true;
}

bool UpdateChecker::downloading() const
{
    return file_ != nullptr;
}

QString UpdateChecker::writeBuffered()
{
    const QByteArray data = reply_->readAll();
    if (file_->write(data) != data.size()) {
        return file_->errorString();
    }
    written_ += data.size();
    return {};
}

void UpdateChecker::finishDownload()
{
    timer_->stop();
    QString reason = failure_;
    if (reason.isEmpty()) {
        if (isHttpAnswer(*reply_) && httpStatus(*reply_) != 200) {
            reason = statusText(httpStatus(*reply_));
        } else if (reply_->error() != QNetworkReply::NoError) {
            reason = reply_->errorString();
        }
    }
    if (reason.isEmpty()) {
        reason = writeBuffered(); // what is still buffered
    }
    QNetworkReply *r = reply_;
    reply_ = nullptr;
    r->deleteLater();
    if (reason.isEmpty()) {
        const qint64 length = announcedLength(*r);
        if (length >= 0 && length != written_) {
            reason = QStringLiteral("the archive came incomplete: %1 of %2 bytes")
                         .arg(written_)
                         .arg(length);
        } else if (written_ == 0) {
            reason = QStringLiteral("the archive is empty");
        }
    }
    if (reason.isEmpty()) {
        // Qt 6.4's commit() can report success after its last flush failed.
        if (!file_->flush() || !file_->commit()) {
            reason = file_->errorString();
        }
    }
    if (!reason.isEmpty() && file_ != nullptr) {
        file_->cancelWriting();
    }
    file_.reset();
    failure_.clear();
    progress_ = nullptr;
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
    timer_->stop();
    dropReply();
    if (file_ != nullptr) {
        file_->cancelWriting();
        file_.reset();
    }
    failure_.clear();
    versionDone_ = nullptr;
    progress_ = nullptr;
    downloadDone_ = nullptr;
}
