/*
 * Produces an RGBA image whose colour is the input's and whose alpha is random grain with the
 * pixel's luminance as its mean. BinomialLookupTable first draws a 512 by 512 table per image
 * level: a row stands for a luminance, its columns are random draws, and grainCount sets the
 * trials behind each draw. The CPU kernel picks the row by luminance and the column by hashing the
 * pixel's position; the shader is given the same table and a second one of hashes.
 * GrainPrecalculateFilter places the binomial table in front of the CPU/GPU switch, so both paths
 * share it.
 */
#include "filters/GrainPrecalculateFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"
#include "imaging/SampleConversion.h"

namespace lumo {
namespace filtering {

using lumo::imaging::PfR32F;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

namespace {

using String = FilterData::String;

// Side of the binomial table. The literals 511 in the kernels are this minus 1 and have to change
// with it.
constexpr int kBinomialSize = 512;
constexpr int kUniformSize = 256;
const Recti kEmpty(Vec2i(0, 0), Vec2i(0, 0));

void addGrainParameters(FilterData& data, bool withHeight) {
    const struct {
        const char* name;
        float value;
        float minimum;
        float maximum;
    } rows[] = {{"grainSliderStrength", 500.0f, 1.0f, 500.0f},
                {"originalWidth", 0.0f, 0.0f, 1000000.0f},
                {"originalHeight", 0.0f, 0.0f, 1000000.0f}};
    for (const auto& row : rows) {
        if (withHeight || std::strcmp(row.name, "originalHeight") != 0) {
            data.addParameter(String(row.name), 1, &row.value, &row.minimum, &row.maximum);
        }
    }
}

// The draws of one table: a linear congruential generator seeded with 42 and ln k! for the
// binomial sampler.
class BinomialSampler {
public:
    BinomialSampler() {
        _logFactorials[0] = 0.0f;
        for (int k = 1; k < 2048; ++k) {
            _logFactorials[k] = _logFactorials[k - 1] + grainFastLog(float(k));
        }
    }

    // Draws how many of n trials succeed with probability p. Above 0.5 it counts failures with
    // probability 1 - p and returns n - k, which keeps pp at or below 0.5. Table rows 0 and 511,
    // where p is 0 and 1, return at once without using up a random number.
    int32_t sample(int32_t n, float p) {
        const float pp = 0.5f < p ? 1.0f - p : p;
        int32_t k = 0;
        if (n == 0 || pp == 0.0f) {
            return p > 0.5f ? n : 0;
        }
        if (n < 0 || pp < 0.0f) {
            LUMO_FAIL("false");
            return 0;
        }
        // Inversion walks up from 0, so its cost grows with the mean, and rejection sampling takes
        // over from 20. Below that, with pp at most 0.5, the starting term of the walk stays near
        // 1e-12 or above, well within a float.
        if (float(n) * pp < 20.0f) {
            k = inversion(n, pp);
        } else {
            k = ratioOfUniforms(n, pp);
        }
        return p > 0.5f ? n - k : k;
    }

private:
    float uniform() {
        // Unsigned wrapping supplies the modulus 2^32. The first draw from 42 is 1083814273 /
        // 2^32, about 0.2523. Zero is possible, and so is 1, when the conversion to float rounds
        // the largest states up.
        _state = _state * 1664525u + 1013904223u;
        return float(_state) * 0x1p-32f;
    }

    float logFactorial(int32_t k) const {
        if (k < 2) {
            return 0.0f;
        }
        if (k < 2048) {
            return _logFactorials[k];
        }
        // Stirling's series past the table: (k + 0.5) ln k - k + ln(2 pi) / 2 + 1 / (12 k) - 1 /
        // (360 k^3). It is needed because grainCount can return up to 1000000.
        const float kf = float(k);
        const float d = 1.0f / kf;
        return (d * d * -0.00277777785f + 0.0833333358f) * d +
               ((grainFastLog(kf) * (kf + 0.5f) - kf) + 0.918938518f);
    }

    // Chop-down search from 0; u is scaled by x instead of dividing the running term.
    int32_t inversion(int32_t n, float pp) {
        float f0 = 1.0f;
        float base = 1.0f - pp;
        for (uint32_t e = uint32_t(n); e != 0; e >>= 1) {
            if (e & 1u) {
                f0 *= base;
            }
            base *= base;
        }
        const float rc = float(n + 1) * pp;
        // Ends the walk far above the mean; for rc = 10 the limit is 55, or n if smaller. A draw
        // that gets past it, as rounding can cause, is dropped and repeated with a new u.
        const int32_t bound =
            std::min(n, int32_t((std::sqrt(double(rc)) + 1.0) * 11.0 + double(rc)));
        const float ratio = pp / (1.0f - pp);
        for (;;) {
            float u = uniform();
            int32_t x = 0;
            float f = f0;
            int32_t i = n;
            do {
                u -= f;
                if (u <= 0.0f) {
                    return x;
                }
                // The next term is f * (n - x) * ratio / (x + 1). The division is left out and u
                // is multiplied by x + 1 instead, which keeps the sign test valid. With n = 10, pp
                // = 0.1 and u = 0.5, the first term 0.349 leaves 0.151, the second term is 0.387,
                // and the result is 1.
                f *= float(i) * ratio;
                --i;
                ++x;
                u *= float(x);
            } while (x <= bound);
        }
    }

    // Candidates x come from a quotient of two uniforms around the mean and are kept according to
    // their probability relative to the mode m. For n = 117 and p = 255 / 511 the mode is 58 and h
    // about 10.3; centre + 6h is about 120, so bound becomes n.
    int32_t ratioOfUniforms(int32_t n, float pp) {
        const float np = float(n) * pp;
        const int32_t m = int32_t(pp + np);
        const float centre = np + 0.5f;
        const float q = 1.0f - pp;
        const float h = float(std::sqrt(double((np * q + 0.5f) * 2.9430356f)) + 0.8989161849021912);
        const float top = 6.0f * h + centre;
        const int32_t bound = top > float(n) ? n : int32_t(top);
        const float t = logFactorial(m) + logFactorial(n - m);
        const float r1 = grainFastLog(pp / q);
        for (;;) {
            float u = uniform();
            // u is a divisor and the argument of a logarithm below, so a zero is drawn again.
            while (u == 0.0f) {
                u = uniform();
            }
            const float v = uniform();
            const float x = (v - 0.5f) * h / u + centre;
            // Rejecting before the cast keeps k within 0 .. n, which logFactorial(n - k) depends
            // on.
            if (x > float(bound) || x < 0.0f) {
                continue;
            }
            const int32_t k = int32_t(x);
            // The logarithm of P(k) / P(m), about zero at the mode and negative away from it. The
            // part that does not depend on k was computed once as t.
            const float lf = ((float(k - m) * r1 + t) - logFactorial(n - k)) - logFactorial(k);
            // The deciding test is the last one, lf >= 2 ln u. This bound is never below 2 ln u,
            // so meeting it accepts without a logarithm; the following test rejects when lf is
            // under u - 1 / u, which is never above 2 ln u.
            if (lf >= (4.0f - u) * u - 3.0f) {
                return k;
            }
            if ((u - lf) * u > 1.0f) {
                continue;
            }
            if (lf >= 2.0f * grainFastLog(u)) {
                return k;
            }
        }
    }

    uint32_t _state = 42u;
    float _logFactorials[2048];
};

// The binomial draws of one level's table, written as float RGBA whatever the table's format.
struct BinomialKernel : FixedFormatKernel<PfRGBA32F> {
    template <RawPixelFormat>
    static void run(const KernelTile& tile, const int& levelWidth) {
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->getDataTarget<PfRGBA32F>();
        // One generator state runs through the cells row after row, so the complete table has to
        // be filled in a single tile. A partial tile would hold other values than the same cells
        // of a full run.
        if (out->width() != kBinomialSize || out->height() != kBinomialSize) {
            LUMO_FAIL("outdata->width() == 512 && outdata->height() == 512");
            return;
        }
        const int32_t n =
            grainCount(clampedParameter(*tile.data, String("grainSliderStrength")), levelWidth,
                       clampedParameter(*tile.data, String("originalWidth")));
        BinomialSampler sampler;
        for (int r = 0; r < kBinomialSize; ++r) {
            // Row r stands for luminance r / 511, and its cells are draws at that probability. The
            // fraction of successes averages to p, so the grain keeps the mean brightness. The
            // division by n below relies on grainCount returning at least 1.
            const float p = float(r) / 511.0f;
            float* row = out->line(r);
            for (int k = 0; k < kBinomialSize; ++k) {
                const float g = float(sampler.sample(n, p)) / float(n);
                row[4 * k] = g < 0.0f ? 0.0f : (g > 1.0f ? 1.0f : g);
            }
        }
    }
};

using BinomialTask = KernelTask<BinomialKernel, int>;

// The coordinate hash of the GPU grain.
struct UniformKernel : FixedFormatKernel<PfR32F> {
    template <RawPixelFormat>
    static void run(const KernelTile& tile) {
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->getDataTarget<PfR32F>();
        const int w = std::min(out->width(), kUniformSize);
        const int h = std::min(out->height(), kUniformSize);
        for (int r = 0; r < h; ++r) {
            float* row = out->line(r);
            for (int c = 0; c < w; ++c) {
                // Row first, then column, matching the order in which GrainKernel hashes y and x.
                // The low 16 bits over 65535 span 0 .. 1 with both ends included.
                row[c] = float(grainHash(uint32_t(r), uint32_t(c)) & 0xFFFFu) / 65535.0f;
            }
        }
    }
};

using UniformTask = KernelTask<UniformKernel>;

// The grain image of one tile in the instance of the first source's format.
struct GrainKernel {
    static constexpr const auto& kFormats = lumo::imaging::kKernelFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::AsFloatRgb;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        using T = SampleOf<PF>;
        constexpr int N = kChannelsOf<PF>;
        constexpr RawPixelFormat DF = RawPixelFormat((uint32_t(PF) & 0xFFFu) | 0x7C000u);
        if (tile.grids.size() != 2 || tile.grids[1].columns() == 0 || !tile.grids[1](0, 0)) {
            LUMO_FAIL("sources.size() == 2");
            return;
        }
        // The table was made with a tile as large as itself, so grid cell (0, 0) holds all of it.
        const auto table =
            tile.grids[1](0, 0)->getStorage<lumo::imaging::RawImageStorage>()->getData<PfRGBA32F>();
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->template getDataTarget<DF>();
        const Recti& rect = tile.inputRects[0];
        // Hashing positions in the image rather than in the tile makes the grain independent of
        // how the image is cut into tiles.
        const Vec2i origin = tile.inputOrigins[0] + rect.mins;
        const int width = std::min(rect.width(), out->width());
        const int height = std::min(rect.height(), out->height());
        const lumo::imaging::RowReader<T, N> in(typedGrid<PF>(tile.grids[0]), rect);
        lumo::imaging::RowBuffers<T, N> buffer(1, std::max(width, 1));
        for (int y = 0; y < height; ++y) {
            const T* row = in.row(y, 0, width, buffer[0]);
            SampleOf<DF>* line = out->line(y);
            const uint32_t imageY = uint32_t(origin.y + y);
            for (int x = 0; x < width; ++x) {
                const T* s = row + N * x;
                float c[3];
                if constexpr (N == 1) {
                    // Red alone, as the storage's conversion and the GPU's texture see it.
                    c[0] = lumo::imaging::convertSample<float>(s[0]);
                    c[1] = c[2] = 0.0f;
                } else if constexpr (PF == lumo::imaging::PfBGRA8) {
                    c[0] = lumo::imaging::convertSample<float>(s[2]);
                    c[1] = lumo::imaging::convertSample<float>(s[1]);
                    c[2] = lumo::imaging::convertSample<float>(s[0]);
                } else {
                    for (int k = 0; k < 3; ++k) {
                        c[k] = lumo::imaging::convertSample<float>(s[k]);
                    }
                }
                const float luminance = ((0.0f + c[0] * 0.299f) + c[1] * 0.587f) + c[2] * 0.114f;
                // Rounds to the nearest table row: luminance 0.5 gives floor(256.0), row 256.
                // Values above 1 end in row 511.
                const float scaled = std::floor(luminance * 511.0f + 0.5f);
                // A NaN compares false and takes row 0.
                const int r = scaled > 0.0f ? int(std::min(scaled, 511.0f)) : 0;
                // The low nine bits choose one of the 512 columns. At y = 0, x = 1 the hash is
                // 307143837 and the column 157.
                const uint32_t k = grainHash(imageY, uint32_t(origin.x + x)) & 511u;
                const float g = table->pixel(int(k), r)[0];
                SampleOf<DF>* o = line + 4 * x;
                for (int ch = 0; ch < 3; ++ch) {
                    o[ch] = lumo::imaging::convertSample<SampleOf<DF>>(c[ch]);
                }
                o[3] = lumo::imaging::convertSample<SampleOf<DF>>(g);
            }
        }
    }
};

using GrainTask = KernelTask<GrainKernel>;

RawPixelFormat grainImageFormat(RawPixelFormat input) {
    return RawPixelFormat((uint32_t(input) & 0xFFFu) | 0x7C000u);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Helpers

uint32_t grainHash(uint32_t first, uint32_t second) {
    // Mixes the two words in turn with shifts, additions and xors that wrap at 32 bits, so the
    // order of the arguments matters. Two zeros hash to 0.
    uint32_t h = first;
    h += h << 10;
    h ^= h >> 6;
    h += second;
    h += h << 10;
    h ^= h >> 6;
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    return h;
}

// Splits x into an exponent and a mantissa m from 1 up to 2, and approximates log2(m) + 1 by a
// quartic; that extra 1 is why 128 and not 127 is taken off the exponent. For x = 8 the result is
// (2 + 1) * 0.6931, about 2.079. x should be positive; 0 gives about -88 instead of minus
// infinity.
float grainFastLog(float x) {
    uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof(bits));
    const int e = int((bits >> 23) & 0xFFu) - 128;
    const uint32_t mantissaBits = (bits & 0x807FFFFFu) | 0x3F800000u;
    float m = 0.0f;
    std::memcpy(&m, &mantissaBits, sizeof(m));
    const float q =
        ((((-0.0832950324f * m + 0.663812757f) * m - 2.18170071f) * m + 4.14783812f) * m -
         1.5466553f);
    return (float(e) + q) * 0.693147182f;
}

// The number of trials behind each table cell: the more trials, the closer the draws lie to the
// mean and the weaker the grain. The count falls as the step rises, down to 1 at step 99, through
// integer pieces that join; steps 50 and 51 both give 20.
int32_t grainCount(float strength, int levelWidth, float originalWidth) {
    const int a = int((500.0f - strength) / 5.0f);
    int b = 0;
    if (a >= 76) {
        b = 6 - (6 * a - 450) / 25;
    } else if (a >= 51) {
        b = 20 - (14 * a - 700) / 25;
    } else if (a >= 26) {
        b = 35 - (15 * a - 375) / 25;
    } else if (a >= 6) {
        b = 60 - a;
    } else if (a >= 0) {
        b = 117;
    } else {
        LUMO_FAIL("false");
    }
    // Lifts the higher counts towards the 117 of the first steps: step 6 has b = 54 and becomes 54
    // + 576 / 10 = 111, while step 25 goes from 35 to 37 only.
    if (a >= 6 && b > 30) {
        const uint32_t c = uint32_t(b) + uint32_t((b - 30) * (b - 30)) / 10u;
        b = b < 76 ? int(c) : int(c + uint32_t((b - 75) * (b - 75) * (b - 75)) / 10u);
    }
    // Without a full-resolution width the level is the full resolution.
    const float w = originalWidth > 0.0f ? float(levelWidth) / originalWidth : 1.0f;
    // A pixel of a half-width level covers four full-resolution pixels and gets four times the
    // trials, so 20 becomes 80.
    const float n = float(b) / (w * w);
    // The negated comparison sends a NaN, and the infinity that a level width of 0 causes, to the
    // cap before the cast to an integer.
    if (!(n < 1000000.0f)) {
        return 1000000;
    }
    return std::max(int32_t(n), int32_t(1));
}

// ---------------------------------------------------------------------------------------------
// The lookup tables

class BinomialLookupTable::ImageSource : public CPUFilter::ImageSource {
public:
    // Image size and tile size are equal, which gives BinomialKernel the single full tile it
    // insists on. Of the input only the width is kept, and a missing input counts as width 0.
    ImageSource(const SharedFilter& filter, const std::vector<ImagePtr>& inputs)
        : CPUFilter::ImageSource(filter, Vec2i(kBinomialSize, kBinomialSize), inputs,
                                 Vec2i(kBinomialSize, kBinomialSize), PfRGBA16F),
          _levelWidth(inputs.empty() || !inputs[0] ? 0 : inputs[0]->size().x) {}

    SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
        return SharedPtr<FilterTask>(new BinomialTask(
            this, static_cast<const GenericCPUFilter::TaskInfo&>(info), _levelWidth));
    }
    // Empty because the table depends on the input's width and not on its pixels; usesSource
    // returns false for the same reason.
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t index,
                    const Recti&) override {
        if (index != 0) {
            LUMO_FAIL("false");
        }
        return kEmpty;
    }

private:
    int _levelWidth;
};

BinomialLookupTable::BinomialLookupTable(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    addGrainParameters(*this, false);
}

ImagePtr BinomialLookupTable::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 1) {
        LUMO_FAIL("sources.size() == 1");
    }
    return lumo::imaging::Image::create((new ImageSource(holder(), sources))->selfRef());
}

ImagePyramidPtr BinomialLookupTable::createResultImagePyramid(
    const std::vector<ImagePyramidPtr>& sources) {
    if (sources.size() != 1) {
        LUMO_FAIL("sources.size() == 1");
    }
    const ImagePyramidPtr input = sources.empty() ? ImagePyramidPtr() : sources[0];
    if (!input || input->isSingleImage()) {
        return lumo::imaging::ImagePyramid::createSingle(
            createResultImage({input ? input->level(0) : ImagePtr()}));
    }
    // One table per level, all of one size: the default construction would stop at the second.
    std::vector<ImagePtr> tables;
    for (int i = 0; i < input->levelCount(); ++i) {
        // The number of trials depends on the level's width, so a table made for one level does
        // not fit another.
        tables.push_back(createResultImage({input->level(i)}));
    }
    return lumo::imaging::ImagePyramid::createList(tables);
}

bool BinomialLookupTable::usesSource(const FilterDataPtr&, const std::vector<Vec2i>&,
                                     uint32_t index) const {
    if (index != 0) {
        LUMO_FAIL("sourceIndex == 0");
    }
    return false;
}

class UniformNoiseLut::ImageSource : public CPUFilter::ImageSource {
public:
    explicit ImageSource(const SharedFilter& filter)
        : CPUFilter::ImageSource(filter, Vec2i(kUniformSize, kUniformSize), {},
                                 Vec2i(kUniformSize, kUniformSize), PfR32F) {}

    SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
        return SharedPtr<FilterTask>(
            new UniformTask(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
    }
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>&, uint32_t,
                    const Recti&) override {
        return kEmpty;
    }
};

UniformNoiseLut::UniformNoiseLut(bool cacheTiles) : CPUFilter(0, cacheTiles) {}

ImagePtr UniformNoiseLut::createResultImage(const std::vector<ImagePtr>&) {
    return lumo::imaging::Image::create((new ImageSource(holder()))->selfRef());
}

// ---------------------------------------------------------------------------------------------
// CPU

class GrainPrecalculateFilterCPU::ImageSource : public CPUSimdFilter::ImageSource {
public:
    using CPUSimdFilter::ImageSource::ImageSource;

    SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
        return SharedPtr<FilterTask>(
            new GrainTask(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
    }
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sourceSizes, uint32_t index,
                    const Recti& outputRect) override {
        if (index == 0 && !sourceSizes.empty()) {
            return outputRect & Recti(sourceSizes[0]);
        }
        if (index == 1) {
            // The row follows the luminance and the column a hash, so a tile may need cells from
            // anywhere in the table.
            return Recti(Vec2i(0, 0), Vec2i(kBinomialSize, kBinomialSize));
        }
        LUMO_FAIL("false");
        return kEmpty;
    }
};

GrainPrecalculateFilterCPU::GrainPrecalculateFilterCPU(bool cacheTiles)
    : CPUSimdFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    addSource(String("binomialLookup"));
    addGrainParameters(*this, true);
}

ImagePtr GrainPrecalculateFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 2 || !sources[0] || !sources[1]) {
        LUMO_FAIL("sources.size() == 2");
        return ImagePtr();
    }
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(),
                        grainImageFormat(sources[0]->pixelFormat()));
    return lumo::imaging::Image::create(source->selfRef());
}

// ---------------------------------------------------------------------------------------------
// GPU

GrainPrecalculateShader::GrainPrecalculateShader(bool cacheTiles)
    : ShaderFilterGT(String("filters/GrainPrecalculate"), cacheTiles, PfRGBA16F, 0) {
    // The order of these calls fixes the indices 0, 1 and 2 that sourceRect and computableRect
    // test.
    addSource(String("inputImage"));
    addSource(String("binomialLookup"));
    addSource(String("uniformLookup"));
    addGrainParameters(*this, true);
    addShaderProperty(String("grainSliderStrength"), String("grainSliderStrength"), Conversion(),
                      0);
}

ImagePtr GrainPrecalculateShader::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 3 || !sources[0] || !sources[1] || !sources[2]) {
        LUMO_FAIL("sources.size() == 3");
        return ImagePtr();
    }
    return createShaderImage<ImageSource>(*this, sources,
                                          grainImageFormat(sources[0]->pixelFormat()));
}

Recti GrainPrecalculateShader::ImageSource::sourceRect(const FilterDataPtr&,
                                                       const std::vector<Vec2i>&, uint32_t index,
                                                       const Recti& outputRect) {
    switch (index) {
        case 0:
            return outputRect;
        case 1:
            return Recti(Vec2i(0, 0), Vec2i(kBinomialSize, kBinomialSize));
        case 2:
            return Recti(Vec2i(0, 0), Vec2i(kUniformSize, kUniformSize));
        default:
            LUMO_FAIL("false");
            return kEmpty;
    }
}

Recti GrainPrecalculateShader::ImageSource::computableRect(const FilterDataPtr&,
                                                           const std::vector<Vec2i>& sourceSizes,
                                                           uint32_t index,
                                                           const Recti& sourceRect) {
    if (index == 0) {
        return sourceRect;
    }
    if ((index == 1 || index == 2) && !sourceSizes.empty()) {
        // A table is all or nothing: with the whole of it the entire image can be computed, with
        // less none. A rectangle that differs from the table's is reported, but one that contains
        // it still counts.
        const int side = index == 1 ? kBinomialSize : kUniformSize;
        const Recti whole(Vec2i(0, 0), Vec2i(side, side));
        if (!(sourceRect == whole)) {
            if (index == 1) {
                LUMO_FAIL("sourceRect == Recti(0, 0, 512, 512)");
            } else {
                LUMO_FAIL("sourceRect == Recti(0, 0, 256, 256)");
            }
        }
        return (sourceRect & whole) == whole ? Recti(sourceSizes[0]) : kEmpty;
    }
    LUMO_FAIL("false");
    return kEmpty;
}

GrainPrecalculateFilterGPU::GrainPrecalculateFilterGPU(bool cacheTiles) : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    addSource(String("binomialLookup"));
    _shader = makeSharedFilter(new GrainPrecalculateShader(cacheTiles));
    // These hashes depend on no source and no parameter, so the table is cached whatever
    // cacheTiles says.
    _uniformLookup = makeSharedFilter(new UniformNoiseLut(true));
    connectInput(_shader, String("inputImage"), 0);
    connectInput(_shader, String("binomialLookup"), 1);
    connect(_shader, String("uniformLookup"), _uniformLookup);
    setResultFilter(_shader);
    mapAllParameters(_shader);
}

// ---------------------------------------------------------------------------------------------
// The front

GrainPrecalculateFilter::GrainPrecalculateFilter(bool cacheTiles) : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    // Also cached regardless of cacheTiles: a table has 512 * 512 = 262144 cells to draw, and the
    // tiles of its level all read from it.
    _binomialLookup = makeSharedFilter(new BinomialLookupTable(true));
    connectInput(_binomialLookup, String("inputImage"), 0);
    const SharedFilter cpu = makeSharedFilter(new GrainPrecalculateFilterCPU(cacheTiles));
    const SharedFilter gpu = makeSharedFilter(new GrainPrecalculateFilterGPU(cacheTiles));
    _switch = makeSharedFilter(new GPUAutoSwitchFilter(cpu, gpu, false));
    connectInput(_switch, String("inputImage"), 0);
    connect(_switch, String("binomialLookup"), _binomialLookup);
    // The table derives its trials from the strength and the width, so both are mapped to it as
    // well as to the switch.
    mapParameter(String("grainSliderStrength"), _binomialLookup);
    mapParameter(String("originalWidth"), _binomialLookup);
    mapParameter(String("grainSliderStrength"), _switch);
    mapParameter(String("originalWidth"), _switch);
    mapParameter(String("originalHeight"), _switch);
    setResultFilter(_switch);
}

SharedFilter GrainPrecalculateFilter::create(bool cacheTiles) {
    return makeSharedFilter(new GrainPrecalculateFilter(cacheTiles));
}

}  // namespace filtering
}  // namespace lumo
