#pragma once

namespace lumo {
namespace filtering {

// A parameter value that is not a float vector (a curve, a colour table...). Filter data owns
// its custom values and copies them through clone().
class CustomParameterValue {
public:
    virtual ~CustomParameterValue() = default;
    // A newly allocated copy that the caller owns.
    virtual CustomParameterValue* clone() const = 0;
    // `other` has the same dynamic type as this value.
    virtual bool equals(const CustomParameterValue& other) const = 0;
};

}  // namespace filtering
}  // namespace lumo
