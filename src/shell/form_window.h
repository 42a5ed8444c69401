#pragma once

// Common ground of every floating window with a designed form (the input
// windows and the option windows):
//
// - a floating tool window above the main window with a close button only,
//   deleted when closed; its close event runs the window's own close handler
//   once;
// - a form built in code from a geometry table of ControlSpec rows that
//   mirrors the design table, controls named (objectName) as designed and
//   created in the designed order, which is also their stacking order; a
//   control set is named "Name(i)" and its radio buttons form one exclusive
//   QButtonGroup named "Name" whose ids are the indexes;
// - Return and Enter press the default button, Escape does nothing, and the
//   hint "(keyboard = enter)" is shown exactly while the window is active.

#include <QString>
#include <QWidget>
#include <cstddef>

class QButtonGroup;
class QLabel;
class QPushButton;

// One control of a form, as the design table gives it: place and size in
// window pixels, caption, visibility at creation, style.
struct ControlSpec
{
    enum Kind { Label, TextField, CheckBox, RadioButton, PushButton, BevelButton, GroupBox };
    enum Style : unsigned {
        Plain = 0,
        Bold = 1,
        Centred = 2,
        RightAligned = 4,
        MultiLine = 8, // wraps within its box
        Blue = 16, // warning colour (0, 0, 255)
        Checked = 32, // check box ticked or radio selected at creation
        Default = 64, // the window's default button
    };
    const char *name; // objectName, e.g. "EditField2(0)"
    Kind kind;
    int left, top, width, height;
    const char *caption; // Module1.CR-free; "\r" in it breaks the line
    bool visible;
    unsigned style = Plain;
    int fontSize = 0; // pixels; 0 = the window's font
};

class FormWindow : public QWidget
{
    Q_OBJECT
public:
    // The control of the form named name, or nullptr.
    QWidget *control(const QString &name) const;
    // The radio buttons of control set base ("RadioButton1"), or nullptr.
    QButtonGroup *radioSet(const QString &base) const;
    // Whether the close handler has run (the window may still await deletion).
    bool isClosed() const { return closed_; }

protected:
    FormWindow(const QString &objectName, const QString &title);

    // Builds the controls of the table in order (later rows lie above earlier ones).
    void buildForm(const ControlSpec *table, std::size_t count);
    template<std::size_t N> void buildForm(const ControlSpec (&table)[N]) { buildForm(table, N); }
    // The control named name, cast to T (the table guarantees the kind).
    template<class T> T *ctl(const char *name) const
    {
        return qobject_cast<T *>(control(QString::fromLatin1(name)));
    }
    // The default button (Return, Enter) and its hint label.
    void setDefaultButton(QPushButton *button, QLabel *hint);

    // The window's own close handler, run once by the first close event.
    virtual void closed() = 0;

    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPushButton *defaultButton_ = nullptr;
    QLabel *hint_ = nullptr;
    bool closed_ = false;
};
