// Feeds arbitrary text to the levels-and-curves reader; whatever it keeps must be finite,
// within range, and read back from its own text unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/libs/stdlib/xml/XmlException.h"
#include "plugin/common/filtering/LacDataValue.h"

namespace {

// A NaN fails both comparisons, so this also rejects values that are not finite.
bool unit(float v) {
    return v >= 0.0f && v <= 1.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumo::pluginfilter::LacDataValue value;
    try {
        // An XmlException is the reader's proper refusal and ends the run quietly; any other
        // exception escapes the handler and counts as a crash.
        value.fromString(lumo::text::FastString<char>(reinterpret_cast<const char*>(data), size,
                                                      lumo::text::MrmCopy));
    } catch (const lumo::xml::XmlException&) {
        return 0;
    }
    const auto& d = value.get();
    bool sound = unit(d.lowNode()[0]) && unit(d.lowNode()[1]) && unit(d.highNode()[0]) &&
                 unit(d.highNode()[1]) && d.gamma() >= -1.0f && d.gamma() <= 1.0f &&
                 d.nodeCount() <= lumo::filtering::LevelsAndCurvesData::MAXIMAL_NODECOUNT;
    for (uint64_t i = 0; i < d.nodeCount(); ++i) {
        sound = sound && unit(d.node(i)[0]) && unit(d.node(i)[1]);
    }
    // The second reading stands outside the try block, so a value whose own text is refused ends
    // the run as a failure too.
    lumo::pluginfilter::LacDataValue copy;
    copy.fromString(value.toString());
    // Aborting is how the finding reaches the fuzzer, which then keeps the input.
    if (!sound || !(copy.get() == d)) {
        std::abort();
    }
    return 0;
}
