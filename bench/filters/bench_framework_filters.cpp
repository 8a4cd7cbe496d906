// The framework filters against peers on the same pixels, each side on all cores:
// - tile histograms (TileHistogramGSFilter, "rgbMode" 2, 64 bins, tiles of 0.02 of the diagonal)
//   and the tile transfer at full resolution (transfer output, the structure step) on one
//   deterministic 6000 x 4000 16-bit RGB image, against OpenCV's CLAHE on the same 42 x 28 grid
//   (16-bit luminance) and vips_hist_local with a window of the tile size (8-bit luminance);
//   the transfer runs on the CPU and, with an EGL display, on the GPU (Mesa's llvmpipe);
// - the single-tile scaling of a 1024 x 1024 8-bit RGBA texture to 300 x 300 against
//   cv::resize with INTER_LINEAR;
// - twenty combined filters nested around one invert filter against the bare filter.
// Prints the median of several runs and the peer's time over ours.
#include <vips/vips.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filtering/ComputeImage.h"
#include "filters/CombinedFilter.h"
#include "filters/SingleTileScalingFilter.h"
#include "filters/TileHistogramFilter.h"
#include "filters/TileTransferFullResolutionFilter.h"
#include "gpu/Renderer.h"
#include "gpu/TextureImageStorage.h"
#include "gpu/gl2/RendererGL.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TilingImageSource.h"
#include "platform/gl/HeadlessContext.h"

namespace {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using namespace lumo::imaging;
using String = lumo::filtering::FilterData::String;

const Vec2i kImage(6000, 4000);
const int kTile = 256;
const int kBins = 64;

using orvane::bench::sampleAt;
using orvane::bench::tiledImage;
using orvane::bench::withGLThread;

double seconds(const std::function<void()>& work, int runs = 5) {
    return orvane::bench::medianSeconds(work, {runs, 20.0, true});
}

// One write lock covers the three settings and is released on return, before the caller takes its
// read lock. The histogram width has to equal the bin count given to histogramFilter, which is why
// both use kBins.
void configureTransfer(const SharedFilter& filter) {
    const auto locked = filter->writeLock();
    locked->setParameter(String("originalWidth"), float(kImage.x));
    locked->setParameter(String("originalHeight"), float(kImage.y));
    locked->setParameter(String("histogramWidth"), float(kBins));
}

void benchHistogramsAndTransfer() {
    const ImagePtr input = tiledImage<PfRGB16>(kImage, kTile, [](int x, int y, uint16_t* p) {
        for (int c = 0; c < 3; ++c) {
            p[c] = sampleAt(x, y, c);
        }
    });
    // The peers' inputs: luminance, as 16 bits for CLAHE and 8 bits for vips.
    cv::Mat luma16(kImage.y, kImage.x, CV_16UC1);
    cv::Mat luma8(kImage.y, kImage.x, CV_8UC1);
    for (int y = 0; y < kImage.y; ++y) {
        for (int x = 0; x < kImage.x; ++x) {
            // The weights add up to 1, so the luminance of 16-bit samples stays within 0 to 65535
            // and fits the cast. Dividing by 257 maps that range onto 8 bits: 65535 becomes 255.
            // Both casts drop the fraction.
            const double l =
                0.299 * sampleAt(x, y, 0) + 0.587 * sampleAt(x, y, 1) + 0.114 * sampleAt(x, y, 2);
            luma16.at<uint16_t>(y, x) = uint16_t(l);
            luma8.at<uint8_t>(y, x) = uint8_t(l / 257.0);
        }
    }
    const float diag = std::sqrt(float(kImage.x) * kImage.x + float(kImage.y) * kImage.y);
    // The diagonal is about 7211.1 pixels, so t = int(144.2) = 144. Rounding up then gives (6000 +
    // 143) / 144 = 42 columns and (4000 + 143) / 144 = 28 rows. The printed labels spell out 42x28
    // as fixed text and need changing along with the image size or the factor.
    const int t = int(0.02f * diag);
    const cv::Size grid((kImage.x + t - 1) / t, (kImage.y + t - 1) / t);
    cv::Ptr<cv::CLAHE> clahe = cv::createCLAHE(2.0, grid);
    cv::Mat claheOut;
    const double claheTime = seconds([&] { clahe->apply(luma16, claheOut); });
    // libvips does not copy this memory, so luma8 must outlive vipsIn. A matrix allocated in one
    // piece by OpenCV has no gaps between rows, which is what the plain width times height byte
    // count relies on.
    VipsImage* vipsIn = vips_image_new_from_memory(luma8.data, size_t(kImage.x) * kImage.y,
                                                   kImage.x, kImage.y, 1, VIPS_FORMAT_UCHAR);
    const double vipsTime = seconds(
        [&] {
            // vips_hist_local only sets up the operation; libvips computes pixels on demand.
            // Writing the result to memory forces the whole image to be computed inside the timed
            // work. The buffer belongs to the caller and is released with g_free, the image with
            // g_object_unref.
            VipsImage* out = nullptr;
            vips_hist_local(vipsIn, &out, t, t, nullptr);
            void* pixels = vips_image_write_to_memory(out, nullptr);
            g_free(pixels);
            g_object_unref(out);
        },
        3);

    ImagePtr histograms;
    const double histogramTime = seconds([&] {
        // A new filter and result image are made in each run, so their set-up is part of the time.
        // The result goes to the outer variable because the transfer below needs the histograms of
        // the last run.
        const SharedFilter filter = orvane::bench::histogramFilter(kBins);
        histograms = lumo::filtering::computeImage(filter->readLock()->createResultImage({input}));
    });
    orvane::bench::printVersus("histograms", histogramTime, "cv CLAHE 42x28 16-bit", claheTime);
    orvane::bench::printVersus("histograms", histogramTime, "vips_hist_local 8-bit", vipsTime);

    // Curves in the layout the transfer reads: the scaled histograms stand in for them.
    const ImagePtr curves = lumo::filtering::computeImage(histograms);
    // The curves are already computed at this point, so only the transfer itself is timed. The
    // temporary read lock lives until the end of the full statement and is therefore held
    // throughout computeImage.
    const double transferTime = seconds([&] {
        const SharedFilter filter = Filter::makeSharedFilter(
            new lumo::filtering::TileTransferFullResolutionFilterCPU(2, 1, false));
        configureTransfer(filter);
        lumo::filtering::computeImage(filter->readLock()->createResultImage({input, curves}));
    });
    orvane::bench::printVersus("transfer CPU", transferTime, "cv CLAHE 42x28 16-bit", claheTime);
    orvane::bench::printVersus("transfer CPU", transferTime, "vips_hist_local 8-bit", vipsTime);

    // Without a context only the GPU comparison is left out; the results above are already printed
    // by then.
    const auto context = orvane::bench::startRenderer("transfer GPU", ORVANE_SHADER_DIR);
    if (context) {
        const double gpuTime = seconds(
            [&] {
                const SharedFilter filter = Filter::makeSharedFilter(
                    new lumo::filtering::TileTransferFullResolutionFilterGPU(2, 1, false));
                configureTransfer(filter);
                // Unlike the CPU run, the result image is created first and the read lock is gone
                // before the computation starts. Only computeImage goes through withGLThread; the
                // filter is built and configured on the calling thread.
                const ImagePtr result = filter->readLock()->createResultImage({input, curves});
                withGLThread([&] { lumo::filtering::computeImage(result); });
                lumo::gpu::TextureStorageCollector::collect();
            },
            3);
        orvane::bench::printVersus("transfer llvmpipe", gpuTime, "transfer CPU", transferTime);
        orvane::bench::printVersus("transfer llvmpipe", gpuTime, "cv CLAHE 42x28 16-bit",
                                   claheTime);
        // Runs while context is still in scope, so the renderer is released before the context
        // object is destroyed.
        lumo::gpu::releaseRenderer();
    }
    // Drops the libvips view before luma8, whose pixels it points to, is freed at the end of the
    // function.
    g_object_unref(vipsIn);
}

void benchSingleTileScaling() {
    const Vec2i size(1024, 1024);
    // The tile size equals the image size, so the whole texture is a single tile. The copy into
    // the OpenCV matrix below depends on this, as it reads tile (0, 0) only.
    const ImagePtr texture = tiledImage<PfRGBA8>(size, 1024, [](int x, int y, uint8_t* p) {
        for (int c = 0; c < 4; ++c) {
            // Keeps the high byte of the 16-bit sample: 0xABCD becomes 0xAB.
            p[c] = uint8_t(sampleAt(x, y, c) >> 8);
        }
    });
    cv::Mat source(size.y, size.x, CV_8UC4);
    const auto data =
        texture->getTile(0, 0, false)->getStorage<RawImageStorage>()->getData<PfRGBA8>();
    // Copied row by row, 1024 * 4 = 4096 bytes each, so the tile and the matrix may have different
    // row strides.
    for (int y = 0; y < size.y; ++y) {
        std::memcpy(source.ptr(y), data->line(y), size_t(size.x) * 4);
    }
    const double ours = seconds(
        [&] {
            const SharedFilter filter = Filter::makeSharedFilter(
                new lumo::filtering::SingleTileScalingFilter(Vec2i(300, 300), false));
            lumo::filtering::computeImage(filter->readLock()->createResultImage({texture}));
        },
        9);
    // Declared outside the timed work, so cv::resize allocates its output once and reuses it,
    // while our side builds a new filter and result in every run.
    cv::Mat out;
    const double theirs =
        seconds([&] { cv::resize(source, out, cv::Size(300, 300), 0, 0, cv::INTER_LINEAR); }, 9);
    orvane::bench::printVersus("single tile", ours, "cv::resize INTER_LINEAR", theirs);
}

// An invert filter over RGBA8, the innermost filter of the nesting.
class Invert : public lumo::filtering::CPUFilter {
public:
    class Source : public lumo::filtering::CPUFilter::ImageSource {
    public:
        using lumo::filtering::CPUFilter::ImageSource::ImageSource;
        lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
            const lumo::filtering::FilterTaskInfo& info) override;
        // Each output pixel depends only on the input pixel at the same place, so the needed input
        // area is the requested one, with no margin.
        lumo::math::Recti inputRect(const lumo::filtering::FilterDataPtr&,
                                    const std::vector<Vec2i>&, uint32_t,
                                    const lumo::math::Recti& rect) override {
            return rect;
        }
    };
    class Task : public lumo::filtering::CPUFilter::Task {
    public:
        using lumo::filtering::CPUFilter::Task::Task;
        // Reads a single tile of the first input. That is enough because inputRect asks for no
        // margin and the result uses the input's tile size, so one output tile maps to one input
        // tile.
        void compute(const lumo::util::SharedPtr<ImageTile>& result,
                     const std::vector<TileArray>& grids, const lumo::filtering::FilterDataPtr&,
                     const lumo::filtering::PreprocessDataPtr&,
                     const std::vector<lumo::math::Recti>& rects,
                     const std::vector<Vec2i>&) override {
            const auto in = grids[0](0, 0)->getStorage<RawImageStorage>()->getData<PfRGBA8>();
            const auto out =
                result->getTargetStorage<RawImageStorage>()->lockedGetDataTarget<PfRGBA8>();
            for (int y = 0; y < rects[0].height(); ++y) {
                const uint8_t* p = in->line(rects[0].mins.y + y) + 4 * rects[0].mins.x;
                uint8_t* q = out->line(y);
                // Counts bytes, not pixels, so alpha is inverted like the colours: an opaque 255
                // becomes 0.
                for (int x = 0; x < 4 * rects[0].width(); ++x) {
                    q[x] = uint8_t(255 - p[x]);
                }
            }
        }
    };
    Invert() : CPUFilter(0, false) { addSource(String("image")); }
    // Needs at least one source, since the tile size is taken from the first. Keeping that size
    // lines the output tiles up with the input tiles.
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override {
        Source* source = new Source(holder(), resultSize(sources), sources,
                                    sources[0]->tileLayout().tileSize, PfRGBA8);
        return Image::create(source->selfRef());
    }
};

lumo::util::SharedPtr<lumo::filtering::FilterTask> Invert::Source::createTask(
    const lumo::filtering::FilterTaskInfo& info) {
    // The cast is unchecked: info has to be a GenericCPUFilter::TaskInfo whenever this source is
    // asked for a task.
    return lumo::util::SharedPtr<lumo::filtering::FilterTask>(
        new Task(this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info)));
}

// Passes its one input to the inner filter's first source and gives the inner filter's result as
// its own. It adds no pixel work, so the time over the bare filter is the cost of the nesting.
class Wrapper : public lumo::filtering::CombinedFilter {
public:
    explicit Wrapper(const SharedFilter& inner) : CombinedFilter(0, false) {
        addSource(String("inputImage1"));
        connectInput(inner, inner->readLock()->sourceName(0), 0);
        setResultFilter(inner);
    }
};

void benchNestedCombinedFilters() {
    const ImagePtr input = tiledImage<PfRGBA8>(kImage, kTile, [](int x, int y, uint8_t* p) {
        for (int c = 0; c < 4; ++c) {
            p[c] = uint8_t(sampleAt(x, y, c) >> 8);
        }
    });
    // Both filters are built once, outside the timing; a run covers creating the result image and
    // computing it.
    const SharedFilter bare = Filter::makeSharedFilter(new Invert());
    const double bareTime = seconds(
        [&] { lumo::filtering::computeImage(bare->readLock()->createResultImage({input})); });
    SharedFilter nested = Filter::makeSharedFilter(new Invert());
    // Each turn wraps the filter of the turn before, so after 20 turns there are 20 wrappers
    // around one Invert, and the pixels are inverted once, not 20 times.
    for (int i = 0; i < 20; ++i) {
        nested = Filter::makeSharedFilter(new Wrapper(nested));
    }
    const double nestedTime = seconds(
        [&] { lumo::filtering::computeImage(nested->readLock()->createResultImage({input})); });
    orvane::bench::printVersus("20 combined", nestedTime, "the bare filter", bareTime);
}

}  // namespace

int main() {
    // Has to come before the first libvips call. The matching vips_shutdown comes last, once the
    // histogram bench has released its images.
    vips_init("bench_framework_filters");
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    std::printf("threads: %u (ours and the peers alike)\n", std::thread::hardware_concurrency());
    benchSingleTileScaling();
    benchNestedCombinedFilters();
    benchHistogramsAndTransfer();
    vips_shutdown();
    return 0;
}
