#include "support/pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

QString pictureFolder()
{
    const QString chosen = qEnvironmentVariable("ZORVA_PNG_DIR");
    if (!chosen.isEmpty()) {
        return chosen;
    }
    // Made at the first picture, removed with its contents at exit.
    static const QTemporaryDir run(QDir::tempPath() + QStringLiteral("/zorva-pictures-XXXXXX"));
    return run.isValid() ? run.path() : QString();
}

bool savePicture(const QImage &image, const QString &name)
{
    const QString folder = pictureFolder();
    if (folder.isEmpty()) {
        return false;
    }
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path);
}
