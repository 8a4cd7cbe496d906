/*
 * Draws the border on the CPU, one result tile at a time. The kernel task picks the pixel format,
 * the kernel reads the kind and the two border colours, and kinds 1 to 12 get a per-tile object
 * that turns a pixel position into two layer weights; the remaining kinds copy the image or paint
 * a plain band. Positions are image coordinates and the random offsets come from the parameters
 * alone, so neighbouring tiles continue the same outline. Samples are worked on as floats, with
 * integer formats scaled to 0 to 1, and converted back on writing.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/FastExp2.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "filters/ImageBorderFilter.h"
#include "filters/ImageBorderKinds.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {

using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = FilterData::String;

namespace {

// Both the kernel and createResultImage use this list, so the declared result format and the
// format written stay the same.
constexpr RawPixelFormat kBorderFormats[4] = {PfRGB8, PfRGB16, PfRGBA8, PfRGBA32F};
// 127 / 255: the texture value that adds nothing to an outline.
constexpr float kGrey = 0.49803922f;

// Also wraps negative values upwards: -0.25 gives 0.75.
float frac(float t) {
    return t - std::floor(t);
}

float power(float x, float y) {
    return x == 0.0f ? 0.0f : lumo::math::fastPow(x, y);
}

float ease(float a) {
    if (a < 0.0f) {
        return 0.0f;
    }
    if (a > 1.0f) {
        return 1.0f;
    }
    return a <= 0.5f ? 0.5f * power(2.0f * a, 3.0f) : 1.0f - 0.5f * power(2.0f - 2.0f * a, 3.0f);
}

// Bilinear reads with wrap-around of one whole texture source, as RGBA float; texel centres at
// integer coordinates. A texture without pixels reads the fallback the caller names.
class BorderTexture {
public:
    BorderTexture() = default;
    BorderTexture(const lumo::imaging::TileArray& tiles, const Recti& rect)
        : _grid(typedGrid<PfRGBA32F>(tiles)), _w(rect.width()), _h(rect.height()) {
        bool whole = _w > 0 && _h > 0 && _grid.columns() > 0 && _grid.rows() > 0;
        // One missing tile makes the whole texture count as empty, because texel dereferences
        // tiles without a check.
        for (uint64_t i = 0; whole && i < _grid.columns() * _grid.rows(); ++i) {
            whole = static_cast<bool>(_grid(i % _grid.columns(), i / _grid.columns()));
        }
        if (whole) {
            // The first tile's size stands for the whole grid in texel, which divides coordinates
            // by it; just the last column and row may be smaller.
            _tileW = _grid(0, 0)->width();
            _tileH = _grid(0, 0)->height();
        } else {
            _w = 0;
            _h = 0;
        }
    }

    bool empty() const { return _w == 0; }
    float width() const { return float(_w); }
    float height() const { return float(_h); }

    float sample(float u, float v, int channel, float fallback) const {
        // This test has to come first: callers divide by width() and height(), which are 0 for an
        // empty texture, so u and v may be infinite or not a number here.
        if (empty()) {
            return fallback;
        }
        const float sx = float(_w);
        const float sy = float(_h);
        // Written as a negated comparison so that not-a-number is refused as well. The bound keeps
        // the later conversion to a 64-bit integer within range.
        if (!(std::fabs(u * sx) < 1.0e15f && std::fabs(v * sy) < 1.0e15f)) {
            return fallback;
        }
        const float qx = u * sx;
        const float qy = v * sy;
        // The texels are those around floor(Q), wrapped: taken from the same floor as the
        // weights, so that a position on a texel column reads that column with weight 1.
        const int x0 = wrap(std::floor(qx), _w);
        const int x1 = x0 + 1 == _w ? 0 : x0 + 1;
        const int y0 = wrap(std::floor(qy), _h);
        const int y1 = y0 + 1 == _h ? 0 : y0 + 1;
        const float t00 = texel(x0, y0, channel);
        const float t10 = texel(x1, y0, channel);
        const float t01 = texel(x0, y1, channel);
        const float t11 = texel(x1, y1, channel);
        const float fx = frac(qx);
        const float fy = frac(qy);
        const float a = t00 + (t10 - t00) * fx;
        const float b = t01 + (t11 - t01) * fx;
        return a + (b - a) * fy;
    }

private:
    static int wrap(float q, int size) {
        // The remainder keeps the sign of the dividend in C++, so -1 % 4 is -1 and needs the size
        // added to become 3.
        const int64_t i = static_cast<int64_t>(q) % size;
        return static_cast<int>(i < 0 ? i + size : i);
    }
    float texel(int x, int y, int channel) const {
        const auto& tile = _grid(uint64_t(x / _tileW), uint64_t(y / _tileH));
        return tile->pixel(x % _tileW, y % _tileH)[channel];
    }

    TypedGrid<PfRGBA32F> _grid{0, 0};
    int _w = 0;
    int _h = 0;
    int _tileW = 1;
    int _tileH = 1;
};

// What the textured kinds derive once per tile, and the two layer weights of one pixel.
class TexturedBorder {
public:
    // Reads the parameters and textures once, so that weights does no lookups by name for a pixel.
    // The object must stay where it is built, because _grunge points into its own _textures array.
    TexturedBorder(const KernelTile& tile, int kind, const Vec2i& imageSize)
        : _kind(imageBorderKind(kind)) {
        const FilterData& data = *tile.data;
        const float r = clampedParameter(data, String("borderRandom"));
        _s = clampedParameter(data, String("borderSize")) * 0.0045f + 0.5f;
        _p = clampedParameter(data, String("borderSpread")) * -0.001f;
        const float g = borderGrungeFactor(clampedParameter(data, String("borderGrunge")));
        _w7 = _kind.border7 * g;
        _w9 = _kind.border9 * g;
        // Both angles lie between 0.05 and 0.2 radians and depend on borderRandom, which tilts the
        // two grunge samples differently.
        const float a1 = frac(1242.765f * r) * 0.15f + 0.05f;
        const float a2 = frac(234.2341f * r + 2345.157f) * 0.15f + 0.05f;
        _c1 = std::cos(a1);
        _s1 = std::sin(a1);
        _c2 = std::cos(a2);
        _s2 = std::sin(a2);
        _o1x = 0.239f * r;
        _o1y = 0.765f * r;
        _o2x = 0.392f * r;
        _o2y = 0.565f * r;
        _o3x = 0.92f * r;
        _o3y = 0.32f * r;
        _o4x = 1.5234f * r;
        _o4y = 3.7535601f * r;
        _q1 = 12.3578f * r;
        _q2 = 7.9624f * r;
        _q3 = 5.4467f * r;
        _q4 = 2.7326f * r;
        _w1 = float(imageSize.x - 1);
        _h1 = float(imageSize.y - 1);
        // A side of one pixel would divide by zero: such an image is all edge.
        _big = std::max(std::max(_w1, _h1), 1.0f);
        _small = std::max(std::min(_w1, _h1), 1.0f);
        _inverseSmall = 1.0f / _small;
        // Lengths are measured in short sides: an image of 1001 by 501 has _small = 500, _dx = 2
        // and _dy = 1. Neither falls below 1, so the strips and corner squares of 0.15 on opposite
        // sides cannot overlap.
        _dx = std::max(_w1, 1.0f) / _small;
        _dy = std::max(_h1, 1.0f) / _small;
        const int grunge = _kind.grungeTexture == 5 ? 5 : 1;
        for (int i = 1; i <= 5; ++i) {
            // A source that was not supplied leaves its entry empty, and its samples then return
            // the fallback. Entry 0 stays unused so that the indices equal the source indices.
            if (size_t(i) < tile.grids.size() && size_t(i) < tile.inputRects.size()) {
                _textures[i] = BorderTexture(tile.grids[i], tile.inputRects[i]);
            }
        }
        _grunge = &_textures[grunge];
    }

    // Gives the share of the picture that survives each layer: t1 against the first border colour
    // and t2 against the second, where 1 keeps the picture and 0 shows the colour. Texture samples
    // have kGrey subtracted, so they push the outline both ways, and a missing texture contributes
    // nothing.
    void weights(float x, float y, float& t1, float& t2) const {
        const BorderTexture& g = *_grunge;
        const int gc = _kind.grungeChannel;
        // Dividing the rotated pixel position by the texture size maps one image pixel to one
        // texel, so the grunge keeps its grain at any image size and repeats when the image is
        // larger.
        const float ga = g.sample((_c1 * x - _s1 * y) / g.width() + _o1x,
                                  (_s1 * x + _c1 * y) / g.height() + _o1y, gc, kGrey) -
                         kGrey;
        const float gb = g.sample((_c2 * x - _s2 * y) / g.width() + _o2x,
                                  (_s2 * x + _c2 * y) / g.height() + _o2y, gc, kGrey) -
                         kGrey;
        // Unlike the grunge, this texture is stretched once over the longer side, so its pattern
        // grows with the image.
        const float gl = _textures[2].sample(x / _big + _o3x, y / _big + _o3y, 0, kGrey) - kGrey;
        const float nx = x / _small;
        const float ny = y / _small;
        const float st = stripe(nx, ny);
        const float c1 = corner(nx, ny, 0, 1.0f, 0.0f, 0.0f, 0.0f);
        const float c2 = corner(nx, ny, 1, kGrey, 0.05f, _o4x, _o4y) - kGrey;
        const float e = edgeDistance(x, y);
        // With no textures and size and spread at 0, kind 1 has a slope of 20 and a threshold of
        // 0.5: t1 starts to rise where e passes 0.5 and reaches 1 at 0.55, which is 3 to 3.3
        // percent of the short side from an edge.
        const float da =
            ((((_w7 * ga + e) + _w9 * gl) + _kind.border5 * c2) + _p - _s) * _kind.border2;
        const float la = (((_w7 * gb + e) + _kind.border1 * ((st - kGrey) * c1)) +
                          _kind.border6 * c2 + _kind.border4 - _s) *
                         _kind.border3;
        t1 = ease(da);
        t2 = ease(la);
    }

private:
    // Samples a strip 0.15 short sides deep along the nearest edge: the first coordinate runs
    // along the edge, the second across it with a random shift. Top and bottom are cut off along
    // the corner diagonals and tested first, so the left and right tests get what remains and need
    // no such condition.
    float stripe(float nx, float ny) const {
        const BorderTexture& t = _textures[3];
        const int c = _kind.stripeChannel;
        if (ny < 0.15f && nx > ny && nx < _dx - ny) {
            return t.sample(nx / _dx, frac(ny / 0.15f + _q1), c, kGrey);
        }
        if (ny > _dy - 0.15f && nx > _dy - ny && nx < _dx - (_dy - ny)) {
            return t.sample(nx / _dx, frac((_dy - ny) / 0.15f + _q2 + 0.234f), c, kGrey);
        }
        if (nx < 0.15f) {
            return t.sample(ny / _dy, frac(nx / 0.15f + _q3 + 0.875f), c, kGrey);
        }
        if (nx > _dx - 0.15f) {
            return t.sample(ny / _dy, frac((_dx - nx) / 0.15f + _q4 + 0.345f), c, kGrey);
        }
        return kGrey;
    }

    // Reads one quarter of texture 4 for a corner square of 0.15 short sides, and the fallback
    // elsewhere. For the top left corner without jitter, (0.075, 0.03) becomes u = 0.5 and v = 0.2
    // and is sampled at (0.75, 0.6). The differing scales give the corners different shifts when
    // jitter and borderRandom are not 0.
    float corner(float nx, float ny, int channel, float fallback, float jitter, float ox,
                 float oy) const {
        constexpr float cs = 0.15f;
        float ux = 0.0f;
        float uy = 0.0f;
        float scale = 0.0f;
        float hx = 0.0f;
        float hy = 0.0f;
        if (ny < cs && nx < cs) {
            ux = nx;
            uy = ny;
            scale = 1.0f;
            hx = 0.5f;
            hy = 0.5f;
        } else if (ny < cs && nx > _dx - cs) {
            ux = nx - (_dx - cs);
            uy = ny;
            scale = 3.122f;
            hy = 0.5f;
        } else if (ny > _dy - cs && nx < cs) {
            ux = nx;
            uy = ny - (_dy - cs);
            scale = 1.298f;
            hx = 0.5f;
        } else if (ny > _dy - cs && nx > _dx - cs) {
            ux = nx - (_dx - cs);
            uy = ny - (_dy - cs);
            scale = 1.783f;
        } else {
            return fallback;
        }
        const float u = ux / cs + jitter * frac(scale * ox);
        const float v = uy / cs + jitter * frac(scale * oy);
        return _textures[4].sample(0.5f * u + hx, 0.5f * v + hy, channel, fallback);
    }

    // A smooth minimum of the distances to the four edges, which rounds the corners. The exponents
    // 250 and 0.004 cancel, so near a single edge the result is the distance in short sides times
    // 16.67: 0.03 gives about 0.5. With all powers at 0, far inside, it reaches its largest value,
    // 16.67.
    float edgeDistance(float x, float y) const {
        const auto unit = [](float v) { return std::min(std::max(v, 0.0f), 1.0f); };
        const float dt = unit(y * _inverseSmall);
        const float db = unit((_h1 - y) * _inverseSmall);
        const float dl = unit(x * _inverseSmall);
        const float dr = unit((_w1 - x) * _inverseSmall);
        const float sum = power(1.0f - dt, 250.0f) + power(1.0f - db, 250.0f) +
                          power(1.0f - dl, 250.0f) + power(1.0f - dr, 250.0f);
        return (1.0f - power(sum, 0.004f)) * 16.666668f;
    }

    const ImageBorderKind& _kind;
    BorderTexture _textures[6];
    const BorderTexture* _grunge = nullptr;
    float _s, _p, _w7, _w9;
    float _c1, _s1, _c2, _s2;
    float _o1x, _o1y, _o2x, _o2y, _o3x, _o3y, _o4x, _o4y;
    float _q1, _q2, _q3, _q4;
    float _w1, _h1, _big, _small, _inverseSmall, _dx, _dy;
};

template <typename T>
float toUnit(T v) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return float(v) / 255.0f;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return float(v) / 65535.0f;
    } else {
        return v;
    }
}

template <typename T>
T fromUnit(float v) {
    if constexpr (std::is_same_v<T, float>) {
        return v;
    } else {
        constexpr float kMax = std::is_same_v<T, uint8_t> ? 255.0f : 65535.0f;
        // Limits first and then rounds to nearest: 0.5 becomes 128 in 8 bits. Float samples take
        // the other branch and keep values outside 0 to 1.
        return v < 0.0f ? T(0) : (v > 1.0f ? T(kMax) : T(v * kMax + 0.5f));
    }
}

struct BorderColours {
    float a[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float b[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// Black and white, or the style lookup's first and last colours when colourising; false when
// the lookup is not one tile of seven sources (reported), and the tile stays unwritten.
bool borderColours(const KernelTile& tile, BorderColours& colours) {
    const FilterData& data = *tile.data;
    // The declaration is checked first because colorize exists in colourisable filters alone.
    if (!data.parameterInfo(String("colorize")) ||
        !(clampedParameter(data, String("colorize")) > 0.0f)) {
        return true;
    }
    if (!(tile.grids.size() == 7 && tile.grids[6].columns() == 1 && tile.grids[6].rows() == 1 &&
          tile.grids[6](0, 0))) {
        LUMO_FAIL("sources.size() == 7 && sources[6].size().x == 1 && sources[6].size().y == 1");
        return false;
    }
    const auto lookup =
        tile.grids[6](0, 0)->getStorage<lumo::imaging::RawImageStorage>()->getData<PfRGB8>();
    const uint8_t* first = lookup->pixel(0, 0);
    const uint8_t* last = lookup->pixel(lookup->width() - 1, 0);
    // Just three channels are replaced; the fourth keeps its 1, so the border stays opaque in
    // formats with alpha.
    for (int c = 0; c < 3; ++c) {
        colours.a[c] = float(first[c]) / 255.0f;
        colours.b[c] = float(last[c]) / 255.0f;
    }
    return true;
}

template <RawPixelFormat PF>
void borderKernel(const KernelTile& tile, int kind) {
    using T = SampleOf<PF>;
    constexpr int N = kChannelsOf<PF>;
    if (tile.grids.empty() || tile.inputRects.empty()) {
        LUMO_FAIL("false");
        return;
    }
    BorderColours colours;
    if (!borderColours(tile, colours)) {
        return;
    }
    const Recti& rect = tile.inputRects[0];
    const Recti& place = tile.info.tileRect;
    const Vec2i image = tile.info.layout.imageSize;
    // The smaller of the two sizes bounds the loops, so neither the input rectangle nor the result
    // tile is overrun.
    const int width = std::min(tile.result->width(), rect.width());
    const int height = std::min(tile.result->height(), rect.height());
    if (width <= 0 || height <= 0) {
        return;
    }
    const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->template getDataTarget<PF>();
    const auto grid = typedGrid<PF>(tile.grids[0]);
    const lumo::imaging::RowReader<T, N> in(grid, rect);
    lumo::imaging::RowBuffers<T, N> gathered(1, width);
    const bool textured = kind >= 1 && kind <= 12;
    std::optional<TexturedBorder> shape;
    // Built once per tile and not for bands, since the constructor walks the tile grids of up to
    // five textures.
    if (textured) {
        shape.emplace(tile, kind, image);
    }
    const float* band = kind == 13 ? colours.a : colours.b;
    const int w = image.x;
    const int h = image.y;
    // The band width is up to 6 percent of the shorter side plus one pixel, so it is not 0 even at
    // size -100. At size 0 with a shorter side of 640, 639 * 0.03 + 1 is 20.17, which gives 20
    // pixels.
    const int n =
        int(float(std::min(w - 1, h - 1)) *
                ((clampedParameter(*tile.data, String("borderSize")) * 0.005f + 0.5f) * 0.06f) +
            1.0f);
    for (int y = 0; y < height; ++y) {
        const T* src = in.row(y, 0, width, gathered[0]);
        T* line = out->line(y);
        const int py = place.mins.y + y;
        for (int x = 0; x < width; ++x) {
            const int px = place.mins.x + x;
            float v[4];
            for (int c = 0; c < N; ++c) {
                v[c] = toUnit(src[x * N + c]);
            }
            if (textured) {
                float t1 = 0.0f;
                float t2 = 0.0f;
                shape->weights(float(px), float(py), t1, t2);
                for (int c = 0; c < N; ++c) {
                    // The second layer is mixed on complements, which equals an ordinary blend
                    // towards colour b on top of the first. With v = 0.4, black and white, and
                    // both weights 0.5, mixA is 0.2, mixB is 0.4 and the result is 0.6.
                    const float mixA = colours.a[c] * (1.0f - t1) + v[c] * t1;
                    const float inv = 1.0f - mixA;
                    const float mixB = (1.0f - colours.b[c]) * (1.0f - t2) + inv * t2;
                    v[c] = 1.0f - mixB;
                }
            } else if (kind != 0 && (px < n || py < n || px > w - 1 - n || py > h - 1 - n)) {
                for (int c = 0; c < N; ++c) {
                    v[c] = band[c];
                }
            }
            for (int c = 0; c < N; ++c) {
                line[x * N + c] = fromUnit<T>(v[c]);
            }
        }
    }
}

}  // namespace

class ImageBorderFilterCPU::ImageSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti& outputRect) override {
        return imageBorderSourceRect(sizes, index, outputRect);
    }
};

// kUnlisted has to agree with createResultImage, which declares float RGBA for inputs outside the
// list.
struct ImageBorderKernel {
    static constexpr const auto& kFormats = kBorderFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::ReadAsFloatRgba;

    // An unknown kind is reported and still handed on; the kernel then treats it as a band in the
    // second colour.
    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        const float* type = tile.data->parameterValues(String("borderType"));
        const int kind = type ? borderKindOf(type[0]) : 1;
        if (!isBorderKind(kind)) {
            LUMO_FAIL("borderType >= 0 && borderType < numBorderTypes");
        }
        borderKernel<PF>(tile, kind);
    }
};

class ImageBorderFilterCPU::Task : public KernelTask<ImageBorderKernel> {
public:
    using KernelTask<ImageBorderKernel>::KernelTask;
};

ImageBorderFilterCPU::ImageBorderFilterCPU(bool cacheTiles, bool colorizable)
    : CPUFilter(0, cacheTiles) {
    // borderType is not declared integer-valued here, so a value such as 1.4 may arrive;
    // borderKindOf rounds it to 1.
    addImageBorderDeclarations(*this, colorizable, false);
}

ImagePtr ImageBorderFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("false");
        return ImagePtr();
    }
    const RawPixelFormat input = sources[0]->pixelFormat();
    const RawPixelFormat format =
        lumo::imaging::listsFormat<kBorderFormats>(input) ? input : PfRGBA32F;
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(), format);
    return lumo::imaging::Image::create(source->selfRef());
}

lumo::util::SharedPtr<FilterTask> ImageBorderFilterCPU::ImageSource::createTask(
    const FilterTaskInfo& info) {
    // The cast is unchecked: info has to be a GenericCPUFilter::TaskInfo.
    return lumo::util::SharedPtr<FilterTask>(
        new Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

}  // namespace filtering
}  // namespace lumo
