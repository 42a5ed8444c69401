#include "shell/platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>

namespace {

QWidget *dialogParent()
{
    QWidget *w = QApplication::activeWindow();
    return w;
}

class QtPlatform final : public Platform
{
public:
    void message(const QString &text) override
    {
        QMessageBox box(dialogParent());
        box.setWindowTitle(QStringLiteral("Zorva"));
        box.setText(displayText(text));
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }

    int choice(const QString &message, const QString &explanation, const QString &actionCaption,
               const QString &alternateCaption, const QString &cancelCaption) override
    {
        QMessageBox box(dialogParent());
        box.setWindowTitle(QStringLiteral("Zorva"));
        box.setIcon(QMessageBox::Warning);
        box.setTextFormat(Qt::PlainText);
        box.setText(displayText(message));
        box.setInformativeText(displayText(explanation));
        QAbstractButton *action = box.addButton(actionCaption, QMessageBox::AcceptRole);
        QAbstractButton *alternate = nullptr;
        QAbstractButton *cancel = nullptr;
        if (!alternateCaption.isEmpty()) {
            alternate = box.addButton(alternateCaption, QMessageBox::DestructiveRole);
        }
        if (!cancelCaption.isEmpty()) {
            cancel = box.addButton(cancelCaption, QMessageBox::RejectRole);
        }
        box.setDefaultButton(qobject_cast<QPushButton *>(action));
        box.exec();
        QAbstractButton *pressed = box.clickedButton();
        if (pressed == nullptr) {
            return 0;
        }
        if (pressed == action) {
            return 1;
        }
        if (alternate != nullptr && pressed == alternate) {
            return 2;
        }
        if (cancel != nullptr && pressed == cancel) {
            return 3;
        }
        return 0;
    }

    void beep() override { QApplication::beep(); }

    QString saveFile(const QString &defaultName, FileType type) override
    {
        const QString filter = fileTypeFilter(type);
        QString start = defaultName;
        if (!start.contains(QLatin1Char('/'))) {
            start = desktopFolder() + QLatin1Char('/') + defaultName;
        }
        return QFileDialog::getSaveFileName(dialogParent(), QString(), start, filter);
    }

    bool pageSetup(QPrinter &printer) override
    {
        QPageSetupDialog dialog(&printer, dialogParent());
        return dialog.exec() == QDialog::Accepted;
    }

    bool printDialog(QPrinter &printer) override
    {
        QPrintDialog dialog(&printer, dialogParent());
        return dialog.exec() == QDialog::Accepted;
    }

    bool darkMode() override
    {
        // Qt 6.4 has no colour-scheme query: a window colour darker than its
        // text colour means a dark theme.
        const QPalette pal = QGuiApplication::palette();
        return pal.color(QPalette::Window).lightness()
            < pal.color(QPalette::WindowText).lightness();
    }

    int mainScreenWidth() override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen != nullptr ? screen->geometry().width() : 1024;
    }

    QString desktopFolder() override
    {
        QString dir = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        if (dir.isEmpty()) {
            dir = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
        }
        return dir;
    }

    bool openFile(const QString &path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

    void quit() override { QCoreApplication::exit(0); }
};

QtPlatform &qtPlatform()
{
    static QtPlatform instance;
    return instance;
}

Platform *current = nullptr;

} // namespace

Platform &platform()
{
    return current != nullptr ? *current : qtPlatform();
}

void setPlatform(Platform *p)
{
    current = p;
}

void postMessage(const QString &text)
{
    static QStringList pending;
    if (pending.contains(text)) {
        return;
    }
    pending.append(text);
    QTimer::singleShot(0, qApp, [text] {
        pending.removeAll(text);
        platform().message(text);
    });
}

QString fileTypeFilter(Platform::FileType type)
{
    return type == Platform::FileType::Text ? QStringLiteral("Text (*.txt)")
                                            : QStringLiteral("png (*.png)");
}

QString displayText(const QString &composed)
{
    QString shown = composed;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}
