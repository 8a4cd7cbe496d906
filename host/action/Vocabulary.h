#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/run/Descriptor.h"

namespace orvane::host {

/// A four-character code written as its text: code("Opn ").
constexpr std::uint32_t code(const char (&text)[5]) {
    return std::uint32_t(std::uint8_t(text[0])) << 24 | std::uint32_t(std::uint8_t(text[1])) << 16 |
           std::uint32_t(std::uint8_t(text[2])) << 8 | std::uint32_t(std::uint8_t(text[3]));
}

/// Typed reads of a descriptor's keys: null when the key is missing or of another type.
const DescriptorItem* itemOf(const Descriptor& d, std::uint32_t key, std::uint32_t type);
/// The reference under `key`, or an empty one.
std::vector<ReferenceElement> referenceOf(const Descriptor& d, std::uint32_t key);
/// The element of `reference` whose class is `desiredClass`, or null.
const ReferenceElement* elementOf(const std::vector<ReferenceElement>& reference,
                                  std::uint32_t desiredClass);

DescriptorItem integerItem(std::uint32_t key, std::int32_t value);
DescriptorItem booleanItem(std::uint32_t key, bool value);
DescriptorItem textItem(std::uint32_t key, std::string text, std::uint32_t type);
DescriptorItem enumItem(std::uint32_t key, std::uint32_t type, std::uint32_t value);
DescriptorItem unitItem(std::uint32_t key, std::uint32_t unit, double value);
DescriptorItem objectItem(std::uint32_t key, std::uint32_t objectClass, Descriptor body);

}  // namespace orvane::host
