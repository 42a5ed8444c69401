#pragma once

// What the voltammetry plot routine sets in the electrochemical parameters
// window while that window is open: the captions of the three species
// buttons (indexes 0, 1, 2), named by the series' initial state.

class QString;

void setCyclicSpeciesCaptions(const QString &caption0, const QString &caption1,
                              const QString &caption2);
