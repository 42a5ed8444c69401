#pragma once

// The intro window: greets the user at start-up and shows the about text again
// from the Options menu. OK closes it; Quit ends the program. On a screen too
// short for it, its text scrolls above OK, Quit and the version line, which
// stay on the screen (shell/form_fit.h).

#include "shell/window_places.h"

#include <QDialog>

class FormFit;
class QLabel;
class QPushButton;
class QWidget;

class WindowIntro : public QDialog, public WindowPlacing
{
    Q_OBJECT
public:
    // A passing window: over the main window's right part, below its bars.
    zorva::WindowKind placingKind() const override;
    QPoint preferredPlace(QSize frame) const override;
    // Creates (running the open placement) or returns the single instance.
    static WindowIntro *get();
    static WindowIntro *ifOpen();

    QWidget *Canvas1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label7 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *PushButton2 = nullptr;

    // Texts that the about routine puts into the labels.
    static QString label1Text();
    static QString label2Text();
    static QString label3Text(bool darkMode);

    // Left edge beside a main window at mainLeft with mainWidth, for border unit bord.
    static int openLeft(int mainLeft, int mainWidth, int ownWidth, int bord);

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Over the main window's right part (top unchanged).
    void placeOverMain();
    bool frameChecked_ = false; // its first framing is checked
    FormFit *fit_ = nullptr;
    WindowIntro();
    ~WindowIntro() override;
};
