// The precipitation branch of Module1.display20: codes 23 and 24.

#include "solubility/precipitation_plot.h"

namespace solubility {

void drawPrecipitation(SharedState &, Graphics &, int) { }

} // namespace solubility
