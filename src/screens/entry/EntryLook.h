#pragma once

#include "toolkit/View.h"

#include <string>

namespace brindlet {

// The colours of the spend and earn screens.
inline const QColor kEntryDarkGrey = toolkit::grey(1.0 / 3);
inline const QColor kEntryLightGrey = toolkit::grey(2.0 / 3);
inline const QColor kEntryGrey = toolkit::grey(0.5);
inline const QColor kEntryGreen = toolkit::rgba(0, 0.45, 0);
inline const QColor kEntryRed = toolkit::rgba(0.7, 0, 0);
// Behind the editors and the amount entry, as behind a grouped table.
inline const QColor kEntryGroupedBackground = toolkit::rgba(0.77, 0.80, 0.85);

// A computed figure ("" when nothing was summed) as the locale's currency text, exact to the cent.
std::string figureCurrencyText(const std::string& figure);

} // namespace brindlet
