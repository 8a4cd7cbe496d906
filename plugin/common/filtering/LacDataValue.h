#pragma once

#include "common/libs/stdlib/util/Value.h"
#include "filtering/LevelsAndCurvesData.h"

namespace lumo {
namespace pluginfilter {

// The levels-and-curves settings of one channel (black and white point, gamma, up to ten
// curve nodes) as an observable value. Its text form is an XML document of root
// "Lac_serialization" with one "key" element (attributes "name" and "value") per setting;
// floats are written with the digits that read back to the same float. Reading refuses text
// with a value that is not finite or a negative node count, and limits points to [0, 1] and
// gamma to [-1, 1]; nodes at the x of an end or of an earlier node are dropped.
class LacDataValue : public lumo::util::ValueBase {
public:
    using Data = lumo::filtering::LevelsAndCurvesData;

    LacDataValue() = default;
    // Copies the settings; the signal connections stay behind.
    LacDataValue(const LacDataValue& other);
    LacDataValue& operator=(const LacDataValue&) = delete;

    const Data& get() const { return _data; }
    // Does nothing for equal settings or settings that are not all finite (reported);
    // otherwise announces the change before and after storing it.
    void set(const Data& data);
    // Back to the identity.
    void resetToDefault();

    lumo::text::FastString<char> toString() const override;
    // Text that is not XML is logged and changes nothing; a missing or broken entry throws
    // lumo::xml::XmlException and changes nothing.
    void fromString(const lumo::text::FastString<char>& text) override;
    // Copies another LacDataValue; any other value is reported and refused.
    bool assignFrom(const lumo::util::ValueBase& other, bool flag) override;

private:
    Data _data;
};

}  // namespace pluginfilter
}  // namespace lumo
