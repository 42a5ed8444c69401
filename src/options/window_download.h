#pragma once

// "Update": tells the user whether a newer release of Zorva is on offer and,
// on request, fetches the release archive into the download folder (the
// desktop). The window opens at once reading "Checking for updates…" and
// asks the update source in the background; Close works throughout. The
// outcome is one of: no network, a broken link, up to date, a newer version
// (Download shown, Close reads "Later"), or "could not check" with the
// reason.
//
// Download asks before it replaces a file of the archive's name, keeps the
// button disabled while it runs, streams the archive into its file in
// bounded pieces (the window stays responsive), saves it only when it came
// whole with status 200 from the update source's own site and within the
// size limit, then opens the folder that holds it (never the archive itself)
// and closes; a failure is reported in the window. Closing during the
// download ends it at once and leaves no partial file.
//
// The window has no open flag in the shared state, and only the user closes it.

#include "options/option_window.h"
#include "options/update_checker.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class WindowDownload : public OptionWindow, public SingleInstance<WindowDownload>
{
    Q_OBJECT
    friend class SingleInstance<WindowDownload>;

public:
    static constexpr int ownWidth = 370;
    static constexpr int ownHeight = 200;

    // Whether the window exists (kept here, not in the shared state).
    static bool &openFlag();
    // Tests: the source later windows take (not owned; nullptr = the
    // program's own source, productionUpdateSource()).
    static void useSource(const UpdateSource *source);

    // The open event: the base address in EditField1, then the check.
    void open();

    void PushButton1_Action(); // Close, or Later
    void PushButton2_Action(); // Download

    // Texts shown while the check or the download runs, and when a download fails.
    static QString checkingText();
    static QString downloadFailedText(const QString &reason);

    UpdateChecker *checker() const { return checker_; }
    // The outcome shown; CouldNotCheck also while the check runs.
    UpdateOutcome outcome() const { return outcome_; }
    bool checking() const { return checking_; }

    QLabel *StaticText3 = nullptr; // "Zorva"
    QLabel *StaticText1 = nullptr; // the message
    QLabel *StaticText2 = nullptr; // "Downloading to desktop..."
    QPushButton *PushButton1 = nullptr; // Close / Later
    QPushButton *PushButton2 = nullptr; // Download
    QProgressBar *ProgressBar1 = nullptr;
    QLineEdit *EditField1 = nullptr; // the base address, to copy into a browser

protected:
    void closed() override;

private:
    WindowDownload();

    void showDecision(const UpdateDecision &d);
    void downloadProgress(qint64 received, qint64 total);
    void downloadDone(const QString &folder, const QString &reason);

    UpdateChecker *checker_ = nullptr;
    UpdateOutcome outcome_ = UpdateOutcome::CouldNotCheck;
    bool checking_ = false;
};
