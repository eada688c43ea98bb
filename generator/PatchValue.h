#pragma once

#include <string>
#include <utility>

namespace sv
{

// One stored value of a generated patch: a number, or a choice parameter's choice id as text.
struct PatchValue
{
    double number = 0.0;
    std::string text;
    bool isText = false;

    PatchValue (int value) : number (static_cast<double> (value)) {}
    PatchValue (double value) : number (value) {}
    PatchValue (const char* value) : text (value), isText (true) {}
    PatchValue (std::string&& value) : text (std::move (value)), isText (true) {}

    bool operator== (const PatchValue& other) const
    {
        return number == other.number && text == other.text && isText == other.isText;
    }
    bool operator!= (const PatchValue& other) const { return ! (*this == other); }
};

} // namespace sv
