#pragma once

// The one whole-file writer of the platform layer: every file the program
// writes (a record, a picture, a PDF page, a download) is written through it,
// so that either the whole new file is there or the earlier one is untouched,
// and a failure names the system's reason.

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <functional>
#include <sys/types.h>
#include <vector>

// A file by what it is, whatever it is named: its file system and its inode.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
};

// The reason a file could not be written, as the user reads it: the
// system's text of errorNumber, the errno of the call that failed ("File too
// large", "No space left on device", "Read-only file system", "File name too
// long"); `fallback` where there is none (0). Every writer of a file names
// its failure through this.
QString fileFailureReason(int errorNumber, const QString &fallback);

// A file written whole or not at all, a piece at a time. open() follows a
// symbolic link at path, and the links it points through, to the file at the
// end of the chain (a relative link's target is taken from the folder of the
// link), and makes a new, empty file in that file's folder under a short name
// of its own, ".zorva-" and six random letters or digits, so that a name as
// long as the file system takes is written as well. Every link on the way
// stays as it is; a link to a file that does not exist yet has that file
// made where it points. Only a regular file is replaced: a folder, a named
// pipe, a device or a socket at the end of the links is refused untouched
// (it is never opened).
//
// The folder is held open from open() to the end: the new file is made,
// renamed and removed in it wherever it is moved meanwhile, so a folder
// renamed during the writing gets the file and keeps no new file behind.
// Once a file is in place, the new files of earlier runs of the program that
// were killed while they wrote are removed from its folder: a file with one
// of these names, a regular file of this user with no second name, still
// 0600, last written more than a minute before this run started and locked
// by no one (flock, record locks of processes and of open files). The file
// written and every name on its chain of links stay, whatever their names.
// A run killed after its file got its final mode leaves that file hidden
// in the folder for good where that mode is not 0600 (a 0600 one goes as
// any other); nothing of the user's is lost.
//
// The new file is private from its first byte (mode 0600: only this user may
// read it while it is written). The writes go to the system unbuffered, and
// the first that fails ends the writing (failed()). A call of the system that
// a signal interrupts (EINTR), a write or any step, is made again: an
// interruption fails no file. commit() gives the complete file its mode and
// owners: a replaced file's permissions, its group where this user may give
// it that group, its owner too where the program may
// (root); a new file the mode a file made by this user has (0666 less the
// umask). Then it puts the file on the disk (fsync) and lets it take the
// place of the file at the end of the links in one step (a rename), while
// it is still open and locked: whoever reads path finds the earlier file or
// the new one, never a part of either.
// A file that is not committed (a failure, discard(), close(), or its end)
// is removed, and a file already there stays as it was.
class WholeFile final : public QIODevice
{
public:
    // The steps of a file, in the order they come: made (0600), written
    // (each piece handed to the system), its final mode and owners set,
    // synced to the disk, renamed over the file replaced.
    enum class Step { Made, Written, ModeSet, Synced, Renamed };

    explicit WholeFile(QString path);
    ~WholeFile() override;
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // Makes the new file for writing (mode must be WriteOnly). False, with
    // failureReason(), when it cannot be made: path is a folder, a file that
    // is not a regular file ("Not a regular file"), or a file that may not be
    // written, a folder on the way is missing, or the links loop ("Too many
    // levels of symbolic links").
    bool open(OpenMode mode) override;
    // Discards the file: nothing is written at path.
    void close() override;
    bool isSequential() const override { return true; }

    // The new file's path while it is open (for a writer that opens it by
    // name, whose writes are then committed as well). It names the folder by
    // its path at open(): a folder moved since fails such a writer ("No such
    // file or directory"), and the new file is removed where the folder is.
    QString temporaryPath() const;
    // Puts the new file in place of the file path names; false, with
    // failureReason(), when a write failed before or any step fails now (the
    // file is discarded then).
    bool commit();
    void discard();
    // Whether a write or a step of the file failed.
    bool failed() const { return failed_; }
    // The system's reason of the failure (fileFailureReason), or the
    // writer's own where the system gave none.
    QString failureReason() const;

    // For tests: `watch` is called at each step with the new file's path
    // (by the folder's path as it was opened) as soon as the step is done,
    // before anything else is done to the file; empty for none. It may be
    // called on another thread (a download's commit).
    static void watchSteps(std::function<void(Step, const QString &)> watch);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    // Ends the file with the failure errorNumber (0: no reason known): false.
    bool fail(int errorNumber);
    // Ends the file with a reason of the writer's own: false.
    bool failBecause(const QString &reason);
    // Tells the watch of the tests that `step` is done.
    void reached(Step step) const;

    QString path_; // as named
    QByteArray folder_; // the folder of the file replaced, as found, ending in '/'
    QByteArray name_; // the file replaced in it: path_, or the file at the end of its links
    QByteArray temp_; // the new file's name in it
    int folderFd_ = -1; // the folder, held from open() to the end
    std::vector<FileIdentity> chain_; // the names on the way to the file, and the file
    int fd_ = -1;
    bool replacing_ = false;
    mode_t mode_ = 0; // the permission bits of the file replaced
    uid_t owner_ = 0; // and its owners
    gid_t group_ = 0;
    bool failed_ = false;
    int errorNumber_ = 0;
    QString ownReason_; // where there is no errorNumber_
};

// Writes the file at path whole or not at all, through a WholeFile: `write`
// puts the content on the open device and returns false when it fails (with
// its own reason, if it has one, in the QString). On any failure a file
// already at the path stays as it was. False, with the reason in *error (the
// system's, such as "No space left on device", where there is one; else the
// writer's), when the file was not written whole.
bool saveFileWhole(const QString &path, const std::function<bool(QIODevice &, QString &)> &write,
                   QString *error);

// The same for a writer that opens its file itself, by name (Qt's PDF
// engine, behind a QPrinter): `write` writes the whole file at the temporary
// path it is given (a WholeFile's) and returns true only when the file there
// is whole (else false, with its reason in the QString if it has one). The
// file then takes the place of the file at path as a WholeFile's does; on any
// failure it is removed, so a file already at path stays as it was. False,
// with the reason in *error (the system's where there is one), when the file
// was not written whole.
bool saveFileWholeByName(const QString &path,
                         const std::function<bool(const QString &, QString &)> &write,
                         QString *error);
