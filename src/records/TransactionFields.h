#pragma once

#include "Record.h"

#include <string>

namespace brindlet {

// The fields every view of a tblTransactions row reads: the record that edits an entry and the
// export's read-only one each add their own (the clearing flag, the owning account).
template <class Base> class TransactionFields : public Base {
public:
    std::string category() const { return Record::text(category_); }
    DateField createdate() const { return createdate_; }
    std::string subcategory() const { return Record::text(subcategory_); }
    std::string amount() const { return Record::text(amount_); }
    std::string income() const { return Record::text(income_); }
    std::string payee() const { return Record::text(payee_); }
    std::string memo() const { return Record::text(memo_); }
    std::string checknum() const { return Record::text(checknum_); }

protected:
    using Base::Base;

    Field category_, subcategory_, amount_, income_, payee_, memo_, checknum_;
    DateField createdate_;
};

} // namespace brindlet
