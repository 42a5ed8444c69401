// The warning band of a form window: a warning too long for its own room
// opens a band across the form above its bottom row of buttons; the form
// grows by the band and what lies below it moves down with it. And what a
// warning must not meet: the ink of what the form shows and draws.

#include "shell/form_fit.h"
#include "shell/form_window.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <algorithm>

namespace {

// Whether w shows anything: a shown control other than a label of no text
// and no picture.
bool showsInk(const QWidget *w, const QWidget *form)
{
    if (w->isWindow() || !w->isVisibleTo(form)) {
        return false;
    }
    const auto *l = qobject_cast<const QLabel *>(w);
    return l == nullptr || !l->text().isEmpty() || !l->pixmap().isNull();
}

QImage clearImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

void FormWindow::setFormSize(QSize size)
{
    designed_ = size;
    if (band_ == 0) {
        fit_->setFormSize(size);
        return;
    }
    // A new width: the band follows it.
    fit_->reshape(
        [&] {
            if (bandLabel_ != nullptr) {
                bandLabel_->setGeometry(kBandMargin, bandTop_ + kWarningClear,
                                        size.width() - 2 * kBandMargin, band_ - 2 * kWarningClear);
            }
        },
        {size.width(), size.height() + band_});
}

void FormWindow::placeWarning(QLabel *label, const QRect &place, int band)
{
    // The band holds the label with kWarningClear pixels of nothing above
    // and below it.
    const int opened = band > 0 ? band + 2 * kWarningClear : 0;
    const bool holds = label == bandLabel_ && band_ > 0;
    if (opened == 0 && !holds) {
        if (label->geometry() != place) {
            label->setGeometry(place);
        }
        return;
    }
    if (opened > 0 && band_ > 0 && !holds) {
        return; // another warning holds the band
    }
    const QSize form = formSize();
    fit_->reshape(
        [&] {
            if (band_ == 0) {
                bandTop_ = cutAtOrAbove(fit_->bottomRowTop(), label);
            }
            // The controls below the band move by the change of its height.
            const int by = opened - band_;
            for (QWidget *c : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (!c->isWindow() && c != label && c->y() >= bandTop_ + band_) {
                    c->move(c->x(), c->y() + by);
                }
            }
            label->setGeometry(opened > 0 ? QRect(kBandMargin, bandTop_ + kWarningClear,
                                                  form.width() - 2 * kBandMargin, band)
                                          : place);
            // Known before the form is fitted again: a repaint on the way
            // that shows the warning again finds the band as it now is.
            band_ = opened;
            bandLabel_ = opened > 0 ? label : nullptr;
        },
        {form.width(), form.height() + opened});
    update();
}

int FormWindow::cutAtOrAbove(int top, const QWidget *label)
{
    // What the window draws above the bottom row, as the form lies now (the
    // band closed).
    const int width = formSize().width();
    top = std::clamp(top, 0, formSize().height());
    QImage drawn = clearImage({std::max(1, width), top + 1});
    {
        QPainter painter(&drawn);
        paintForm(painter);
    }
    const auto blankRow = [&drawn](int y) {
        const auto *row = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        return std::all_of(row, row + drawn.width(), [](QRgb p) { return qAlpha(p) == 0; });
    };
    std::vector<QRect> controls;
    for (const QWidget *c : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (c != label && showsInk(c, this)) {
            controls.push_back(c->geometry());
        }
    }
    // The lowest line at or above top that runs between two drawn lines
    // (a row of no ink just above or below it) and through no control.
    for (int y = top; y > 0; --y) {
        const bool throughControl
            = std::any_of(controls.begin(), controls.end(),
                          [y](const QRect &c) { return c.top() < y && y <= c.bottom(); });
        if (!throughControl && (blankRow(y - 1) || blankRow(y))) {
            return y;
        }
    }
    return top;
}

QImage FormWindow::inkWithin(const QRect &area, const QWidget *except)
{
    QImage ink = clearImage(area.size().expandedTo({1, 1}));
    if (area.isEmpty()) {
        return ink;
    }
    QPainter painter(&ink);
    // What the window draws there, as it draws it now (the band included).
    painter.save();
    painter.translate(-area.topLeft());
    paintAroundBand(painter);
    painter.restore();
    // Each shown control there, drawn as it shows.
    for (QWidget *c : fit_->formControls()) {
        if (c == except || c->isAncestorOf(except) || !showsInk(c, this)
            || !c->geometry().intersects(area)) {
            continue;
        }
        QImage control = clearImage(c->size());
        c->render(&control, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.drawImage(c->pos() - area.topLeft(), control);
    }
    return ink;
}

void FormWindow::paintAroundBand(QPainter &painter)
{
    if (band_ == 0) {
        paintForm(painter);
        return;
    }
    const int width = formSize().width();
    painter.save();
    painter.setClipRect(QRect(0, 0, width, bandTop_), Qt::IntersectClip);
    paintForm(painter);
    painter.restore();
    painter.save();
    painter.setClipRect(QRect(0, bandTop_ + band_, width, formSize().height() - bandTop_),
                        Qt::IntersectClip);
    painter.translate(0, band_);
    paintForm(painter);
    painter.restore();
}
