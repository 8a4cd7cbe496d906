/*
 * Compares the display filter with the kernels it stands for, sample by sample in 16-bit RGB. One
 * fixed set of inputs feeds both sides: displayReference() calls the kernel of a mode on
 * whole-image tiles, and display() renders the same planes through the filter in smaller tiles.
 * The second test uses the mode 0 reference as the normal picture and a grey picture built from
 * the mask as the inked one, then checks which parameter and control point settings lead to which.
 */
#include <gtest/gtest.h>

#include "imaging/tests/TileInvariance.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrDisplay.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BAWRecord.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/DisplayFilterCPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR32F;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;
using namespace lumo::kelda;
using namespace lumo::kelda::tonemap::testing;
namespace lbwrap = lumo::lbwrap;

// Neither side is a multiple of 64, so the default tiling has partial tiles: 75 splits into
// columns of 64 and 11.
const int kDW = 75, kDH = 52;

struct DisplayInputs {
    Flat<PfRGB32F> hdr{kDW, kDH};
    Flat<PfR32F> tlum = logLuminance(kDW, kDH, 51), lum = logLuminance(kDW, kDH, 52);
    Flat<PfRGBA8> cp0{kDW, kDH}, cp2{kDW, kDH};
    Flat<PfRGBA32F> cp1{kDW, kDH};
    Flat<PfR32F> baw{10, 1};
    DisplayInputs() {
        for (int i = 0; i < kDW * kDH; ++i) {
            for (int c = 0; c < 3; ++c) {
                // The channels step through the 17 remainders by 3, 4 and 5, so they differ from
                // pixel to pixel. Values run from 0.01 to 4.81, well past 1; pixel 1 is 0.91,
                // 1.21, 1.51.
                hdr.samples[size_t(3 * i + c)] = 0.01f + 0.3f * float((i * (c + 3)) % 17);
            }
            for (int c = 0; c < 4; ++c) {
                cp0.samples[size_t(4 * i + c)] = 127;
                // The fourth channel is the mask that the inking view shows, so it varies with the
                // pixel index and wraps after 255.
                cp2.samples[size_t(4 * i + c)] = c == 3 ? uint8_t(i % 256) : 127;
                cp1.samples[size_t(4 * i + c)] = c == 1 ? -4.0f : 0.5f;
            }
        }
        // The first seven values are repeated in displayReference() for the direct kernel call.
        // Change both together, or the mode 0 comparisons fail.
        const BAWRecord record{0, -8, -3, 2, -9, -4, 1, -7, -2.5f, 2.5f};
        record.writeToScanline(baw.samples.data());
    }
    std::vector<ImagePtr> sources(int tile) const {
        // The order is the filter's input order. The 10 x 1 record has its own tile size of 16, so
        // it stays in one tile whatever tiling the planes use.
        return {toImage(hdr, tile), statisticsImage(kDW, kDH, -12.0f, 4.0f),
                toImage(baw, 16),   toImage(tlum, tile),
                toImage(lum, tile), toImage(cp0, tile),
                toImage(cp1, tile), toImage(cp2, tile)};
    }
};

// The kernel of a mode on whole-image tiles, as RGB.
std::vector<uint16_t> displayReference(const DisplayInputs& in, int mode) {
    MIIRecord mii;
    initMIIRecord(&mii, kDW, kDH);
    mii.minl = -12.0f, mii.maxl = 4.0f, mii.avg = -4.0f;
    hdrToneMapParams p;
    hdrToneMapParamsInit(&p);
    p.showPureHDR = float(mode);
    const lbwrap::TilePtr hdr = wholeTile(toImage(in.hdr, 256), PfRGB32F);
    const lbwrap::TilePtr out =
        lbwrap::createTile(lbwrap::Rect(0, 0, kDW, kDH), LB_SAMPLE_UINT16, LB_CHANNELS_RGBA);
    lbError rc = 0;
    // The two pure-HDR kernels take only the HDR plane, so the luminance and control point planes
    // are wrapped just for mode 0.
    if (mode == 2) {
        rc = computeDisplayLinearHdr(hdr.get(), nullptr, p, out.get());
    } else if (mode == 1) {
        rc = computeDisplayPureHdr(hdr.get(), nullptr, p, out.get());
    } else {
        const lbwrap::TilePtr tlum = wholeTile(toImage(in.tlum, 256));
        const lbwrap::TilePtr lum = wholeTile(toImage(in.lum, 256));
        const lbwrap::TilePtr cp0 = wholeTile(toImage(in.cp0, 256), PfRGBA8);
        const lbwrap::TilePtr cp1 = wholeTile(toImage(in.cp1, 256), PfRGBA32F);
        const lbwrap::TilePtr cp2 = wholeTile(toImage(in.cp2, 256), PfRGBA8);
        hdrToneMapSources s;
        // Clearing comes first because only four slots are filled here. The slots hold raw
        // pointers, so the tile pointers above must live until computeDisplay returns.
        hdrToneMapSourcesClear(&s);
        s.slots[kToneMapLum] = lum.get();
        s.slots[kToneMapCp0] = cp0.get();
        s.slots[kToneMapCp1] = cp1.get();
        s.slots[kToneMapCp2] = cp2.get();
        const hdrBlackAndWhitePoints baw{0, -8, -3, 2, -9, -4, 1};
        rc = computeDisplay(hdr.get(), tlum.get(), s, nullptr, baw, p, out.get());
    }
    // A fatal gtest assertion cannot be used in a function that returns a value, so a failing
    // kernel is recorded here and the function still returns its pixels.
    EXPECT_EQ(rc, 0);
    std::vector<uint16_t> rgb;
    const lbLockedTile locked(out.get(), LB_LOCKMODE_READ);
    for (int y = 0; y < kDH; ++y) {
        for (int x = 0; x < kDW; ++x) {
            const auto* c = reinterpret_cast<const uint16_t*>(locked.pixel(x, y));
            // The kernel writes four channels but the filter's result is read as RGB, so the
            // fourth is dropped.
            rgb.insert(rgb.end(), c, c + 3);
        }
    }
    return rgb;
}

std::vector<uint16_t> display(const lumo::filtering::SharedFilter& f, const DisplayInputs& in,
                              int tile = 64) {
    return toFlat<PfRGB16>(resultOf(f, in.sources(tile))).samples;
}

TEST(DisplayFilterCPU, EachModeIsItsKernelForEveryTiling) {
    const DisplayInputs in;
    // 0.5 is mode 0: only exactly 1 and 2 choose the pure-HDR views.
    for (const auto& [value, mode] :
         {std::pair{0.0f, 0}, std::pair{0.5f, 0}, std::pair{1.0f, 1}, std::pair{2.0f, 2}}) {
        const std::vector<uint16_t> expected = displayReference(in, mode);
        const auto filter = DisplayFilterCPU::create(false);
        setValue(filter, "showPureHDR", value);
        EXPECT_EQ(display(filter, in), expected) << value;
    }
    const std::vector<uint16_t> expected = displayReference(in, 0);
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
        // No parameter is set, so this also relies on the default of showPureHDR selecting mode 0.
        EXPECT_EQ(display(DisplayFilterCPU::create(false), in, tile.x), expected);
    });
}

TEST(DisplayFilterCPU, TheInkingViewShowsTheMaskAsGreyOnlyWhenAsked) {
    const DisplayInputs in;
    const std::vector<uint16_t> normal = displayReference(in, 0);
    std::vector<uint16_t> grey;
    for (int i = 0; i < kDW * kDH; ++i) {
        // Multiplying by 257 widens 8 bits to the full 16-bit range exactly: 1 becomes 257 and 255
        // becomes 65535.
        const uint16_t v = uint16_t(in.cp2.samples[size_t(4 * i + 3)] * 257);
        grey.insert(grey.end(), {v, v, v});
    }
    struct Case {
        float disable, global;
        int points;
        float activated, inking;
        bool inked;
    };
    // The last two rows differ only in activation: in automatic mode a point at 1 inks and one at
    // 0.5 does not. For rows without points the activated and inking columns are not used.
    const Case cases[] = {
        {0, 2, 0, 1, 0, false},  // no control points: nothing to ink
        {1, 2, 0, 1, 0, true},   // all off and inking forced on
        {0, 2, 1, 0, 0, true},   // a point, even an inactive one
        {0, 1, 1, 1, 1, false},  // inking switched off
        {0, 0, 1, 1, 1, true},   // automatic: an active point that inks
        {0, 0, 1, 0.5f, 1, false},
    };
    for (const Case& c : cases) {
        const auto filter = DisplayFilterCPU::create(false);
        setValue(filter, "disableAllControlPoints", c.disable);
        setValue(filter, "globalInking", c.global);
        for (int k = 0; k < c.points; ++k) {
            // The lock lives for one pass of the loop, so it is released before display() renders
            // with the filter.
            auto f = filter->writeLock();
            const int64_t id = f->addHandle();
            f->setHandleParameter(id, String("activated"), c.activated);
            f->setHandleParameter(id, String("inking"), c.inking);
        }
        const std::vector<uint16_t> shown = display(filter, in);
        if (c.inked) {
            EXPECT_EQ(shown, grey) << c.disable << " " << c.global << " " << c.points;
        } else if (c.disable == 0.0f) {
            // The normal reference is made without disabling control points, so it is only
            // compared with rows that leave them enabled.
            EXPECT_EQ(shown, normal) << c.global << " " << c.points;
        }
    }
    const auto filter = DisplayFilterCPU::create(false);
    const auto f = filter->writeLock();
    EXPECT_EQ(f->parameterInfo(String("blackPoint"))->defaultValue[0], 0.25f);
    EXPECT_EQ(f->parameterInfo(String("whitePoint"))->defaultValue[0], 0.35f);
}

}  // namespace
