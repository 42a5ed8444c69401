#pragma once

// Test double of the platform: records every question and answers as told.

#include "shell/core/window_layout.h"
#include "shell/platform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPrinter>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class FakePlatform : public Platform
{
public:
    QStringList messages;
    struct Choice
    {
        QString message, explanation, action, alternate, cancel;
    };
    QList<Choice> choices;
    std::deque<int> choiceAnswers; // answers in order; 1 when none is left
    int beeps = 0;
    int quits = 0;
    QStringList savedNames;
    QString saveAnswer; // path returned by the save dialog; empty = cancelled
    bool pageSetupAnswer = true;
    bool printAnswer = false;
    QString printFile; // the PDF file the print dialog names; empty: a printer
    bool dark = false;
    int screenWidth = 1920;
    int screenHeight = 1080; // the whole screen is available
    QString desktop = QStringLiteral("/tmp");
    QStringList opened;

    // A message box is modal: while it is up, the event loop delivers what
    // was queued before it (as the real box does) when modalMessages is set.
    bool modalMessages = false;
    // Runs while any box or dialog stands (once for each), as an event
    // handled inside its loop would: a script closing a window, say. What it
    // leaves to be deleted later is deleted before the box returns, as the
    // box's own loop would delete it.
    std::function<void()> whileBoxStands;
    void message(const QString &text) override
    {
        messages.append(text);
        if (modalMessages) {
            QCoreApplication::processEvents();
        }
        standBox();
    }
    int choice(const QString &message, const QString &explanation, const QString &action,
               const QString &alternate, const QString &cancel) override
    {
        choices.append({message, explanation, action, alternate, cancel});
        standBox();
        if (choiceAnswers.empty()) {
            return 1;
        }
        const int answer = choiceAnswers.front();
        choiceAnswers.pop_front();
        return answer;
    }
    void beep() override { ++beeps; }
    bool pageSetup(QPrinter &) override
    {
        standBox();
        return pageSetupAnswer;
    }
    bool darkMode() override { return dark; }
    // The screens of the desktop, whole and available; none: one screen of
    // screenWidth × screenHeight at the origin, all of it available.
    std::vector<Screen> screens;
    Screen screenAt(QPoint p) override
    {
        if (screens.empty()) {
            return {QRect(0, 0, screenWidth, screenHeight), QRect(0, 0, screenWidth, screenHeight)};
        }
        std::vector<zorva::Box> wholes;
        for (const Screen &s : screens) {
            wholes.push_back({s.whole.x(), s.whole.y(), s.whole.width(), s.whole.height()});
        }
        return screens.at(zorva::screenIndexAt(wholes, p.x(), p.y()));
    }
    QString desktopFolder() override { return desktop; }
    bool openFile(const QString &path) override
    {
        opened.append(path);
        return true;
    }
    void quit() override { ++quits; }
    // The first of the screens, else the one screen at the origin.
    Screen primaryScreen() override
    {
        return screens.empty() ? screenAt(QPoint(0, 0)) : screens.front();
    }

protected:
    // The save dialog: the name it opens on is recorded, saveAnswer is the
    // name chosen; the suffix and the question about an existing file are
    // the platform layer's own (Platform::saveFile).
    QString showSaveDialog(const QString &startName, FileType) override
    {
        savedNames.append(startName);
        standBox();
        return saveAnswer;
    }
    // The print dialog: printAnswer is its answer; where printFile is given,
    // the printer prints into that PDF file, named as typed.
    bool showPrintDialog(QPrinter &printer) override
    {
        standBox();
        if (!printFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printFile);
        }
        return printAnswer;
    }

private:
    void standBox()
    {
        if (whileBoxStands) {
            whileBoxStands();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};
