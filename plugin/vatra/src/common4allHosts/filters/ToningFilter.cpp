/*
 * Colours an image by luminance: each pixel's luminance picks a hue and a saturation from two
 * 4096-entry lookups, and the toned colour is mixed with one made from the pixel's own, which
 * prevails the more colourful the pixel is. On the CPU the lookups are made in preprocess, reach
 * the kernel as ToningTables and are applied by tone(). On the GPU two ToningLookupTable filters
 * write the tables into 64 x 64 images, which the shader takes as its second and third source.
 * Both paths depend on ToningSettings and ToningTables, so a changed parameter or table layout has
 * to be carried through both.
 */
#include "plugin/vatra/src/common4allHosts/filters/ToningFilter.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/FastExp2.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "filters/ShaderFilterTask.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "imaging/ScalingRows.h"
#include "plugin/vatra/src/common4allHosts/filters/ToningTables.h"

namespace lumo {
namespace vatra {

using lumo::filtering::Filter;
using lumo::filtering::FilterDataPtr;
using lumo::filtering::KernelTile;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

namespace {

// 64 x 64 texels hold 4096 entries, one for each index 0..4095 that tone() can form.
constexpr int kTableSide = 64;
const Recti kEmpty(Vec2i(0, 0), Vec2i(0, 0));
const Recti kTableRect(Vec2i(0, 0), Vec2i(kTableSide, kTableSide));

// Natural logarithm from the base 2 one: ln(v) = log2(v) * ln(2).
inline float lnF(float v) {
    return lumo::math::fastLog2(v) * 0.6931472f;
}

// Exponents below -127 lie under the normal float range and give 0 without reaching fastExp2.
inline float exp2F(float e) {
    return e < -127.0f ? 0.0f : lumo::math::fastExp2(e);
}

// The toned pixel of colour `rgb` (alpha 1 is the caller's).
void tone(const ToningTables& t, float strength, const float rgb[3], float out[3]) {
    const float R = rgb[0], G = rgb[1], B = rgb[2];
    const float L = 0.299f * R + 0.587f * G + 0.114f * B;
    // Rounds the luminance to a table index: L 0.5 gives floor(2047.5 + 0.5) = 2048. Clamping
    // comes before the cast, because converting a NaN or a value too large for int is undefined; a
    // NaN picks entry 0.
    const float scaled = std::floor(L * 4095.0f + 0.5f);
    const int k = scaled == scaled ? int(std::min(std::max(scaled, 0.0f), 4095.0f)) : 0;
    const float s = t.saturation[k] * strength;
    const float hue = t.hue[k];
    // HSV to RGB with L as the value: C is the 60 degree sector and f the position in it. Hue 210,
    // s 0.4 and L 0.5 give C 3, f 0.5, p 0.3, q 0.4 and u 0.4, so T is (0.3, 0.4, 0.5).
    const float C = std::floor(hue / 60.0f);
    const float f = (hue - 60.0f * C) / 60.0f;
    const float p = L * (1.0f - s), q = L * (1.0f - s * f), u = L * (1.0f - (1.0f - f) * s);
    float T[3];
    // Tested first because the comparisons below are false for a NaN, which would send such a hue
    // to the last branch.
    if (hue != hue) {
        T[0] = T[1] = T[2] = 0.0f;
    } else if (C < 1.0f) {
        T[0] = L, T[1] = u, T[2] = p;
    } else if (C < 2.0f) {
        T[0] = q, T[1] = L, T[2] = p;
    } else if (C < 3.0f) {
        T[0] = p, T[1] = L, T[2] = u;
    } else if (C < 4.0f) {
        T[0] = p, T[1] = q, T[2] = L;
    } else if (C < 5.0f) {
        T[0] = u, T[1] = p, T[2] = L;
    } else {
        T[0] = L, T[1] = p, T[2] = q;
    }
    // The largest distance of a channel from L measures how colourful the pixel is. The square
    // root makes K rise fast: 0.02 gives sqrt(0.16) = 0.4, and from 0.125 on K is 1 and the toned
    // colour has no share.
    const float spread = std::max({std::fabs(R - L), std::fabs(G - L), std::fabs(B - L)});
    const float K = std::min(std::sqrt(8.0f * spread), 1.0f);
    // With no spread the toned colour is used alone and the logarithms are skipped.
    if (K == 0.0f) {
        std::copy(T, T + 3, out);
        return;
    }
    float X[3];
    // Near 1 and near 0 the formula below breaks down: ln(L) goes to 0 as a divisor at one end and
    // to minus infinity at the other. Those pixels keep their own colour or become plain L.
    if (L > 0.999f) {
        std::copy(rgb, rgb + 3, X);
    } else if (L < 0.001f) {
        X[0] = X[1] = X[2] = L;
    } else {
        const float lnL = lnF(L);
        const float log2L = lumo::math::fastLog2(L);
        for (int c = 0; c < 3; ++c) {
            // L cancels out in exact arithmetic, so P lies close to the channel itself, held at
            // 0.001 or more: L 0.5 and channel 0.25 give -1 * -1.386 / -0.693 = -2, and 2^-2 is
            // 0.25. The floor keeps the logarithm finite for zero and negative channels.
            const float P = exp2F(log2L * lnF(std::max(rgb[c], 0.001f)) / lnL);
            X[c] = std::min(std::max(0.3f * P + 0.7f * rgb[c], 0.0f), 1.0f);
        }
    }
    for (int c = 0; c < 3; ++c) {
        out[c] = T[c] * (1.0f - K) + X[c] * K;
    }
}

}  // namespace

struct ToningKernel : lumo::filtering::FixedFormatKernel<lumo::imaging::PfRGBA32F> {
    template <RawPixelFormat>
    static void run(const KernelTile& tile) {
        // dynamic_cast yields null for missing data and for data of another type, so both end in
        // the same report and nothing is written.
        const auto* tables = dynamic_cast<const ToningTables*>(tile.preprocessData.get());
        if (!tables || tile.grids.empty() || tile.grids[0].columns() == 0) {
            LUMO_FAIL("tile.preprocessData");
            return;
        }
        // The larger of both strengths scales the saturation of the whole tile: 20 and 50 give
        // 0.5. Any variation with luminance comes from the tables.
        const float strength =
            std::max(tables->settings.strengthLow, tables->settings.strengthHigh) / 100.0f;
        const Recti& rect = tile.info.tileRect;
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->lockedGetDataTarget<lumo::imaging::PfRGBA32F>();
        const int width = std::min({rect.width(), out->width(), tile.inputRects[0].width()});
        const int height = std::min({rect.height(), out->height(), tile.inputRects[0].height()});
        if (width <= 0 || height <= 0) {
            return;
        }
        const lumo::imaging::RowReader<float, 4> input(
            lumo::filtering::typedGrid<lumo::imaging::PfRGBA32F>(tile.grids[0]),
            tile.inputRects[0]);
        std::vector<float> row(size_t(width) * 4);
        for (int j = 0; j < height; ++j) {
            const float* px = input.row(j, 0, width, row.data());
            float* line = out->line(j);
            for (int i = 0; i < width; ++i) {
                tone(*tables, strength, px + 4 * i, line + 4 * i);
                line[4 * i + 3] = 1.0f;
            }
        }
    }
};

class ToningFilterCPU::ImageSource : public lumo::filtering::CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override;
    // The tables are computed from parameters alone, so no source tile has to be ready before
    // preprocessing.
    lumo::filtering::SourceTileSet preprocessInputTiles(const FilterDataPtr&) override {
        return lumo::filtering::SourceTileSet();
    }
    bool needsPreprocessing(const FilterDataPtr&) override { return true; }
    lumo::filtering::FilterPreprocessData* preprocess(
        const FilterDataPtr& data, const lumo::filtering::InputGrids&,
        lumo::filtering::FilterPreprocessData* previous,
        const lumo::filtering::SourceTileMap&) override {
        return ToningTables::update(*data, previous);
    }
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t index,
                    const Recti& outputRect) override {
        if (index != 0) {
            LUMO_FAIL("sourceIndex == 0");
            return kEmpty;
        }
        return outputRect;
    }
};

class ToningFilterCPU::Task : public lumo::filtering::KernelTask<ToningKernel> {
public:
    using lumo::filtering::KernelTask<ToningKernel>::KernelTask;
};

lumo::util::SharedPtr<lumo::filtering::FilterTask> ToningFilterCPU::ImageSource::createTask(
    const lumo::filtering::FilterTaskInfo& info) {
    return lumo::util::SharedPtr<lumo::filtering::FilterTask>(
        new ToningFilterCPU::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

ToningFilterCPU::ToningFilterCPU(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    declareToningParameters(*this);
}

lumo::filtering::ImagePtr ToningFilterCPU::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("sources.size() == 1");
        return lumo::filtering::ImagePtr();
    }
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), lumo::imaging::PfRGBA32F);
    return lumo::imaging::Image::create(source->selfRef());
}

// ---------------------------------------------------------------------------------------------
// The lookups as images

struct ToningTableState {
    ToningLookupTable::Kind kind = ToningLookupTable::Saturation;
};

// Stores entry k at column k % 64 and row k / 64, in red, with the other channels 0; entry 2100
// lands at column 52, row 32.
struct ToningTableKernel : lumo::filtering::FixedFormatKernel<lumo::imaging::PfRGBA32F> {
    template <RawPixelFormat>
    static void run(const KernelTile& tile, const ToningTableState& state) {
        // Unexpected sources are reported but don't stop the run, as the loops below read none.
        if (!tile.grids.empty()) {
            LUMO_FAIL("sources.size() == 0");
        }
        const auto* tables = dynamic_cast<const ToningTables*>(tile.preprocessData.get());
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->lockedGetDataTarget<lumo::imaging::PfRGBA32F>();
        // The loops write all 64 x 64 texels unchecked, so a target of another size is refused.
        if (out->width() != kTableSide || out->height() != kTableSide) {
            LUMO_FAIL("outdata->width() == 64 && outdata->height() == 64");
            return;
        }
        if (!tables) {
            LUMO_FAIL("tile.preprocessData");
            return;
        }
        const float* values =
            state.kind == ToningLookupTable::Saturation ? tables->saturation : tables->hue;
        for (int y = 0; y < kTableSide; ++y) {
            float* line = out->line(y);
            for (int x = 0; x < kTableSide; ++x) {
                line[4 * x] = values[y * kTableSide + x];
                line[4 * x + 1] = line[4 * x + 2] = line[4 * x + 3] = 0.0f;
            }
        }
    }
};

class ToningLookupTable::ImageSource : public lumo::filtering::CPUFilter::ImageSource {
public:
    // Image and tile size are equal, so the whole table is one tile, which is what the kernel's
    // size check demands.
    ImageSource(const lumo::filtering::SharedFilter& filter,
                const std::vector<lumo::filtering::ImagePtr>& inputs, Kind kind)
        : CPUFilter::ImageSource(filter, Vec2i(kTableSide, kTableSide), inputs,
                                 Vec2i(kTableSide, kTableSide), lumo::imaging::PfRGBA32F),
          _kind(kind) {}

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override;
    lumo::filtering::SourceTileSet preprocessInputTiles(const FilterDataPtr&) override {
        return lumo::filtering::SourceTileSet();
    }
    bool needsPreprocessing(const FilterDataPtr&) override { return true; }
    lumo::filtering::FilterPreprocessData* preprocess(
        const FilterDataPtr& data, const lumo::filtering::InputGrids&,
        lumo::filtering::FilterPreprocessData* previous,
        const lumo::filtering::SourceTileMap&) override {
        return ToningTables::update(*data, previous);
    }
    // An empty rectangle for any index: the table has no image input.
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t,
                    const Recti&) override {
        return kEmpty;
    }

private:
    Kind _kind;
};

class ToningLookupTable::Task
    : public lumo::filtering::KernelTask<ToningTableKernel, ToningTableState> {
public:
    using lumo::filtering::KernelTask<ToningTableKernel, ToningTableState>::KernelTask;
};

lumo::util::SharedPtr<lumo::filtering::FilterTask> ToningLookupTable::ImageSource::createTask(
    const lumo::filtering::FilterTaskInfo& info) {
    return lumo::util::SharedPtr<lumo::filtering::FilterTask>(new ToningLookupTable::Task(
        this, static_cast<const GenericCPUFilter::TaskInfo&>(info), ToningTableState{_kind}));
}

ToningLookupTable::ToningLookupTable(Kind kind) : CPUFilter(0, true), _kind(kind) {
    declareToningParameters(*this);
}

lumo::filtering::ImagePtr ToningLookupTable::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (!sources.empty()) {
        LUMO_FAIL("sources.size() == 0");
    }
    ImageSource* source = new ImageSource(holder(), sources, _kind);
    return lumo::imaging::Image::create(source->selfRef());
}

// ---------------------------------------------------------------------------------------------
// The GPU side

namespace {

class ToningFilterShader : public lumo::filtering::ShaderFilterGT {
public:
    class ImageSource : public lumo::filtering::ShaderFilterGT::ImageSource {
    public:
        using lumo::filtering::ShaderFilterGT::ImageSource::ImageSource;

        // Index 0 is the image, taken pixel for pixel; 1 and 2 are the lookups, needed whole
        // because a tile's pixels can have any luminance.
        Recti sourceRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t index,
                         const Recti& outputRect) override {
            if (index == 0) {
                return outputRect;
            }
            if (index < 3) {
                return kTableRect;
            }
            LUMO_FAIL("false");
            return kEmpty;
        }
        // A change of a lookup recolours the whole image.
        Recti computableRect(const FilterDataPtr&, const std::vector<Vec2i>& sourceSizes,
                             uint32_t index, const Recti& rect) override {
            if (index > 2 || sourceSizes.empty()) {
                LUMO_FAIL("false");
                return kEmpty;
            }
            if (index == 0) {
                return rect;
            }
            return (rect & kTableRect).empty() ? kEmpty : Recti(sourceSizes[0]);
        }
    };

    explicit ToningFilterShader(bool cacheTiles)
        : ShaderFilterGT(String("filters/toning"), cacheTiles, lumo::imaging::PfRGBA16F, 0) {
        // The order gives the source indices used in sourceRect and computableRect, so the image
        // has to stay first.
        addSource(String("inputImage"));
        addSource(String("lum2SatLookup"));
        addSource(String("lum2HueLookup"));
        const float one = 1.0f, zero = 0.0f, hundred = 100.0f;
        addParameter(String("ToneFilterEnabled"), 1, &one, &zero, &one);
        addParameter(String("toneStrengthLow"), 1, &zero, &zero, &hundred);
        addParameter(String("toneStrengthHigh"), 1, &zero, &zero, &hundred);
        // The strengths of the toning settings, so that the switch acts as on the CPU.
        addShaderProperty(String("toneStrengthLow"), String(),
                          strength(&ToningSettings::strengthLow), 1);
        addShaderProperty(String("toneStrengthHigh"), String(),
                          strength(&ToningSettings::strengthHigh), 1);
    }

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override {
        return lumo::filtering::createShaderImage<ImageSource>(*this, sources,
                                                               lumo::imaging::PfRGBA16F);
    }

private:
    // Builds the property from the filter data instead of the passed value. The member pointer
    // picks the low or the high strength, and dividing by 100 takes 50 to 0.5, the scale the CPU
    // kernel uses.
    static Conversion strength(float ToningSettings::*field) {
        return Conversion([field](const Values&, const lumo::filtering::ShaderFilterTask* const&,
                                  const FilterDataPtr& data) {
            return Values{ToningSettings::of(*data).*field / 100.0f, 0.0f, 0.0f, 0.0f};
        });
    }
};

}  // namespace

// Only the shader gets the input image; the two lookup filters have no sources and feed its table
// inputs.
ToningFilterGPU::ToningFilterGPU(bool cacheTiles) : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    const lumo::filtering::SharedFilter saturation =
        Filter::makeSharedFilter(new ToningLookupTable(ToningLookupTable::Saturation));
    const lumo::filtering::SharedFilter hue =
        Filter::makeSharedFilter(new ToningLookupTable(ToningLookupTable::Hue));
    const lumo::filtering::SharedFilter shader =
        Filter::makeSharedFilter(new ToningFilterShader(cacheTiles));
    connectInput(shader, String("inputImage"), 0);
    connect(shader, String("lum2SatLookup"), saturation);
    connect(shader, String("lum2HueLookup"), hue);
    setResultFilter(shader);
    // Both lookups follow the same switch as the CPU side's tables.
    for (const char* name : {"ToneFilterEnabled", "toneHueLow", "toneHueHigh", "toneHueBalance",
                             "toneStrengthLow", "toneStrengthHigh", "toningStrength"}) {
        // Each lookup runs the full ToningTables::update and then outputs one table, so both get
        // the whole set of parameters.
        mapParameter(String(name), saturation);
        mapParameter(String(name), hue);
    }
    // The shader declares only these three; its strengths have to follow the same switch and
    // sliders as the lookups.
    for (const char* name : {"ToneFilterEnabled", "toneStrengthLow", "toneStrengthHigh"}) {
        mapParameter(String(name), shader);
    }
}

// cacheTiles goes to both sides, while the switching filter itself gets false.
ToningFilterAutoSwitch::ToningFilterAutoSwitch(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new ToningFilterCPU(cacheTiles)),
                          Filter::makeSharedFilter(new ToningFilterGPU(cacheTiles)), false) {}

}  // namespace vatra
}  // namespace lumo
