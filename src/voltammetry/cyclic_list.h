#pragma once

// The results list of the voltammetry simulation: four text columns (step,
// seconds, applied volts, milliamps), for every series a header row
// "Index<s>", "Seconds", "Applied volts", "Milliamps", then one row per time
// step. The window shows it; it is a view of the last simulation's results:
// the runs of the voltammetry cache (voltammetry/cyclic_series.h), each cell
// written when it is asked for.
//
// A series that was simulated has Nt + 2 rows: its header, step 0 with the
// time and potential and an empty current, then steps 1..Nt. A series that
// was not simulated has its header and step 0 only.

#include <QString>

class QAbstractItemModel;

QAbstractItemModel *cyclicListModel();

// The whole text of the list: its cells joined with tabs, every row ended by
// "\n" (the text the keep record writes).
QString cyclicListText();

// The cache calls these around every change of its runs, so that views of
// the list forget what they showed and read it again.
void cyclicListAboutToChange();
void cyclicListChanged();
