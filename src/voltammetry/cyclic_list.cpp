#include "voltammetry/cyclic_list.h"

#include <QStandardItemModel>

// Placeholder until the simulation's results are cached: an empty list.
QAbstractItemModel *cyclicListModel()
{
    static QStandardItemModel model(0, 4);
    return &model;
}
