#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane::host {

/// The host's string identifiers: StringIDToTypeID gives each distinct word a type ID of its
/// own, the same for the life of the process. The IDs have 0x7F as their first byte, which no
/// four-character code of the vocabulary has, so the two never meet.
std::uint32_t typeIdOfString(const std::string& word);
/// The word of an ID made by `typeIdOfString`; none for any other ID.
std::optional<std::string> stringOfTypeId(std::uint32_t id);

}  // namespace orvane::host
