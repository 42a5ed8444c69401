#pragma once

// File systems a test makes for itself, to see how the program writes where
// the disk is full or may not be written.
//
// ScratchMount: a small file system of the test's own (tmpfs of `bytes`),
// mounted on a new folder while it lives, which the test may fill up or make
// read-only. Only root may mount one: elsewhere available() is false.
//
// LockedFolder: a folder no one may write a file into, whoever runs the test:
// for root (who may write into any folder of a writable file system) a
// ScratchMount made read-only, where a write fails with EROFS; for anyone
// else a new folder in `dir` without write permission, where it fails with
// EACCES. reason() is that errno; 0 when neither could be made.

#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

class ScratchMount
{
public:
    explicit ScratchMount(long bytes = 64 * 1024)
    {
        if (geteuid() != 0) {
            return;
        }
        std::string folder = QDir::tempPath().toStdString() + "/zorva-mount-XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr) {
            return;
        }
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("zorva-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str())
            != 0) {
            ::rmdir(folder.c_str());
            return;
        }
        path_ = QString::fromStdString(folder);
    }
    ~ScratchMount()
    {
        if (available()) {
            const QByteArray folder = QFile::encodeName(path_);
            ::umount2(folder.constData(), MNT_DETACH);
            ::rmdir(folder.constData());
        }
    }
    ScratchMount(const ScratchMount &) = delete;
    ScratchMount &operator=(const ScratchMount &) = delete;

    bool available() const { return !path_.isEmpty(); }
    QString path() const { return path_; }
    QString filePath(const QString &name) const { return path_ + QLatin1Char('/') + name; }

    // Fills what room is left with a file of its own ("filler"): a write of
    // one more byte then fails with ENOSPC. False when it did not fill up.
    bool fill() const
    {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return false;
        }
        const QByteArray block(4096, 'f');
        for (int i = 0; i < 1 << 20; ++i) {
            if (filler.write(block) != block.size()) {
                return true;
            }
        }
        return false;
    }

    // Mounts it again, read-only; true when it is.
    bool makeReadOnly() const
    {
        return ::mount(nullptr, QFile::encodeName(path_).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY, nullptr)
            == 0;
    }

private:
    QString path_;
};

class LockedFolder
{
public:
    // `dir`: where an ordinary user's folder is made (a test's own folder).
    // A file `keptName` with `kept` in it is put in the folder before it is
    // locked, unless keptName is empty.
    explicit LockedFolder(const QString &dir, const QString &keptName = {},
                          const QByteArray &kept = {})
    {
        const auto put = [&keptName, &kept](const QString &folder) {
            QFile f(folder + QLatin1Char('/') + keptName);
            return keptName.isEmpty()
                || (f.open(QIODevice::WriteOnly) && f.write(kept) == kept.size());
        };
        if (geteuid() == 0) {
            if (mount_.available() && put(mount_.path()) && mount_.makeReadOnly()) {
                path_ = mount_.path();
                reason_ = EROFS;
            }
            return;
        }
        QByteArray folder = QFile::encodeName(dir + QStringLiteral("/locked-XXXXXX"));
        if (::mkdtemp(folder.data()) == nullptr) {
            return;
        }
        path_ = QFile::decodeName(folder);
        if (put(path_) && QFile::setPermissions(path_, QFile::ReadOwner | QFile::ExeOwner)) {
            reason_ = EACCES;
            ownFolder_ = true;
        }
    }
    ~LockedFolder()
    {
        if (ownFolder_) {
            QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    LockedFolder(const LockedFolder &) = delete;
    LockedFolder &operator=(const LockedFolder &) = delete;

    QString path() const { return path_; }
    QString filePath(const QString &name) const { return path_ + QLatin1Char('/') + name; }
    int reason() const { return reason_; }

private:
    ScratchMount mount_ {16 * 1024};
    QString path_;
    int reason_ = 0;
    bool ownFolder_ = false;
};
