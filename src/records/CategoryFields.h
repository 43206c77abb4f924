#pragma once

#include "Record.h"

#include <string>

namespace brindlet {

// What every row filed under a category name reads with its figures: the name and the sum booked
// to it (in the current budget period, or in an export's range). Categories, subcategories and the
// export's budget rows each add their own fields.
template <class Base> class CategoryFields : public Base {
public:
    std::string category() const { return Record::text(category_); }
    std::string spentAmount() const { return Record::text(spentAmount_); }

protected:
    using Base::Base;

    Field category_, spentAmount_;
};

} // namespace brindlet
