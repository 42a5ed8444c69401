// The keyboard order of a form window: Tab and Shift+Tab walk the window's
// designed order, then every other shown, enabled control that takes the
// focus, in reading order (rows from the top, left to right in a row).

#include "shell/form_fit.h"
#include "shell/form_window.h"

#include <QRadioButton>
#include <algorithm>
#include <vector>

void FormWindow::setKeyboardOrder(const QList<QWidget *> &order)
{
    designedOrder_.clear();
    for (QWidget *w : order) {
        designedOrder_.append(w);
    }
}

QList<QWidget *> FormWindow::designedKeyboardOrder() const
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &w : designedOrder_) {
        if (w != nullptr) {
            out.append(w);
        }
    }
    return out;
}

QList<QWidget *> FormWindow::keyboardOrder() const
{
    QList<QWidget *> order;
    const auto usable = [this](const QWidget *c) { return c->isVisibleTo(this) && c->isEnabled(); };
    for (QWidget *c : designedKeyboardOrder()) {
        if (usable(c) && !order.contains(c)) {
            order.append(c);
        }
    }
    std::vector<QWidget *> reached;
    for (QWidget *c : fit_->formControls()) {
        // Qt takes the Tab key from the radio buttons of an exclusive set
        // that are not selected (one stop a set); here each is a stop.
        const Qt::FocusPolicy policy = c->focusPolicy();
        const bool tabStop = (policy & Qt::TabFocus) == Qt::TabFocus
            || (qobject_cast<QRadioButton *>(c) != nullptr
                && (policy & Qt::ClickFocus) == Qt::ClickFocus);
        if (tabStop && usable(c) && !order.contains(c)) {
            reached.push_back(c);
        }
    }
    // Form pixels on the window and on the pages of a scrolling form alike,
    // where each control stands as designed (a Close kept in view too).
    const auto at = [this](const QWidget *c) { return fit_->designedGeometry(c).topLeft(); };
    std::stable_sort(reached.begin(), reached.end(), [&at](const QWidget *a, const QWidget *b) {
        return at(a).y() != at(b).y() ? at(a).y() < at(b).y() : at(a).x() < at(b).x();
    });
    for (std::size_t first = 0; first < reached.size();) {
        const int line = at(reached[first]).y() + kRowSlack;
        std::size_t end = first + 1;
        while (end < reached.size() && at(reached[end]).y() < line) {
            ++end;
        }
        std::stable_sort(
            reached.begin() + static_cast<std::ptrdiff_t>(first),
            reached.begin() + static_cast<std::ptrdiff_t>(end),
            [&at](const QWidget *a, const QWidget *b) { return at(a).x() < at(b).x(); });
        for (std::size_t i = first; i < end; ++i) {
            order.append(reached[i]);
        }
        first = end;
    }
    return order;
}

bool FormWindow::focusNextPrevChild(bool next)
{
    const QList<QWidget *> order = keyboardOrder();
    if (order.isEmpty()) {
        return QWidget::focusNextPrevChild(next);
    }
    // A control's own inner widget (the field of a combo box) counts as it.
    const QWidget *focus = focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < order.size() && at < 0; ++i) {
        if (order[i] == focus || (focus != nullptr && order[i]->isAncestorOf(focus))) {
            at = i;
        }
    }
    const qsizetype n = order.size();
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    QWidget *target = order[to];
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // On a scrolling form it comes into view, whether or not the window is
    // the active one (which the focus-change signal needs).
    fit_->bringIntoView(target);
    return true;
}
