/*
 * Lightens or darkens an image by a blurred copy of itself, with twin implementations for CPU and
 * GPU. Both take their curves from buildTables, which depends on the warmth alone, so the other
 * sliders act per pixel and need no rebuild. The CPU twin looks the integer curves up directly,
 * while the GPU twin gets them as a small texture and the remaining sliders as shader properties.
 * The outermost filter supplies the blur and places the switch between the twins behind it.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GlamourGlow.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "imaging/ImageTile.h"
#include "imaging/RawImageStorage.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;
using lumo::filtering::FilterDataPtr;
using lumo::filtering::ImagePtr;
using lumo::filtering::ParameterSpec;

namespace glamourglowfilter {

namespace {

constexpr ParameterSpec kParameters[] = {{"glow", 0.27f, 0.0f, 1.0f},
                                         {"saturation", -0.29f, -1.0f, 1.0f},
                                         {"warmth", 0.0f, -1.0f, 1.0f},
                                         {"protect_shadows", 0.41f, 0.0f, 1.0f},
                                         {"protect_hilights", 0.44f, 0.0f, 1.0f}};
constexpr ParameterSpec kFrame[] = {{"originalWidth", 0.0f, 0.0f, 1000000.0f},
                                    {"originalHeight", 0.0f, 0.0f, 1000000.0f}};
// A glow channel this far above middle grey (times the glow percent) lightens.
constexpr int32_t kLightening = 33;

// The curves must be clamped before they come here: an entry of 2048 would give 256 after the
// division by 8 and wrap to 0 in the uint8_t.
lumo::util::SharedPtr<const lumo::imaging::ImageTile> curveTexture(const IntLut (&tables)[4]) {
    const lumo::util::SharedPtr<lumo::imaging::ImageTile> tile =
        lumo::imaging::ImageTile::create(lumo::math::Vec2i(256, 4), lumo::imaging::PfR8, {});
    auto texels = tile->getTargetStorage<lumo::imaging::RawImageStorage>()
                      ->getDataTarget<lumo::imaging::PfR8>();
    for (int r = 0; r < 4; ++r) {
        uint8_t* row = texels->line(r);
        for (int i = 0; i < 256; ++i) {
            // Texel 128 samples the curve at 1027 (1027.51 truncated).
            row[i] = uint8_t(tables[r](int32_t(float(i) * 8.027451f)) / 8);
        }
    }
    return tile;
}

// Green counts twice, so {100, 200, 60} gives (160 + 400) >> 2 = 140 and a grey keeps its own
// value.
int32_t lumaOf(const int32_t* c) {
    return (c[0] + c[2] + 2 * c[1]) >> 2;
}

}  // namespace

QBYPreprocessData* buildTables(int32_t warmthPercent) {
    auto* data = new QBYPreprocessData();
    // Warmth 40 gives the exponents 100, 80, 95 and 120; warmth -40 gives 100, 120, 105 and 80.
    // Red and blue move in opposite directions, green by a quarter as much.
    const int32_t exponents[4] = {100, 100 - warmthPercent / 2, 100 - warmthPercent / 8,
                                  100 + warmthPercent / 2};
    for (int r = 0; r < 4; ++r) {
        data->tables[r].applyGamma(exponents[r]);
        data->tables[r].clamp();
    }
    data->preprocessDataTile = curveTexture(data->tables);
    return data;
}

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t gp = kernel[0];
    // Saturation -0.29 arrives as about -2900 and gives sat = 35: the glow keeps 35/64 of its
    // distance from its luma, and the image 115/128 of its own.
    const int32_t sat = (kernel[1] + 10000) / 200;
    const int32_t inSat = sat + 80;
    // Even full protection leaves 28 of 128, so it weakens the effect without switching it off.
    const int32_t shadowKeep = 128 - kernel[2];
    const int32_t lightKeep = 128 - kernel[3];
    const IntLut& base = tables[0];
    const int32_t* blurred = rows.source(1);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        const int32_t* bl = blurred + 3 * i;
        const int32_t glow[3] = {base(bl[0]), base(bl[1]), base(bl[2])};
        const int32_t glowLuma = lumaOf(glow);
        // Taken before the channel loop, which overwrites p one channel at a time.
        const int32_t inLuma = lumaOf(p);
        for (int c = 0; c < 3; ++c) {
            const int32_t tinted = glowLuma + (glow[c] - glowLuma) * sat / 64;
            const int32_t strength = (tables[c + 1](tinted) - 1024) * gp;
            const int32_t s = inLuma + (p[c] - inLuma) * inSat / 128;
            // The room left shrinks to nothing at 2048 when lightening and at 0 when darkening.
            // Strengths from -32 to 32 divide to 0 below, so they leave s as it is until the base
            // curve.
            const int32_t headroom =
                strength >= kLightening ? (2048 - s) * lightKeep : s * shadowKeep;
            // With s = 1000, a curve value of 1124, glow 27 and highlight protection 44, strength
            // is 2700, its quotient 81 and the headroom 687, so 27 is added before the base curve.
            p[c] = base(s + (strength / kLightening) * (headroom / 128) / 2048);
        }
    }
}

}  // namespace glamourglowfilter

GlamourGlowFilterBaseCPU::GlamourGlowFilterBaseCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    // The blur becomes source 1 of the rows in mapRows.
    addToneSource("blurredImage");
    addEffectParameters(glamourglowfilter::kParameters);
    setKeyParameters({String("warmth")});
    // The order fixes the indices mapRows reads: kernel[0] is the glow and kernel[3] the highlight
    // protection. Saturation has its own scale of 10000.
    setKernelParameters({String("glow"),
                         {String("saturation"), 10000.0f},
                         String("protect_shadows"),
                         String("protect_hilights")});
}

ColourEffectData* GlamourGlowFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    return glamourglowfilter::buildTables(key[0]);
}

// Builds the curves' texture once per warmth percent, as the CPU twin builds its tables.
class GlamourGlowFilterBaseGPU::ImageSource : public lumo::filtering::ShaderFilterGT::ImageSource {
public:
    using lumo::filtering::ShaderFilterGT::ImageSource::ImageSource;

    // The curves depend on a parameter only, so no input pixels are requested.
    lumo::filtering::SourceTileSet preprocessInputTiles(const FilterDataPtr&) override {
        return lumo::filtering::SourceTileSet();
    }
    bool needsPreprocessing(const FilterDataPtr&) override { return true; }
    lumo::filtering::FilterPreprocessData* preprocess(
        const FilterDataPtr& data, const lumo::filtering::InputGrids&,
        lumo::filtering::FilterPreprocessData* previous,
        const lumo::filtering::SourceTileMap&) override {
        if (!data) {
            LUMO_FAIL("false");
            return previous;
        }
        // The key uses the CPU filter's quantising, so warmth values that fall on the same step
        // share one texture.
        const std::vector<int32_t> key = {
            ColourEffectFilterCPU::quantised(*data, String("warmth"))};
        // The cast gives null for missing data or data of another type, and the curves are then
        // built anew.
        const auto* old = dynamic_cast<const glamourglowfilter::QBYPreprocessData*>(previous);
        if (old && old->key == key) {
            return previous;
        }
        glamourglowfilter::QBYPreprocessData* built = glamourglowfilter::buildTables(key[0]);
        // buildTables leaves the key unset; without this line the next call could not recognise
        // the curves as current.
        built->key = key;
        return built;
    }
};

GlamourGlowFilterBaseGPU::GlamourGlowFilterBaseGPU(bool cacheTiles)
    : ShaderFilterGT(String("filters/GlamourGlow"), cacheTiles, lumo::imaging::PfRGBA16F, 0) {
    addSource(String("inputImage"));
    addSource(String("blurredImage"));
    lumo::filtering::addParameters(*this, glamourglowfilter::kFrame);
    lumo::filtering::addParameters(*this, glamourglowfilter::kParameters);
    // Warmth is left out because it is already baked into the curves' texture.
    for (const char* name : {"glow", "saturation", "protect_shadows", "protect_hilights"}) {
        addShaderProperty(String(name), String(name), Conversion(), 0);
    }
}

ImagePtr GlamourGlowFilterBaseGPU::createResultImage(const std::vector<ImagePtr>& sources) {
    return lumo::filtering::createShaderImage<ImageSource>(*this, sources, outputFormat());
}

GlamourGlowFilterBase::GlamourGlowFilterBase(bool cacheTiles)
    : GPUAutoSwitchFilter(makeSharedFilter(new GlamourGlowFilterBaseCPU(cacheTiles)),
                          makeSharedFilter(new GlamourGlowFilterBaseGPU(cacheTiles)), false) {}

GlamourGlowFilter::GlamourGlowFilter(bool cacheTiles)
    : BlurStagesFilterCPU(new GlamourGlowFilterBase(cacheTiles),
                          {{"blurredImage", 28.0f / kReferenceDiagonal}},
                          {"glow", "saturation", "warmth", "protect_shadows", "protect_hilights"}) {
}

}  // namespace pluginfilter
}  // namespace lumo
