#pragma once

#include <string>
#include <variant>

namespace brindlet {

// A text or a date value, as the field editor hands them back.
using FieldValue = std::variant<std::string, double>;

// An object whose fields the field editor writes by their names.
class KeyValueFields {
public:
    virtual ~KeyValueFields() = default;
    // Writes the value to the field named by the key; an unknown key or a value of the wrong
    // kind changes nothing.
    virtual void setValueForKey(const FieldValue& value, const std::string& key) = 0;
};

} // namespace brindlet
