#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/AnalogEffectTesting.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ToneEffectChecks.h"

namespace lumo {
namespace pluginfilter {
namespace colourtest {

using namespace analogtest;
using EffectSettings = std::vector<std::pair<const char*, float>>;

inline void applySettings(lumo::filtering::Filter& filter, const EffectSettings& settings) {
    for (const auto& s : settings) {
        filter.setParameter(FilterData::String(s.first), s.second);
    }
}

inline SharedFilter made(SharedFilter (*create)(bool), const EffectSettings& settings) {
    const SharedFilter filter = create(true);
    applySettings(*filter->writeLock(), settings);
    return filter;
}

// The quantised key and kernel parameters of a CPU effect at `settings`.
struct Quantised {
    std::vector<int32_t> key;
    std::vector<int32_t> kernel;
};

inline Quantised quantisedAt(ColourEffectFilterCPU& cpu, const EffectSettings& settings) {
    applySettings(cpu, settings);
    Quantised q;
    for (const KernelParameter& p : cpu.keyParameters()) {
        q.key.push_back(ColourEffectFilterCPU::quantised(cpu, p.name, p.factor));
    }
    for (const KernelParameter& p : cpu.kernelParameters()) {
        q.kernel.push_back(ColourEffectFilterCPU::quantised(cpu, p.name, p.factor));
    }
    return q;
}

// A worked pixel: 8-bit `in` at `settings` gives `out`.
struct Worked {
    EffectSettings settings;
    Rgb in;
    Rgb out;
};

// Each worked pixel comes out exactly through the effect's kernel when it enters and leaves the
// 11-bit range by truncation, and within one 8-bit step through the filter, whose conversions
// round; the steps where the two differ are printed. Further tone sources (a blurred copy) hold
// the same pixel.
template <class CPU>
void expectWorked(SharedFilter (*create)(bool), const std::vector<Worked>& cases) {
    for (const Worked& w : cases) {
        ::testing::Message trace;
        for (const auto& s : w.settings) {
            trace << s.first << "=" << s.second << " ";
        }
        trace << "in " << w.in[0] << "," << w.in[1] << "," << w.in[2];
        SCOPED_TRACE(trace);
        CPU cpu(false);
        const Quantised q = quantisedAt(cpu, w.settings);
        const std::unique_ptr<ColourEffectData> data(cpu.createData(q.key));
        const int aligned = int(cpu.sourceCount());
        const std::vector<int32_t> truncated = effecttest::truncatedPixel(
            *data, q.kernel, {w.in[0], w.in[1], w.in[2]}, false, aligned);
        const Flat<PfRGB8> rendered =
            render<PfRGB8>(made(create, w.settings), {row<PfRGB8>({w.in})});
        for (int c = 0; c < 3; ++c) {
            // Below black the frame gives black.
            EXPECT_EQ(std::max(truncated[size_t(c)], 0), w.out[c]) << "channel " << c;
            EXPECT_LE(std::abs(rendered.at(0, 0, c) - w.out[c]), 1) << "channel " << c;
            if (rendered.at(0, 0, c) != w.out[c]) {
                std::cout << "  rounded " << trace.GetString() << " channel " << c << ": "
                          << int(rendered.at(0, 0, c)) << " for " << w.out[c] << "\n";
            }
        }
    }
}

// Every 8-bit value of every channel comes back unchanged at `settings`.
inline void expectIdentity(SharedFilter (*create)(bool), const EffectSettings& settings) {
    Flat<PfRGB8> photo(256, 3);
    for (int x = 0; x < 256; ++x) {
        const Rgb values[3] = {{x, x, x}, {x, 255 - x, (x * 7) % 256}, {(x * 13) % 256, x, 0}};
        for (int y = 0; y < 3; ++y) {
            for (int c = 0; c < 3; ++c) {
                photo.at(x, y, c) = uint8_t(values[y][c]);
            }
        }
    }
    EXPECT_EQ(render<PfRGB8>(made(create, settings), {photo}).samples, photo.samples);
}

// The result over 8- and 16-bit photos is the same bits for tiles of 64, 256 and 1000 pixels
// and 1 and 16 threads, and differs from the photo unless the effect is `neutral`.
inline void expectSameOverTileSizesAndThreads(const std::function<SharedFilter()>& make,
                                              bool neutral = false) {
    const Flat<PfRGB8> eight = kit::randomFlat<PfRGB8>(181, 97, 21);
    const Flat<PfRGB16> sixteen = kit::randomFlat<PfRGB16>(181, 97, 22);
    lumo::imaging::testing::usePool(1);
    lumo::imaging::setPreferredCPUTileSize(Vec2i(256, 256));
    const auto reference8 = render<PfRGB8>(make(), {eight}, 256).samples;
    const auto reference16 = render<PfRGB16>(make(), {sixteen}, 256).samples;
    if (!neutral) {
        EXPECT_NE(reference8, eight.samples);
        EXPECT_NE(reference16, sixteen.samples);
    }
    for (int threads : {1, 16}) {
        lumo::imaging::testing::usePool(threads);
        for (int tile : {64, 256, 1000}) {
            SCOPED_TRACE(::testing::Message() << threads << " threads, tiles " << tile);
            lumo::imaging::setPreferredCPUTileSize(Vec2i(tile, tile));
            EXPECT_EQ(render<PfRGB8>(make(), {eight}, tile).samples, reference8);
            EXPECT_EQ(render<PfRGB16>(make(), {sixteen}, tile).samples, reference16);
        }
    }
    lumo::imaging::testing::usePool(0);
    lumo::imaging::setPreferredCPUTileSize(Vec2i(256, 256));
}

}  // namespace colourtest
}  // namespace pluginfilter
}  // namespace lumo
