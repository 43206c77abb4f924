#pragma once

#include <cstdint>
#include <string>

namespace brindlet {

// An amount as it is stored is data, not input: each text is read by its own separator, as the
// sums read it (cents() of db/SqlFunctions.h), whatever the user's locale is now. So "150.00"
// typed under English is 150 under German too, and the seed's "0.00" is 0 everywhere.
int64_t storedAmountCents(const std::string& stored);

// The stored amount as the user's locale writes a typed one, for a field or a button whose text
// the user may save again: "150.00" is "150,00" under German. An empty text stays empty.
std::string editableAmount(const std::string& stored);

} // namespace brindlet
