/*
 * Turns a figure's text into currency text by way of whole cents: 1234 cents become 12.34.
 */
#include "EntryLook.h"

#include "format/Formatters.h"

namespace brindlet {

std::string figureCurrencyText(const std::string& figure) {
    return format::currencyText(static_cast<double>(format::figureCents(figure)) / 100.0);
}

} // namespace brindlet
