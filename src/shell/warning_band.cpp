// The warning band of a form window: a warning too long for its own room
// opens a band across the form above its bottom row of buttons; the form
// grows by the band and what lies below it moves down with it.

#include "shell/form_fit.h"
#include "shell/form_window.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>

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
                bandLabel_->setGeometry(kBandMargin, bandTop_, size.width() - 2 * kBandMargin,
                                        band_);
            }
        },
        {size.width(), size.height() + band_});
}

void FormWindow::placeWarning(QLabel *label, const QRect &place, int band)
{
    band = std::max(0, band);
    const bool holds = label == bandLabel_ && band_ > 0;
    if (band == 0 && !holds) {
        if (label->geometry() != place) {
            label->setGeometry(place);
        }
        return;
    }
    if (band > 0 && band_ > 0 && !holds) {
        return; // another warning holds the band
    }
    const QSize form = formSize();
    fit_->reshape(
        [&] {
            if (band_ == 0) {
                bandTop_ = fit_->bottomRowTop();
            }
            // The controls below the band move by the change of its height.
            const int by = band - band_;
            for (QWidget *c : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (!c->isWindow() && c != label && c->y() >= bandTop_ + band_) {
                    c->move(c->x(), c->y() + by);
                }
            }
            label->setGeometry(
                band > 0 ? QRect(kBandMargin, bandTop_, form.width() - 2 * kBandMargin, band)
                         : place);
            // Known before the form is fitted again: a repaint on the way
            // that shows the warning again finds the band as it now is.
            band_ = band;
            bandLabel_ = band > 0 ? label : nullptr;
        },
        {form.width(), form.height() + band});
    update();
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
