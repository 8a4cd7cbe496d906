#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

namespace lumo::gui {

using KerningPairs = std::map<std::pair<uint32_t, uint32_t>, double>;

// Reads the pairs of the first horizontal subtable of a raw 'kern' table (16- or 32-bit counts)
// into `pairs`, each value in font units times `scale`. False, with `pairs` empty and a DEBUG
// line, for another version, no such subtable or a damaged table.
bool readKerningTable(const uint8_t* data, size_t length, double scale, KerningPairs& pairs);

}  // namespace lumo::gui
