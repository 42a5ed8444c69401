// The voltammetry results list as a model over the runs cache.

#include "voltammetry/cyclic_list.h"

#include "shell/numtext.h"
#include "voltammetry/cyclic_series.h"

#include <QAbstractTableModel>

#include <algorithm>
#include <vector>

namespace {

constexpr int kColumns = 4;

// The rows of the list over the runs of the cache; rows are found through
// the first row of each series' block, worked out at every change.
class CyclicListModel final : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : kColumns;
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
            return {};
        }
        return cell(index.row(), index.column());
    }

    QString cell(int row, int column) const
    {
        if (row < 0 || row >= rows_ || column < 0 || column >= kColumns) {
            return {};
        }
        // The block holding row: the last one starting at or before it.
        const auto block = std::upper_bound(starts_.begin(), starts_.end(), row) - 1;
        const int s = static_cast<int>(block - starts_.begin()) + 1;
        const int step = row - *block - 1;
        if (step < 0) {
            static const QString header[kColumns]
                = {QString(), QStringLiteral("Seconds"), QStringLiteral("Applied volts"),
                   QStringLiteral("Milliamps")};
            return column == 0 ? QStringLiteral("Index") + QString::number(s) : header[column];
        }
        const zorva::CyclicRun &run = cyclic::lastCyclicResults().run(s);
        const auto k = static_cast<std::size_t>(step);
        switch (column) {
        case 0:
            return QString::number(step);
        case 1:
            return k < run.t.size() ? Str(run.t[k]) : QString();
        case 2:
            return k < run.E.size() ? Str(run.E[k]) : QString();
        default:
            return step > 0 && k < run.i.size() ? Str(run.i[k]) : QString();
        }
    }

    void aboutToChange() { beginResetModel(); }

    void changed()
    {
        const cyclic::CyclicResults &results = cyclic::lastCyclicResults();
        starts_.clear();
        rows_ = 0;
        for (int s = 1; s <= results.count(); ++s) {
            const zorva::CyclicRun &run = results.run(s);
            starts_.push_back(rows_);
            rows_ += 2 + (run.simulated ? run.Nt : 0);
        }
        endResetModel();
    }

private:
    std::vector<int> starts_; // first row of the block of series 1, 2, ...
    int rows_ = 0;
};

// Made on first use and kept to the end of the process, as the main window
// and the views it holds are. A model with static storage would be destroyed
// by the exit handlers, after the application: an open voltammetry window's
// list would then start its reset timers on a main thread that no longer has
// an event loop ("QBasicTimer can only be used with threads started with
// QThread").
CyclicListModel &model()
{
    static CyclicListModel *const m = new CyclicListModel;
    return *m;
}

} // namespace

QAbstractItemModel *cyclicListModel()
{
    return &model();
}

QString cyclicListText()
{
    const CyclicListModel &m = model();
    QString text;
    for (int row = 0; row < m.rowCount(); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (column > 0) {
                text += QLatin1Char('\t');
            }
            text += m.cell(row, column);
        }
        text += QLatin1Char('\n');
    }
    return text;
}

void cyclicListAboutToChange()
{
    model().aboutToChange();
}

void cyclicListChanged()
{
    model().changed();
}
