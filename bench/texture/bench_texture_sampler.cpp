// Lays a 4000 x 3000 RGBA8 texture over a 6000 x 4000 RGB16 image, turned by 17 degrees, at
// the scales 1.7 and 0.4, with the texture sampler (SIMD and plain variants, 256 x 256 tiles
// as jobs on the default pool with one worker per core). The peers do the same work on the
// same pixels with their own threads on all cores: cv::warpAffine (INTER_LINEAR) and
// cv::addWeighted, and vips_affine (bilinear) with vips_composite2. Prints the median of
// several runs per line with the peer's time over ours. The blended border (two covering
// samplers cross-faded) runs beside two such passes of each peer.
#include <vips/vips.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "bench/BenchTiming.h"
#include "common/libs/stdlib/math/IntrinsicsSupport.h"
#include "filtering/ComputeImage.h"
#include "filters/TextureSamplerBlendBorder.h"
#include "filters/TextureSamplerMultiscale.h"
#include "imaging/ImagePyramid.h"
#include "imaging/ImageTile.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TilingImageSource.h"

namespace {

using lumo::math::Vec2i;
using namespace lumo::imaging;
using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;

const Vec2i kImage(6000, 4000);
const Vec2i kTexture(4000, 3000);
// Edge length of the tiles makeImage builds.
const int kTile = 256;
const float kAngle = 17.0f;

template <RawPixelFormat PF, class Fill>
Image::Ptr makeImage(const Vec2i& size, Fill fill) {
    constexpr int kN = PixelFormatTraits<PF>::channels;
    // Rounds up so that a partial tile gets its place: a width of 6000 needs (6000 + 255) / 256 =
    // 24 columns and a height of 4000 needs 16 rows.
    const int columns = (size.x + kTile - 1) / kTile;
    const int rows = (size.y + kTile - 1) / kTile;
    TilingImageSource::Grid grid{uint64_t(columns), uint64_t(rows)};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Tiles on the right and lower edges are cut to the image: the last of 24 columns is
            // 6000 - 23 * 256 = 112 pixels wide.
            const Vec2i tileSize(std::min(kTile, size.x - c * kTile),
                                 std::min(kTile, size.y - r * kTile));
            const auto tile = ImageTile::create(tileSize, PF, DrawParameters());
            auto data = tile->getTargetStorage<RawImageStorage>()->template getDataTarget<PF>();
            for (int y = 0; y < tileSize.y; ++y) {
                for (int x = 0; x < tileSize.x; ++x) {
                    for (int k = 0; k < kN; ++k) {
                        // `fill` gets coordinates of the whole image, not of the tile, so the
                        // pattern runs on across tile borders and matches a plain buffer filled by
                        // the same function.
                        data->pixel(x, y)[k] = fill(c * kTile + x, r * kTile + y, k);
                    }
                }
            }
            grid(uint64_t(c), uint64_t(r)) = tile;
        }
    }
    return Image::create(TilingImageSource::create(size, Vec2i(kTile, kTile), grid, PF));
}

uint16_t imageSample(int x, int y, int k) {
    // The cast keeps the value modulo 65536: x = 300 with y and k at 0 gives 77700, stored as
    // 12164. The largest sum for a 6000 x 4000 image is under 4 million, far inside int.
    return uint16_t((x * 7 + y * 13 + k * 4099) * 37);
}
uint8_t textureSample(int x, int y, int k) {
    // Alpha runs from 200 to 255, so the texture is nearly but not fully opaque and blending has
    // work to do at most texels.
    return k == 3 ? uint8_t(200 + (x + y) % 56) : uint8_t((x * 3 + y * 5 + k * 71) & 255);
}

// The forward map of texture texel indices onto image pixel indices, as the sampler places a
// texture of `texture` texels, centred, on an image of `image` pixels.
cv::Mat forwardMatrix(double scale, const Vec2i& image = kImage, const Vec2i& texture = kTexture) {
    const double t = kAngle * M_PI / 180.0;
    // a and b are the scaled cosine and sine. The rows (a, b) and (-b, a) turn the texture
    // counter-clockwise on screen, as y points down.
    const double a = scale * std::cos(t);
    const double b = scale * std::sin(t);
    // The offsets below send the texture's middle to the image's middle, for which the half size
    // is turned and scaled along with the texels.
    const double hw = texture.x * 0.5;
    const double hh = texture.y * 0.5;
    // Pixel centres lie at index + 0.5 for the sampler and at the index for the peers.
    const double ox = image.x * 0.5 - (a * hw + b * hh) + 0.5 * (a + b) - 0.5;
    // The half pixel is added before the turn and taken off after it. With no turn, scale 1 and
    // equal sizes the offsets come out as 0; at scale 2 a half remains, which would shift the
    // peers' picture if left out.
    const double oy = image.y * 0.5 - (-b * hw + a * hh) + 0.5 * (a - b) - 0.5;
    return (cv::Mat_<double>(2, 3) << a, b, ox, -b, a, oy);
}

// Opaque texture at scale 0.4 (read from its level 1 at 0.8) over a small image, against
// cv::warpAffine of that level (INTER_LINEAR, BORDER_REPLICATE) in float: OpenCV places its
// samples on a 1/32-pixel grid, so the two differ by that much. Prints the largest and the mean
// difference in 8-bit steps.
void crossCheck() {
    const Vec2i imageSize(640, 480);
    const Vec2i level0(800, 600);
    const Vec2i level1(400, 300);
    // The sine stays between 7.5 and 247.5, so the cast does not wrap. It is also smooth: along x
    // it changes by at most 120 * 0.05 = 6 steps per texel, so a shift of 1/32 texel alters a
    // sample by less than 0.2.
    const auto opaque = [](int x, int y, int k) {
        return k == 3 ? uint8_t(255)
                      : uint8_t(127.5 + 120 * std::sin(0.05 * x + 0.031 * y + 1.3 * k));
    };
    const auto image = makeImage<PfRGB16>(imageSize, [](int, int, int) { return uint16_t(0); });
    // Level 1 is filled by the same formula at its own coordinates, not reduced from level 0. The
    // levels therefore differ in content, and reading the wrong one would show as a large
    // difference.
    const auto pyramid = ImagePyramid::create(
        {makeImage<PfRGBA8>(level0, opaque), makeImage<PfRGBA8>(level1, opaque)});
    const SharedFilter filter =
        Filter::makeSharedFilter(new lumo::filtering::TextureSamplerMultiscaleCPU(false));
    {
        // The inner scope gives the lock back before writeLock() is called again below.
        const auto locked = filter->writeLock();
        locked->setParameter(Filter::String("scaleMode"), 2.0f);
        locked->setParameter(Filter::String("scaleFactor"), 0.4f);
        locked->setParameter(Filter::String("angle"), kAngle);
        locked->setParameter(Filter::String("borderMode"), 1.0f);
    }
    const auto result = lumo::filtering::computeImage(
        filter->writeLock()
            ->createResultImagePyramid({ImagePyramid::createSingle(image), pyramid})
            ->level(0));
    cv::Mat texture(level1.y, level1.x, CV_32FC3);
    for (int y = 0; y < level1.y; ++y) {
        for (int x = 0; x < level1.x; ++x) {
            for (int k = 0; k < 3; ++k) {
                // The formula's 8-bit result is divided, so both sides start from the same
                // quantised texels. Working in float keeps OpenCV from rounding its output to 8
                // bits.
                texture.ptr<float>(y)[3 * x + k] = opaque(x, y, k) / 255.0f;
            }
        }
    }
    cv::Mat warped;
    // Level 1 is half as wide as level 0, so its scale doubles: 0.8 * 400 and 0.4 * 800 both give
    // 320 pixels. warpAffine takes the forward map and inverts it itself. Outside those 320 x 240
    // pixels the comparison is one of repeated edge texels.
    cv::warpAffine(texture, warped, forwardMatrix(0.8, imageSize, level1),
                   cv::Size(imageSize.x, imageSize.y), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    double worst = 0.0;
    double sum = 0.0;
    const auto layout = result->tileLayout();
    for (int r = 0; r < layout.tileCount.y; ++r) {
        for (int c = 0; c < layout.tileCount.x; ++c) {
            // Clipped to the image, so a tile that reaches past the edge is read only where the
            // warped reference has pixels.
            const auto rect = layout.tileRect(c, r) & lumo::math::Recti(imageSize);
            const auto data =
                result->getTile(c, r, false)->getStorage<RawImageStorage>()->getData<PfRGB16>();
            for (int y = 0; y < rect.height(); ++y) {
                for (int x = 0; x < rect.width(); ++x) {
                    for (int k = 0; k < 3; ++k) {
                        // Pixels are addressed within the tile here, while the reference needs the
                        // tile's corner added. Both values run from 0 to 1 before the difference
                        // is scaled to 8-bit steps.
                        const double ours = data->pixel(x, y)[k] / 65535.0;
                        const double theirs =
                            warped.ptr<float>(rect.mins.y + y)[3 * (rect.mins.x + x) + k];
                        const double d = std::fabs(ours - theirs) * 255.0;
                        worst = std::max(worst, d);
                        sum += d;
                    }
                }
            }
        }
    }
    // The mean is taken over 3 * 640 * 480 = 921600 samples, which holds as long as the tiles
    // cover the image exactly once.
    std::printf(
        "against cv::warpAffine (INTER_LINEAR, BORDER_REPLICATE), opaque, scale 0.4: "
        "largest %.3f, mean %.4f 8-bit steps\n",
        worst, sum / (3.0 * imageSize.x * imageSize.y));
}

// The peers' inputs: the image and the level-0 texture in OpenCV's and libvips' forms.
struct Peers {
    cv::Mat image;
    cv::Mat texture;
    // Views of the two matrices' pixels, set up in main, which also releases them; this struct
    // frees neither.
    VipsImage* vipsImage = nullptr;
    VipsImage* vipsTexture = nullptr;
};

// The texture warped by the forward map `m` and mixed half and half into the image.
void opencvPass(const cv::Mat& m, const Peers& peers) {
    cv::Mat warped;
    // Places the texture does not reach become 0 in each channel, alpha included.
    cv::warpAffine(peers.texture, warped, m, cv::Size(kImage.x, kImage.y), cv::INTER_LINEAR,
                   cv::BORDER_CONSTANT);
    cv::Mat rgb;
    cv::cvtColor(warped, rgb, cv::COLOR_RGBA2RGB);
    // 255 * 257 = 65535, so full 8-bit white becomes full 16-bit white and both inputs of the mix
    // share one range.
    rgb.convertTo(rgb, CV_16UC3, 257.0);
    cv::Mat out;
    // The weights are fixed, as alpha was dropped in the conversion above. The result is
    // discarded; only the time of the pass counts.
    cv::addWeighted(peers.image, 0.5, rgb, 0.5, 0.0, out);
}

// The texture warped bilinearly by `m` and composited over the image, written to memory.
void vipsPass(const cv::Mat& m, const Peers& peers) {
    VipsImage* warped = nullptr;
    VipsImage* out = nullptr;
    VipsInterpolate* bilinear = vips_interpolate_new("bilinear");
    // f is the row for x (a, b, x offset) and g the row for y (-b, a, y offset).
    const double* f = m.ptr<double>(0);
    const double* g = m.ptr<double>(1);
    // Asks for output the size of the image; by default vips_affine would return the bounding box
    // of the turned texture.
    int areaValues[4] = {0, 0, kImage.x, kImage.y};
    VipsArea* area = reinterpret_cast<VipsArea*>(vips_array_int_new(areaValues, 4));
    // libvips works on demand: these two calls set up the pipeline and compute hardly any pixels.
    // A failure ends the whole program, so nothing is released on that path.
    if (vips_affine(peers.vipsTexture, &warped, f[0], f[1], g[0], g[1], "oarea", area, "odx", f[2],
                    "ody", g[2], "interpolate", bilinear, nullptr) ||
        vips_composite2(peers.vipsImage, warped, &out, VIPS_BLEND_MODE_OVER, nullptr)) {
        vips_error_exit(nullptr);
    }
    // Writing to a memory image is what makes libvips compute the pixels. Without it the timing
    // would cover little more than the set-up.
    VipsImage* memory = vips_image_new_memory();
    if (vips_image_write(out, memory)) {
        vips_error_exit(nullptr);
    }
    // An operation holds references of its own to its inputs, so the pipeline is released from its
    // end backwards.
    g_object_unref(memory);
    g_object_unref(out);
    g_object_unref(warped);
    vips_area_unref(area);
    g_object_unref(bilinear);
}

// The blended border: two covering samplers cross-faded about the middle, against two warps
// at the covering scale.
void benchBlendBorder(const ImagePyramid::Ptr& imagePyramid,
                      const ImagePyramid::Ptr& texturePyramid, const Peers& peers) {
    const SharedFilter border =
        Filter::makeSharedFilter(new lumo::filtering::TextureSamplerBlendBorder(false));
    {
        const auto locked = border->writeLock();
        locked->setParameter(Filter::String("angle"), kAngle);
        locked->setParameter(Filter::String("originalWidth"), float(kImage.x));
        locked->setParameter(Filter::String("originalHeight"), float(kImage.y));
    }
    const double ours = orvane::bench::medianSeconds(
        [&] {
            // The lock is a temporary that lasts for this statement only, so it is not held while
            // the result is computed on the next line.
            const auto result =
                border->writeLock()->createResultImagePyramid({imagePyramid, texturePyramid});
            lumo::filtering::computeImage(result->level(0));
        },
        {3, 30.0, true});
    // The larger ratio decides: 6000 / 4000 = 1.5 against 4000 / 3000 = 1.33. At 1.5 the texture
    // measures 6000 x 4500 before the turn, at least the image's size both ways.
    const double cover = std::max(double(kImage.x) / kTexture.x, double(kImage.y) / kTexture.y);
    const cv::Mat m = forwardMatrix(cover);
    const double opencv = orvane::bench::medianSeconds(
        [&] {
            // Run twice because the blended border fades between two samplers; the cross-fade
            // itself is not part of the peer's work.
            opencvPass(m, peers);
            opencvPass(m, peers);
        },
        {3, 30.0, true});
    const double vips = orvane::bench::medianSeconds(
        [&] {
            vipsPass(m, peers);
            vipsPass(m, peers);
        },
        {3, 30.0, true});
    orvane::bench::printVersus("blended border", ours, "2x cv::warpAffine+addWeighted", opencv);
    orvane::bench::printVersus("blended border", ours, "2x vips_affine+composite2", vips);
}

}  // namespace

int main(int argc, char** argv) {
    // Has to run before other libvips calls.
    if (VIPS_INIT(argv[0])) {
        vips_error_exit(nullptr);
    }
    (void)argc;
    // Comes before the timings, so the output first shows how closely sampler and peer agree.
    crossCheck();
    const Image::Ptr image = makeImage<PfRGB16>(kImage, imageSample);
    std::vector<Image::Ptr> levels;
    // Halves with rounding up while the width is at least 500: 4000 x 3000, 2000 x 1500, 1000 x
    // 750 and 500 x 375, four levels. Each is filled by the formula at its own size rather than
    // averaged from the one above.
    for (Vec2i size = kTexture; size.x >= 500; size = Vec2i((size.x + 1) / 2, (size.y + 1) / 2)) {
        levels.push_back(makeImage<PfRGBA8>(size, textureSample));
    }
    const auto imagePyramid = ImagePyramid::createSingle(image);
    const auto texturePyramid = ImagePyramid::create(levels);

    Peers peers;
    // A reference, so that the pixels belong to `peers` and live as long as the libvips views made
    // of them below.
    cv::Mat& cvImage = peers.image;
    cvImage.create(kImage.y, kImage.x, CV_16UC3);
    for (int y = 0; y < kImage.y; ++y) {
        auto* row = cvImage.ptr<uint16_t>(y);
        for (int x = 0; x < kImage.x; ++x) {
            for (int k = 0; k < 3; ++k) {
                // The same function that filled the tiled image, so ours and the peers work on
                // equal pixels.
                row[3 * x + k] = imageSample(x, y, k);
            }
        }
    }
    cv::Mat& cvTexture = peers.texture;
    cvTexture.create(kTexture.y, kTexture.x, CV_8UC4);
    for (int y = 0; y < kTexture.y; ++y) {
        auto* row = cvTexture.ptr<uint8_t>(y);
        for (int x = 0; x < kTexture.x; ++x) {
            for (int k = 0; k < 4; ++k) {
                row[4 * x + k] = textureSample(x, y, k);
            }
        }
    }
    // total() counts pixels, and three 16-bit channels take 6 bytes each. libvips does not copy
    // this memory, so the matrix must be neither freed nor reallocated while the view exists.
    VipsImage* vImage = vips_image_new_from_memory(cvImage.data, cvImage.total() * 6, kImage.x,
                                                   kImage.y, 3, VIPS_FORMAT_USHORT);
    VipsImage* vTexture = vips_image_new_from_memory(cvTexture.data, cvTexture.total() * 4,
                                                     kTexture.x, kTexture.y, 4, VIPS_FORMAT_UCHAR);
    // Compositing goes by the interpretation: it tells colour bands from alpha and sets full
    // scale, 65535 for RGB16 and 255 for sRGB.
    vImage->Type = VIPS_INTERPRETATION_RGB16;
    vTexture->Type = VIPS_INTERPRETATION_sRGB;
    peers.vipsImage = vImage;
    peers.vipsTexture = vTexture;

    std::printf("texture sampler, %d x %d RGBA8 texture over %d x %d RGB16, %d degrees\n",
                kTexture.x, kTexture.y, kImage.x, kImage.y, int(kAngle));
    for (const float scale : {1.7f, 0.4f}) {
        // A new filter for each scale, so no state passes from one scale to the next.
        const SharedFilter filter =
            Filter::makeSharedFilter(new lumo::filtering::TextureSamplerMultiscaleCPU(false));
        {
            const auto locked = filter->writeLock();
            locked->setParameter(Filter::String("scaleMode"), 2.0f);
            locked->setParameter(Filter::String("scaleFactor"), scale);
            locked->setParameter(Filter::String("angle"), kAngle);
            locked->setParameter(Filter::String("borderMode"), 0.0f);
        }
        // Each run asks for a new result pyramid, so setting it up is timed along with the pixels.
        const auto ours = [&] {
            const auto result =
                filter->writeLock()->createResultImagePyramid({imagePyramid, texturePyramid});
            lumo::filtering::computeImage(result->level(0));
        };
        const double simd = orvane::bench::medianSeconds(ours, {3, 30.0, true});
        // The level belongs to a shared instance, not to this filter. It must be put back after
        // the plain run, or the next scale's SIMD line and the blended border would be measured at
        // level 0.
        lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(0);
        const double plain = orvane::bench::medianSeconds(ours, {3, 30.0, false});
        lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(-1);

        const cv::Mat m = forwardMatrix(scale);
        const double opencv =
            orvane::bench::medianSeconds([&] { opencvPass(m, peers); }, {3, 30.0, true});
        const double vips =
            orvane::bench::medianSeconds([&] { vipsPass(m, peers); }, {3, 30.0, true});
        // Room for labels such as "scale 1.7 plain"; the buffer is refilled only after the lines
        // using the first label are printed.
        char what[32];
        std::snprintf(what, sizeof what, "scale %.1f simd", double(scale));
        orvane::bench::printVersus(what, simd, "cv::warpAffine+addWeighted", opencv);
        orvane::bench::printVersus(what, simd, "vips_affine+composite2", vips);
        std::snprintf(what, sizeof what, "scale %.1f plain", double(scale));
        orvane::bench::printVersus(what, plain, "cv::warpAffine+addWeighted", opencv);
    }
    benchBlendBorder(imagePyramid, texturePyramid, peers);
    // The views go before libvips shuts down and before `peers` frees the pixels they point to at
    // the end of main.
    g_object_unref(vTexture);
    g_object_unref(vImage);
    vips_shutdown();
    return 0;
}
