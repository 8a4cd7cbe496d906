/*
 * Reads items out of a descriptor by key and type, and builds single items ready to be put into
 * one. The readers compare the stored type before handing anything out, so a caller treats a wrong
 * type like a missing key. The builders set the key, the type and the fields that carry that
 * type's value, and leave the rest as construction made them.
 */
#include "host/action/Vocabulary.h"

#include "platform/hostapi/ActionSuites.h"

namespace orvane::host {

const DescriptorItem* itemOf(const Descriptor& d, std::uint32_t key, std::uint32_t type) {
    const DescriptorItem* item = d.find(key);
    return item && item->type == type ? item : nullptr;
}

std::vector<ReferenceElement> referenceOf(const Descriptor& d, std::uint32_t key) {
    const DescriptorItem* item = itemOf(d, key, typeObjectSpecifier);
    return item ? item->reference : std::vector<ReferenceElement>();
}

// The result points into `reference`, so keep that vector alive: store what referenceOf returns
// before searching it. The first match wins among duplicates.
const ReferenceElement* elementOf(const std::vector<ReferenceElement>& reference,
                                  std::uint32_t desiredClass) {
    for (const ReferenceElement& e : reference) {
        if (e.desiredClass == desiredClass) {
            return &e;
        }
    }
    return nullptr;
}

DescriptorItem integerItem(std::uint32_t key, std::int32_t value) {
    DescriptorItem item;
    item.key = key;
    item.type = typeInteger;
    item.integer = value;
    return item;
}

DescriptorItem booleanItem(std::uint32_t key, bool value) {
    DescriptorItem item = integerItem(key, value ? 1 : 0);
    // Replaces the integer type; the truth value stays in `integer` as 1 or 0.
    item.type = typeBoolean;
    return item;
}

DescriptorItem textItem(std::uint32_t key, std::string text, std::uint32_t type) {
    DescriptorItem item;
    item.key = key;
    item.type = type;
    item.text = std::move(text);
    return item;
}

DescriptorItem enumItem(std::uint32_t key, std::uint32_t type, std::uint32_t value) {
    DescriptorItem item;
    item.key = key;
    item.type = typeEnumerated;
    // `unit` holds the enumeration's type, since `type` already says typeEnumerated.
    item.unit = type;
    item.value = value;
    return item;
}

DescriptorItem unitItem(std::uint32_t key, std::uint32_t unit, double value) {
    DescriptorItem item;
    item.key = key;
    item.type = typeUnitFloat;
    item.unit = unit;
    item.real = value;
    return item;
}

DescriptorItem objectItem(std::uint32_t key, std::uint32_t objectClass, Descriptor body) {
    DescriptorItem item;
    item.key = key;
    item.type = typeObject;
    item.unit = objectClass;
    // Takes over the items alone; the class comes from `objectClass`.
    item.items = std::move(body.items);
    return item;
}

}  // namespace orvane::host
