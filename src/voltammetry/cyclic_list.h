#pragma once

// The results list of the voltammetry simulation: four text columns (step,
// seconds, applied volts, milliamps), for every series a header row
// "Index<s>", "Seconds", "Applied volts", "Milliamps", then one row per time
// step. The window shows it; it is a view of the last simulation's results.

class QAbstractItemModel;

QAbstractItemModel *cyclicListModel();
