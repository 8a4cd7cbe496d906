/*
 * Draws 31-bit numbers from an installed function when there is one, otherwise from a process-wide
 * Mersenne Twister.
 */
#include "plugin/sorrel/src/common/filter_module/module_random.h"

#include <random>

namespace lumo::sorrel {

namespace {

std::mt19937& engine() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

ModuleRandom::Source& installed() {
    static ModuleRandom::Source source;
    return source;
}

}  // namespace

uint32_t ModuleRandom::next() {
    if (installed()) {
        return installed()() & 0x7fffffffu;
    }
    // Dropping the lowest of the engine's 32 bits leaves 0 to 2^31 - 1, like the mask above.
    return engine()() >> 1;
}

void ModuleRandom::setSource(const Source& source) {
    installed() = source;
}

void ModuleRandom::seed(uint32_t seed) {
    installed() = Source();
    engine().seed(seed);
}

}  // namespace lumo::sorrel
