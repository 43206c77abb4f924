#pragma once

#include "EntryRowCell.h"
#include "records/Category.h"

#include <memory>

namespace brindlet {

// An earn category with what was earned in it since the budget start.
class IncomeCustomCell final : public EntryRowCell {
public:
    static constexpr int kHeight = 44;

    explicit IncomeCustomCell(const QString& reuseIdentifier); // initWithFrame:reuseIdentifier:

    void setDataIncomeDictionary(std::shared_ptr<IncomeCategory> category);

    void layoutSubviews() override;

private:
    std::shared_ptr<IncomeCategory> category_;
};

} // namespace brindlet
