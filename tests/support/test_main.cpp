// Test main: one QApplication on the offscreen platform for every test. Started
// with the child flag, the program is a child process of a test instead.

#include "support/child_process.h"

#include "shell/field_values.h"

#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                 : qgetenv("QT_QPA_PLATFORM"));
    if (argc > 1 && std::strcmp(argv[1], childFlag()) == 0) {
        return runChildProcess(argc, argv);
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The tests choose the decimal mark a typed number is read with; by
    // default the point locale's, whatever LANG the machine has.
    setTypedDecimalMark(DecimalMark::Point);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
