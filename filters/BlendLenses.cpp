/*
 * Composes up to four lens images of equal size into one, shading each pixel by its lens and
 * drawing an optional frame with separators. For a tile, inputRect picks the lens images it
 * touches; BlendLensesKernel::run then derives one BlendSettings, opens a row reader for each
 * touched lens and hands over to blendRows. That loop finds a pixel's lens, then calls shade and,
 * with a border, addBorder on colours in 0 .. 1. Geometry uses the whole level's size and absolute
 * positions, so it does not depend on the tiling.
 */
#include "filters/BlendLenses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/FastExp2.h"
#include "filtering/KernelTask.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "filters/LensLayout.h"
#include "filters/TexturePixels.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {

using lens::Rectf;
using lens::Vec2f;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = FilterData::String;

namespace {

// Builds numbered names such as "brightness2"; the constructor registers them and settingsOf looks
// them up, so the words must match.
String indexed(const char* word, int i) {
    return String((std::string(word) + std::to_string(i)).c_str());
}

int layoutType(const FilterData& data) {
    return static_cast<int>(clampedParameter(data, String("type")));
}

struct LensTone {
    float brightness;
    float contrast;
    float saturation;
    float vignette;
};

// What one task derives from the parameters and the level's size.
struct BlendSettings {
    int type;
    bool border;
    float borderValue;
    float w;
    float h;
    float invW;
    float invH;
    float bpx;
    float bx;
    float by;
    float softEdge;
    float coverageScale;
    float halfDiagonal;
    std::array<Rectf, 4> frame;
    LensTone tone[4];
};

BlendSettings settingsOf(const FilterData& data, const Vec2i& level) {
    BlendSettings s;
    s.type = layoutType(data);
    const int borderType = static_cast<int>(clampedParameter(data, String("borderType")));
    s.border = borderType >= 1;
    s.borderValue = borderType == 1 ? 0.0f : 1.0f;
    s.w = float(level.x);
    s.h = float(level.y);
    s.invW = 1.0f / s.w;
    s.invH = 1.0f / s.h;
    const float original = clampedParameter(data, String("originalWidth"));
    // Keeps the soft edge at three full-resolution pixels on every level: an original 4000 wide
    // seen at 1000 gives scale 0.25 and an edge of 0.75 pixels.
    const float scale = original > 0.0f ? s.w / original : 1.0f;
    s.softEdge = 3.0f * scale;
    // On an 800 x 600 level the diagonal is 1000, so the default 0.008 gives 8 pixels, bx 0.01 and
    // by about 0.0133: equal thickness in both directions despite the differing fractions.
    s.bpx = clampedParameter(data, String("borderWidth")) * std::sqrt(s.w * s.w + s.h * s.h);
    s.bx = s.bpx / s.w;
    s.by = s.bpx / s.h;
    s.coverageScale = 1.0f / (s.invW * s.invH);
    s.halfDiagonal = lens::halfDiagonal(s.type, s.w, s.h);
    s.frame = lens::frameBands(s.bx, s.by);
    for (int i = 0; i < 4; ++i) {
        // The parameters run from -100 to 100, so brightness and contrast end up in 0.8 .. 1.2 and
        // saturation in 0.7 .. 1.3; vignette runs from 0 to 100 and ends up in 0 .. 1.5.
        s.tone[i].brightness =
            1.0f + clampedParameter(data, indexed("brightness", i)) * 0.01f * 0.2f;
        s.tone[i].contrast = 1.0f + clampedParameter(data, indexed("contrast", i)) * 0.01f * 0.2f;
        s.tone[i].saturation =
            1.0f + clampedParameter(data, indexed("saturation", i)) * 0.01f * 0.3f;
        s.tone[i].vignette = clampedParameter(data, indexed("vignette", i)) * 0.01f * 1.5f;
    }
    return s;
}

template <int Type>
float separatorCoverage(const Rectf& square, float bx, float by) {
    if constexpr (Type == 0) {
        return lens::separatorCoverageThreeColumns(square, bx, by);
    } else if constexpr (Type == 1) {
        return lens::separatorCoverageThreeRows(square, bx, by);
    } else if constexpr (Type == 2) {
        return lens::separatorCoverageFourColumns(square, bx, by);
    } else if constexpr (Type == 3) {
        return lens::separatorCoverageFourRows(square, bx, by);
    } else {
        return lens::separatorCoverageCross(square, bx, by);
    }
}

// Distance in pixels from a pixel centre to the nearest separator's middle line. Unit differences
// are scaled by w or h first, so that both directions can be compared.
template <int Type>
float separatorDistance(float xc, float yc, float w, float h) {
    if constexpr (Type == 0) {
        return std::min(
            {w + h, std::fabs(xc - lens::kThird) * w, std::fabs(xc - lens::kTwoThirds) * w});
    } else if constexpr (Type == 1) {
        return std::min(
            {w + h, std::fabs(yc - lens::kThird) * h, std::fabs(yc - lens::kTwoThirds) * h});
    } else if constexpr (Type == 2) {
        return lens::separatorDistanceFourColumns(xc, w, h);
    } else if constexpr (Type == 3) {
        return lens::separatorDistanceFourRows(yc, w, h);
    } else {
        return std::min({w + h, std::fabs(xc - 0.5f) * w, std::fabs(yc - 0.5f) * h});
    }
}

float unitClamp(float v) {
    return v < 0.0f ? 0.0f : std::min(v, 1.0f);
}

float fastExp2OrZero(float t) {
    return t < -127.0f ? 0.0f : lumo::math::fastExp2(t);
}

// Brightness, contrast and saturation of the lens, then the vignette on the luminance with
// the colour differences rescaled to the room the new luminance leaves.
void shade(const LensTone& tone, float d, float c[3]) {
    for (int j = 0; j < 3; ++j) {
        // Contrast pivots on mid-grey: with a factor of 1.2, 0.5 stays and 0.75 becomes 0.8.
        // Values may leave 0 .. 1 here; the clamp waits until after the saturation step.
        c[j] = (c[j] * tone.brightness - 0.5f) * tone.contrast + 0.5f;
    }
    const float m = (c[0] + c[1] + c[2]) * 0.3333333f;
    for (int j = 0; j < 3; ++j) {
        c[j] = unitClamp(c[j] * tone.saturation + (1.0f - tone.saturation) * m);
    }
    // The fourth power holds the effect to the outskirts: at half the distance only 1/16 of the
    // vignette is left.
    const float w = tone.vignette * d * d * d * d;
    const float l = 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
    // The floor of 2e-5 keeps the logarithm finite for black, and the cap of 1 keeps it from
    // turning positive.
    const float y = std::min(std::max((w * -0.1f + 1.0f) * l, 2e-5f), 1.0f);
    const float g = fastExp2OrZero(2.0f * w);
    // Raises y to the power g. With vignette 1.5 and d = 1, g is 8, so a luminance of 0.5 becomes
    // y = 0.425 and then about 0.001; with w = 0 it stays almost unchanged.
    const float lv = fastExp2OrZero(g * lumo::math::fastLog2(y));
    // The parabola peaks at mid-grey and is still 0.025 at black and white, so the divisor stays
    // positive for l in 0 .. 1. Colour differences shrink as the luminance nears either end; 5
    // limits their growth.
    float r = (0.275f - (lv - 0.5f) * (lv - 0.5f)) / (0.275f - (l - 0.5f) * (l - 0.5f));
    r = r <= 5.0f ? r : 5.0f;
    for (int j = 0; j < 3; ++j) {
        c[j] = unitClamp(lv + (c[j] - l) * r);
    }
}

// The border's share of the pixel: its exact coverage of the pixel square and the soft ramps
// beside the frame and the separators.
template <int Type>
void addBorder(const BlendSettings& s, int x, int y, float c[3]) {
    const float sx = float(x) * s.invW;
    const float sy = float(y) * s.invH;
    const Rectf square(Vec2f(sx, sy), Vec2f(sx + s.invW, sy + s.invH));
    // Covered area in unit coordinates, where a whole pixel measures invW * invH; coverageScale
    // turns that into a share of 1.
    float covered = separatorCoverage<Type>(square, s.bx, s.by);
    for (const Rectf& band : s.frame) {
        covered += lens::overlapArea(square, band);
    }
    const float a = covered * s.coverageScale;
    const float xc = (float(x) + 0.5f) * s.invW;
    const float yc = (float(y) + 0.5f) * s.invH;
    float ramp = 0.0f;
    const float de = lens::edgeDistance(xc, yc, s.w, s.h);
    // With bpx 8 and softEdge 3, a centre 9.5 pixels from the edge gets ramp 0.5. The division is
    // reached only for bpx < de < bpx + softEdge, so softEdge is above zero there.
    if (de < s.softEdge + s.bpx) {
        ramp = de <= s.bpx ? 1.0f : 1.0f - (de - s.bpx) / s.softEdge;
    }
    // A separator extends half its width to either side of its line, while the frame is measured
    // from the image edge with the full width.
    const float half = s.bpx / 2.0f;
    const float ds = separatorDistance<Type>(xc, yc, s.w, s.h);
    if (ds < s.softEdge + half) {
        // Keeps the stronger ramp where a separator's soft edge meets the frame's; adding them
        // could overshoot 1.
        ramp = ds <= half ? 1.0f : std::max(ramp, 1.0f - (ds - half) / s.softEdge);
    }
    for (int j = 0; j < 3; ++j) {
        c[j] = (c[j] * (1.0f - a) + a * s.borderValue) * (1.0f - ramp) + ramp * s.borderValue;
    }
}

// The colour samples of a pixel by meaning (red, green, blue): BGRA8u holds them reversed,
// one-channel formats their one sample.
template <RawPixelFormat PF>
constexpr std::array<int, 3> kColourSamples =
    PF == lumo::imaging::PfBGRA8
        ? std::array<int, 3>{2, 1, 0}
        : (kChannelsOf<PF> == 1 ? std::array<int, 3>{0, 0, 0} : std::array<int, 3>{0, 1, 2});

// dst is in level coordinates, while the readers and the target line count from the tile's corner,
// so geometry uses X and Y and memory access x and y. An entry of lenses is null when the tile
// does not touch that lens.
template <RawPixelFormat PF, int Type>
void blendRows(
    const BlendSettings& s,
    const std::array<const lumo::imaging::RowReader<SampleOf<PF>, kChannelsOf<PF>>*, 4>& lenses,
    const Recti& dst, lumo::imaging::RowBuffers<SampleOf<PF>, kChannelsOf<PF>>& buffers,
    const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result) {
    using T = SampleOf<PF>;
    constexpr int kN = kChannelsOf<PF>;
    constexpr std::array<int, 3> kC = kColourSamples<PF>;
    const auto out =
        result->getTargetStorage<lumo::imaging::RawImageStorage>()->template getDataTarget<PF>();
    const T* rows[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int y = 0; y < dst.height(); ++y) {
        const int Y = dst.mins.y + y;
        for (int k = 0; k < 4; ++k) {
            // Each lens has a buffer of its own because all four row pointers stay in use through
            // the whole pixel loop.
            rows[k] =
                lenses[size_t(k)] ? lenses[size_t(k)]->row(y, 0, dst.width(), buffers[k]) : nullptr;
        }
        T* line = out->line(y);
        for (int x = 0; x < dst.width(); ++x) {
            const int X = dst.mins.x + x;
            const int k = lens::lensOfPixel(Type, X, Y, s.invW, s.invH);
            // rows[k] is set only if run flagged lens k for the tile, so lensOfPixel and
            // lensesInRect have to agree on the cell borders.
            const T* p = rows[k] + kN * x;
            float c[3];
            for (int j = 0; j < 3; ++j) {
                c[j] = texturekernel::toUnit(p[kC[size_t(j)]]);
            }
            const Vec2f centre = lens::cellCentre(Type, k);
            const float dx = float(X) - centre.x * s.w;
            const float dy = float(Y) - centre.y * s.h;
            shade(s.tone[k], std::sqrt(dx * dx + dy * dy) / s.halfDiagonal, c);
            if (s.border) {
                addBorder<Type>(s, X, Y, c);
            }
            T* o = line + kN * x;
            if constexpr (kN == 1) {
                // All three colours came from the same sample and the luminance weights add up to
                // 1, so they stay equal through shade and addBorder and the first stands for all.
                o[0] = texturekernel::fromUnit<T>(c[0]);
            } else {
                for (int j = 0; j < 3; ++j) {
                    o[kC[size_t(j)]] = texturekernel::fromUnit<T>(c[j]);
                }
            }
            if constexpr (kN == 4) {
                o[3] = p[3];
            }
        }
    }
}

}  // namespace

BlendLenses::BlendLenses(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    for (int i = 0; i < 4; ++i) {
        // The order of the sources is the lens number: usesSource, inputRect and the kernel
        // address the lens images by this index.
        addSource(indexed("inputImage", i));
    }
    const ParameterSpec layout[] = {{"type", 0.0f, 0.0f, 4.0f, true},
                                    {"borderType", 0.0f, 0.0f, 2.0f, true},
                                    {"borderWidth", 0.008f, 0.003f, 0.013f}};
    addParameters(*this, layout);
    const float zero = 0.0f;
    const float low = -100.0f;
    const float high = 100.0f;
    for (int i = 0; i < 4; ++i) {
        for (const char* word : {"brightness", "contrast", "saturation"}) {
            addParameter(indexed(word, i), 1, &zero, &low, &high);
        }
    }
    for (int i = 0; i < 4; ++i) {
        addParameter(indexed("vignette", i), 1, &zero, &zero, &high);
    }
    const ParameterSpec original[] = {{"originalWidth", 0.0f, 0.0f, 1000000.0f}};
    addParameters(*this, original);
}

ImagePtr BlendLenses::createResultImage(const std::vector<ImagePtr>& sources) {
    // All four slots are needed even for a three-lens layout, and the first image must exist
    // because the result takes its pixel format from it.
    if (sources.size() != 4 || !sources[0]) {
        LUMO_FAIL("sources.size() == 4");
        return ImagePtr();
    }
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), sources[0]->pixelFormat());
    return lumo::imaging::Image::create(source->selfRef());
}

bool BlendLenses::usesSource(const FilterDataPtr& data, const std::vector<Vec2i>&,
                             uint32_t index) const {
    return data && int64_t(index) < lens::lensCount(layoutType(*data));
}

lumo::util::SharedPtr<FilterTask> BlendLenses::ImageSource::createTask(const FilterTaskInfo& info) {
    return lumo::util::SharedPtr<FilterTask>(
        new BlendLenses::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

Recti BlendLenses::ImageSource::inputRect(const FilterDataPtr& data,
                                          const std::vector<Vec2i>& sourceSizes, uint32_t index,
                                          const Recti& outputRect) {
    if (index > 3 || index >= sourceSizes.size()) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    const Vec2i size = sourceSizes[index];
    // The same test as in BlendLensesKernel::run, which expects a filled rectangle for each
    // flagged lens; the two have to change together.
    const std::array<bool, 4> flags =
        lens::lensesInRect(outputRect, layoutType(*data), size.x, size.y);
    return flags[index] ? outputRect & Recti(size) : Recti(Vec2i(0, 0), Vec2i(0, 0));
}

struct BlendLensesKernel {
    static constexpr const auto& kFormats = lumo::imaging::kKernelFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::AsFloatRgb;

    // A tile outside lens 0's cell has no tile of the first source; the lens images all share
    // the result's format.
    static RawPixelFormat formatOf(const KernelTile& tile) {
        for (const lumo::imaging::TileArray& grid : tile.grids) {
            if (firstTileFormat(grid) != lumo::imaging::PfInvalid) {
                return firstTileFormat(grid);
            }
        }
        return tile.result->pixelFormat();
    }

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        if (tile.grids.size() != 4 || tile.inputRects.size() != 4) {
            LUMO_FAIL("sources.size() == 4");
            return;
        }
        using Reader = lumo::imaging::RowReader<SampleOf<PF>, kChannelsOf<PF>>;
        const Recti dst = tile.info.tileRect;
        if (dst.empty()) {
            return;
        }
        const Vec2i size = tile.info.layout.imageSize;
        const BlendSettings s = settingsOf(*tile.data, size);
        const std::array<bool, 4> flags = lens::lensesInRect(dst, s.type, size.x, size.y);
        std::vector<Reader> readers;
        // lenses keeps pointers into this vector, so it must not reallocate while readers are
        // added; at most four are.
        readers.reserve(4);
        std::array<const Reader*, 4> lenses = {nullptr, nullptr, nullptr, nullptr};
        for (int k = 0; k < lens::lensCount(s.type); ++k) {
            if (!flags[size_t(k)]) {
                continue;
            }
            // inputRect clips to the lens image, so an image smaller than the result shows up here
            // as a short rectangle, and the tile is given up before any row is read.
            if (tile.inputRects[size_t(k)].width() < dst.width() ||
                tile.inputRects[size_t(k)].height() < dst.height()) {
                LUMO_FAIL("inputRects[k].size() == tileRect.size()");
                return;
            }
            readers.emplace_back(typedGrid<PF>(tile.grids[size_t(k)]), tile.inputRects[size_t(k)]);
            lenses[size_t(k)] = &readers.back();
        }
        lumo::imaging::RowBuffers<SampleOf<PF>, kChannelsOf<PF>> buffers(4, dst.width());
        // Turns the run-time layout into a template argument once for the tile, so the pixel loop
        // does not choose again; type 4, the cross, is the default case.
        switch (s.type) {
            case 0:
                blendRows<PF, 0>(s, lenses, dst, buffers, tile.result);
                break;
            case 1:
                blendRows<PF, 1>(s, lenses, dst, buffers, tile.result);
                break;
            case 2:
                blendRows<PF, 2>(s, lenses, dst, buffers, tile.result);
                break;
            case 3:
                blendRows<PF, 3>(s, lenses, dst, buffers, tile.result);
                break;
            default:
                blendRows<PF, 4>(s, lenses, dst, buffers, tile.result);
                break;
        }
    }
};

BlendLenses::Task::~Task() = default;

}  // namespace filtering
}  // namespace lumo
