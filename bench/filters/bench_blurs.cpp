// The blur filters against peers on one deterministic 6000 x 4000 16-bit RGB image, each side
// on all cores:
// - the directional blur along a constant horizontal field at "radius" 10, 100 and 400 against
//   cv::filter2D and vips_conv with a line of ones as long as the blur (2 L + 1 pixels);
// - the structure blur on its plain path, its SIMD path and, with an EGL display, on the GPU
//   (Mesa's llvmpipe), against cv::bilateralFilter (diameter 9, float samples) as a peer of
//   like cost;
// - the column chain of the tone filters (identity scale, centred and left column blurs, two
//   divides, lemming) on the 64-bin tile histograms of the image against the chain's three
//   blurs done by cv::GaussianBlur.
// Prints the median of several runs and the peer's time over ours.
#include <vips/vips.h>

#include <cmath>
#include <cstdio>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ComputeImage.h"
#include "filters/ColumnBlurFilters.h"
#include "filters/ColumnIdentityScaleFilter.h"
#include "filters/ColumnLemmingFilter.h"
#include "filters/DirectionalBlur.h"
#include "filters/DivideFilters.h"
#include "filters/SSBFilterOptimized.h"
#include "filters/SSBFilterOptimizedGPU.h"
#include "filters/ScalingOps.h"
#include "gpu/TextureImageStorage.h"
#include "imaging/ImageData.h"

namespace {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::ImagePyramidPtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using namespace lumo::imaging;
using orvane::bench::printVersus;
using String = lumo::filtering::FilterData::String;

// Times each filter and its peers on the same pixels, held once as a tiled image for the filters
// and once as an OpenCV matrix for the peers. main builds both forms and hands them to three
// benchmarks, which prepare pyramids, histograms and peer formats before the clock starts. Each
// timed run builds its filters anew, so set-up counts towards our time. One time of ours may be
// printed against several peers, and one peer time against several of our variants.
const Vec2i kImage(6000, 4000);
const int kTile = 256;

double seconds(const std::function<void()>& work, int runs) {
    return orvane::bench::medianSeconds(work, {runs, 30.0, false});
}

ImagePtr testImage() {
    return orvane::bench::tiledImage<PfRGB16>(kImage, kTile, [](int x, int y, uint16_t* p) {
        for (int c = 0; c < 3; ++c) {
            p[c] = orvane::bench::sampleAt(x, y, c);
        }
    });
}

// The test image as OpenCV's 16-bit three-channel matrix.
cv::Mat testMatrix() {
    // Takes its samples from the same sampleAt(x, y, c) as testImage, so both sides blur identical
    // data; a change to one generator has to be made in the other.
    cv::Mat m(kImage.y, kImage.x, CV_16UC3);
    for (int y = 0; y < kImage.y; ++y) {
        auto* row = m.ptr<uint16_t>(y);
        for (int x = 0; x < kImage.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                row[3 * x + c] = orvane::bench::sampleAt(x, y, c);
            }
        }
    }
    return m;
}

ImagePyramidPtr computedPyramid(const ImagePtr& image) {
    // Called before the timed sections, so computing the pyramid does not count towards the blur.
    return lumo::filtering::computeImagePyramid(
        lumo::filtering::createImagePyramid(image, lumo::filtering::Progress(), 1.0f, 1.0f));
}

void benchDirectionalBlur(const ImagePtr& input, const cv::Mat& matrix) {
    const ImagePyramidPtr image = computedPyramid(input);
    const ImagePyramidPtr field =
        computedPyramid(orvane::bench::tiledImage<PfRGB32F>(kImage, kTile, [](int, int, float* p) {
            // Every pixel gets the same vector. That is what lets the peers stand in with one
            // fixed kernel, since a field that varied would need a different line at each pixel.
            p[0] = 1.0f;
            p[1] = 0.49803922f;
            p[2] = 0.5f;
        }));
    // The filter takes its inputs by position: entries 0 to 4 are the image and entries 5 to 9 the
    // field.
    std::vector<ImagePyramidPtr> sources(5, image);
    sources.insert(sources.end(), 5, field);
    // libvips wraps this memory without copying it, so the matrix must outlive vipsIn. The size is
    // 24,000,000 pixels x 6 bytes = 144,000,000 bytes, with rows packed without gaps.
    VipsImage* vipsIn = vips_image_new_from_memory(matrix.data, matrix.total() * matrix.elemSize(),
                                                   kImage.x, kImage.y, 3, VIPS_FORMAT_USHORT);
    for (float radius : {10.0f, 100.0f, 400.0f}) {
        // Rounded up to whole pixels so that the peers' line covers the full blur. A length of 10
        // gives 2 x 10 + 1 = 21 taps, an odd count with a centre pixel.
        const int length =
            int(std::ceil(directionalBlurLength(radius, float(kImage.x), float(kImage.y))));
        const int taps = 2 * length + 1;
        // Applies to the peers only: three runs at radius 10, one at 100 and 400. Our side runs
        // three times at each radius.
        const int runs = radius > 50.0f ? 1 : 3;
        const double ours = seconds(
            [&] {
                const SharedFilter filter = Filter::makeSharedFilter(new DirectionalBlurCPU(false));
                // The write lock is a temporary that ends with this statement, before the read
                // lock is taken below.
                filter->writeLock()->setParameter(String("radius"), radius);
                const ImagePyramidPtr result =
                    filter->readLock()->createResultImagePyramid(sources);
                // Only level 0, the full-size image, is computed, because the peers produce no
                // smaller levels.
                lumo::filtering::computeImage(result->level(0));
            },
            3);
        // Dividing by the number of taps makes the weights sum to 1, so brightness is kept. With
        // 21 taps each weight is 1/21.
        const cv::Mat line = cv::Mat::ones(1, taps, CV_32F) / double(taps);
        cv::Mat filtered;
        const double cvTime = seconds(
            [&] {
                // Depth -1 keeps the output at 16 bits like the input, and the anchor (-1, -1)
                // centres the line on the pixel.
                cv::filter2D(matrix, filtered, -1, line, cv::Point(-1, -1), 0,
                             cv::BORDER_REPLICATE);
            },
            runs);
        VipsImage* mask = vips_image_new_matrix(taps, 1);
        for (int i = 0; i < taps; ++i) {
            *VIPS_MATRIX(mask, i, 0) = 1.0;
        }
        // libvips divides the sum by "scale", so a mask of ones gives the same mean as the
        // normalised OpenCV line.
        vips_image_set_double(mask, "scale", double(taps));
        const double vipsTime = seconds(
            [&] {
                VipsImage* out = nullptr;
                vips_conv(vipsIn, &out, mask, nullptr);
                // vips_conv only sets up the operation; the pixels are computed when they are
                // written to memory. Without this call the run would time almost nothing. The
                // buffer belongs to the caller and is released with g_free.
                void* pixels = vips_image_write_to_memory(out, nullptr);
                g_free(pixels);
                g_object_unref(out);
            },
            runs);
        g_object_unref(mask);
        const std::string what = "dir. blur r " + std::to_string(int(radius));
        const std::string line2d = "cv::filter2D 1x" + std::to_string(taps);
        const std::string conv = "vips_conv 1x" + std::to_string(taps);
        printVersus(what.c_str(), ours, line2d.c_str(), cvTime);
        printVersus(what.c_str(), ours, conv.c_str(), vipsTime);
    }
    g_object_unref(vipsIn);
}

void benchStructureBlur(const ImagePtr& input, const cv::Mat& matrix) {
    cv::Mat floats;
    // cv::bilateralFilter takes 8-bit or float samples, not 16-bit ones. Scaling by 1/65535 maps
    // 65535 to 1.0, so the colour sigma of 0.1 below means a tenth of the full range. The
    // conversion is not timed.
    matrix.convertTo(floats, CV_32FC3, 1.0 / 65535);
    cv::Mat smoothed;
    const double peer = seconds([&] { cv::bilateralFilter(floats, smoothed, 9, 0.1, 3.0); }, 3);
    const char* peerName = "cv::bilateralFilter d 9";
    // The first pair spells out its type because the element type of the list is deduced from it;
    // the second could not be deduced alone.
    for (const auto& [what, forceNoSimd] :
         {std::pair<const char*, float>{"SSB plain", 1.0f}, {"SSB SIMD", 0.0f}}) {
        const double ours = seconds(
            [&] {
                const SharedFilter filter =
                    Filter::makeSharedFilter(new lumo::filtering::SSBOptimizedFilterCPU(false));
                filter->writeLock()->setParameter(String("forceNoSimd"), forceNoSimd);
                lumo::filtering::computeImage(filter->readLock()->createResultImage({input}));
            },
            3);
        printVersus(what, ours, peerName, peer);
    }
    // Without a renderer the two CPU rows are already printed and only the llvmpipe row is
    // dropped. Past this check, releaseRenderer has to run at the end.
    const auto context = orvane::bench::startRenderer("SSB llvmpipe", ORVANE_SHADER_DIR);
    if (!context) {
        return;
    }
    const double gpu = seconds(
        [&] {
            const SharedFilter filter = Filter::makeSharedFilter(
                new lumo::filtering::SSBOptimizedFilterGPU(false, PfRGBA16F));
            const ImagePtr result = filter->readLock()->createResultImage({input});
            orvane::bench::withGLThread([&] { lumo::filtering::computeImage(result); });
            // Inside the timed work, so the collector's cost is part of the GPU time.
            lumo::gpu::TextureStorageCollector::collect();
        },
        1);
    printVersus("SSB llvmpipe", gpu, peerName, peer);
    lumo::gpu::releaseRenderer();
}

// The column chain: the mean bin of every histogram (identity scale, centred blurs, divide)
// and the slope-limited left share (left blur, divide, lemming).
void runColumnChain(const ImagePtr& histograms) {
    using namespace lumo::filtering;
    const auto image = [](Filter* filter, const std::vector<ImagePtr>& inputs) {
        return Filter::makeSharedFilter(filter)->readLock()->createResultImage(inputs);
    };
    // The divisor of both divides below. It is the one result read twice, and its filter is the
    // only one here constructed with true.
    const ImagePtr centred =
        image(new ColumnBlurFilterCPU(true, ColumnBlurFilterCPU::Gaussian), {histograms});
    const ImagePtr scaled = image(new ColumnIdentityScaleFilterCPU(false), {histograms});
    const ImagePtr scaledBlur =
        image(new ColumnBlurFilterCPU(false, ColumnBlurFilterCPU::Gaussian), {scaled});
    const ImagePtr mean = image(new DivideFilterCPU(false), {scaledBlur, centred});
    const ImagePtr left =
        image(new ColumnLeftBlurFilterCPU(false, ColumnBlurFilterCPU::Gaussian), {histograms});
    const ImagePtr share = image(new DivideFilterCPU(false), {left, centred});
    const ImagePtr limited = image(new ColumnLemmingFilter(false), {share});
    // Only the two ends of the chain are asked for; they draw on the blurs, the scale and the
    // divides through their inputs.
    computeImage(mean);
    computeImage(limited);
}

void benchColumnChain(const ImagePtr& input) {
    const SharedFilter histogramFilter = orvane::bench::histogramFilter(64);
    // Computed ahead of the timing, so the chain starts from finished histograms and the peer from
    // a copy of the same values.
    const ImagePtr histograms =
        lumo::filtering::computeImage(histogramFilter->readLock()->createResultImage({input}));
    const Vec2i size = histograms->size();
    cv::Mat matrix(size.y, size.x, CV_32FC4);
    const auto tiles = histograms->tileLayout();
    for (int r = 0; r < tiles.tileCount.y; ++r) {
        for (int c = 0; c < tiles.tileCount.x; ++c) {
            // Tiles at the right and bottom edges may reach past the image. Clipping the rectangle
            // keeps the copy inside the matrix.
            const lumo::math::Recti rect = tiles.tileRect(c, r) & lumo::math::Recti(size);
            const auto data = histograms->getTile(c, r, false)
                                  ->getStorage<RawImageStorage>()
                                  ->getData<PfRGBA32F>();
            for (int y = 0; y < rect.height(); ++y) {
                // Each pixel holds four floats, so a tile starting at x = 256 is written from
                // float 1024 of the row.
                float* row = matrix.ptr<float>(rect.mins.y + y) + 4 * rect.mins.x;
                std::copy(data->line(y), data->line(y) + 4 * rect.width(), row);
            }
        }
    }
    const double ours = seconds([&] { runColumnChain(histograms); }, 9);
    cv::Mat blurred;
    const double peer = seconds(
        [&] {
            for (int i = 0; i < 3; ++i) {
                // A height of 1 restricts the blur to x, and 81 taps reach 40 pixels, or two
                // sigmas, to each side. Each pass reads the untouched matrix, so the three are
                // equal in cost rather than chained.
                cv::GaussianBlur(matrix, blurred, cv::Size(81, 1), 20.0, 0.0, cv::BORDER_REPLICATE);
            }
        },
        9);
    const std::string peerName =
        "3x cv::GaussianBlur " + std::to_string(size.x) + "x" + std::to_string(size.y);
    printVersus("column chain", ours, peerName.c_str(), peer);
}

}  // namespace

int main() {
    vips_init("bench_blurs");
    // Set up before the first image is computed, so that creating the pool does not fall into a
    // timed run.
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    std::printf("threads: %u (ours and the peers alike)\n", std::thread::hardware_concurrency());
    const ImagePtr input = testImage();
    const cv::Mat matrix = testMatrix();
    benchColumnChain(input);
    benchStructureBlur(input, matrix);
    benchDirectionalBlur(input, matrix);
    // Comes last, after the benchmarks have released their libvips images.
    vips_shutdown();
    return 0;
}
