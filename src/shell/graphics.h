#pragma once

// Drawing vocabulary of the plot routines over a QPainter: draw a text at its
// baseline, measure it, set pen and text size, fill rectangles and ovals, draw
// pictures. A primitive whose coordinates are not all finite is left out. All font handling lives
// here: one application font (DejaVu Sans) at pixel sizes, so that screen, picture and printer
// scale text the same way.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <bitset>
#include <vector>

class QImage;

// What a Graphics drew, for tests that check positions without reading pixels.
struct DrawRecord
{
    enum Kind { Text, Line, Rect, FilledRect, Oval, FilledOval, Picture } kind;
    QString text; // Text: the line drawn (one record per line of a multi-line text)
    double x1, y1, x2, y2; // Text: baseline start (x1, y1); Line: ends; boxes: x, y, w, h
    double textSize; // pixels
    double penSize;
    bool bold, italic;
    QColor color;
};

// Near-black (1, 1, 1) of frames, ticks, labels, titles and plain text.
inline const QColor kNearBlack {1, 1, 1};

class Graphics
{
public:
    // Draws on painter p whose surface is width x height pixels.
    Graphics(QPainter &p, int width, int height);
    ~Graphics();
    Graphics(const Graphics &) = delete;
    Graphics &operator=(const Graphics &) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    QPainter &painter() { return painter_; }

    void setForeColor(const QColor &c);
    QColor foreColor() const { return color_; }
    // Pen width in pixels; below 1 draws a hairline.
    void setPenSize(double size);
    double penSize() const { return pen_; }
    // The pen every line is drawn with for a colour and size: flat ends,
    // mitred joins, a hairline below one pixel.
    static QPen linePen(const QColor &c, double size);
    // Text size in pixels; sizes below 1 draw at 1.
    void setTextSize(double pixels);
    double textSize() const { return textSize_; }
    void setBold(bool on);
    void setItalic(bool on);
    bool bold() const { return font_.bold(); }
    bool italic() const { return font_.italic(); }

    // Text with its first baseline at (x, y); a CR or LF starts a new line one
    // text height lower.
    void drawString(const QString &text, double x, double y);
    double stringWidth(const QString &text) const;
    // text when its width is at most width, otherwise its start cut short
    // with an ellipsis so that it is (a formula typeset with sub- and
    // superscripts takes about its plain width).
    QString elidedText(const QString &text, double width) const;
    // Line height of the current font (ascent + descent + leading).
    double textHeight() const;
    double textAscent() const;
    // The box the glyphs of a one-line text fill, relative to its baseline
    // start (y grows downward: the top is negative).
    QRectF inkBounds(const QString &text) const;

    void drawLine(double x1, double y1, double x2, double y2);
    // The joined lines through points[0..count-1], stroked as one path (one
    // pass over the pixels, mitred joins). A point with a coordinate that is
    // not a number is left out together with the two lines that meet at it.
    // Recorded as one Line record per line, in order.
    void drawPolyline(const QPointF *points, int count);
    void drawRect(double x, double y, double w, double h);
    void fillRect(double x, double y, double w, double h);
    void drawOval(double x, double y, double w, double h);
    void fillOval(double x, double y, double w, double h);
    void drawPicture(const QImage &picture, double x, double y, double w, double h);

    // Curves stay inside their frame: from setCurveClip on, everything drawn is
    // clipped to frame (surface pixels, widened to whole pixels) until
    // clearCurveClip. The frame code sets it before a plot's curves and clears
    // it before the axes, legends and titles, which are never clipped.
    void setCurveClip(const QRectF &frame);
    void clearCurveClip();
    bool curveClipped() const { return clipped_; }

    // Where lines run, for a key that must not lie on a curve: from
    // trackLines on, every line drawn marks the cells of a coarse grid over
    // area (surface pixels) that it passes through, until stopTracking.
    // linesCross tells whether any line marked a cell that box touches.
    void trackLines(const QRectF &area);
    void stopTracking() { tracking_ = false; }
    bool linesCross(const QRectF &box) const;

    // The family every text is drawn in.
    static QString fontFamily();

    // Appends every later drawing call to records (not owned); nullptr stops.
    void setRecorder(std::vector<DrawRecord> *records) { records_ = records; }
    bool recording() const { return records_ != nullptr; }

private:
    void record(DrawRecord::Kind kind, const QString &text, double x1, double y1, double x2,
                double y2);

    void applyPen();
    void markLine(QPointF a, QPointF b);

    static constexpr int kCells = 64; // cells across and down the tracked area

    QPainter &painter_;
    int width_;
    int height_;
    QColor color_ {0, 0, 0};
    double pen_ = 1.0;
    double textSize_ = 12.0;
    QFont font_;
    std::vector<DrawRecord> *records_ = nullptr;
    bool clipped_ = false;
    bool tracking_ = false;
    QRectF tracked_;
    std::bitset<kCells * kCells> cells_;
};
