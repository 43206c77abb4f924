#pragma once

#include "Record.h"

#include <string>

namespace brindlet {

// An object whose fields the field editor writes by their names.
class KeyValueFields {
public:
    virtual ~KeyValueFields() = default;
    // Writes the value to the field named by the key; an unknown key or a value of the wrong
    // kind changes nothing.
    virtual void setValueForKey(const FieldValue& value, const std::string& key) = 0;
};

} // namespace brindlet
