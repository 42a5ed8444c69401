#pragma once

// Pictures that tests render and save for a person to look at. They go to the
// folder named by the environment variable ZORVA_PNG_DIR when it is set (made
// when missing, kept after the run), else to a temporary folder of this test
// run, removed when the run ends; no test writes to a fixed path.

#include "shell/graphics.h"

#include <QtGlobal>
#include <gtest/gtest.h>
#include <vector>

class QImage;
class QString;

// Paints plot type code itype on a white w x h picture at scale 1, as the
// main window's paint does (frame sizes from the canvas, Module1.itype and the
// canvas fields set), and records what was drawn into records when given.
QImage paintPlot(qint64 itype, int w, int h, std::vector<DrawRecord> *records = nullptr);

// The folder the pictures of this run go to; empty when no temporary folder
// could be made.
QString pictureFolder();

// Saves image as name + ".png" in the picture folder; name may hold a
// subfolder ("axes/frame"), made when missing. Returns whether it was written.
bool savePicture(const QImage &image, const QString &name);

// For EXPECT_PRED_FORMAT2(samePictures, a, b): whether a and b hold the same
// picture (size, pixel format and every pixel's value). When they do not, the
// message gives both sizes and formats, or the first differing pixel (row by
// row from the top left), its two values as #AARRGGBB and how many pixels
// differ.
::testing::AssertionResult samePictures(const char *aText, const char *bText, const QImage &a,
                                        const QImage &b);
