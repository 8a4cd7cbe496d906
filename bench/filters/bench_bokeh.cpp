// The bokeh blur against peers on one deterministic 6000 x 4000 16-bit RGB image, each side on
// all cores: "radius" 0.05 and 0.1 (largest radius 90 and 721 pixels) with the disc and the
// heart, the whole image blurred (weight 1), against cv::filter2D with the same dezoraza mask at
// full resolution as its kernel, and vips_conv with that kernel. vips_conv computes every tap
// directly, so it runs on a 240 x 160 crop and its time is scaled to the whole image (at
// "radius" 0.05 only: at 0.1 even the crop takes minutes).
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
#include "filters/BokehBlur.h"
#include "filters/Dezoraza.h"
#include "filters/ScalingOps.h"
#include "imaging/RawImageStorage.h"

namespace {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::ImagePyramidPtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using namespace lumo::imaging;
using orvane::bench::printVersus;
using String = lumo::filtering::FilterData::String;

// Compares a blur whose kernel is a shape with general convolutions by that same shape. For each
// radius and shape, benchBokeh times the filter, derives the matching pixel radius, renders the
// shape as a kernel and gives it to the peers. Both peers work from that one kernel, so their
// results depend on the radius formula here agreeing with the filter's own. The image pyramid and
// the matrix are built once in main and reused by all four combinations.
const Vec2i kImage(6000, 4000);
// 38,400 pixels, exactly 1/625 of the 24,000,000 in the whole image.
const Vec2i kCrop(240, 160);
const int kTile = 256;

double seconds(const std::function<void()>& work, int runs) {
    return orvane::bench::medianSeconds(work, {runs, 60.0, false});
}

cv::Mat testMatrix() {
    cv::Mat m(kImage.y, kImage.x, CV_16UC3);
    for (int y = 0; y < kImage.y; ++y) {
        auto* row = m.ptr<uint16_t>(y);
        for (int x = 0; x < kImage.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Same generator and channel order as the tiled input in main, so both sides see
                // equal samples.
                row[3 * x + c] = orvane::bench::sampleAt(x, y, c);
            }
        }
    }
    return m;
}

// The dezoraza of `radius` pixels as a normalised float kernel.
cv::Mat dezorazaKernel(int type, int radius) {
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    const auto tile = lumo::filtering::renderDezoraza(type, radius, 0, 1, red, 0.0f, 0.0f);
    // The rendered tile is read as one byte per pixel.
    const auto bytes = tile->getStorage<RawImageStorage>()->getData<PfL8>();
    cv::Mat kernel(tile->height(), tile->width(), CV_32F);
    for (int y = 0; y < tile->height(); ++y) {
        for (int x = 0; x < tile->width(); ++x) {
            // Turns the rendered shape into a hard mask: a byte of 127 counts as inside, 126 as
            // outside. Partly covered edge pixels therefore get full weight or none.
            kernel.at<float>(y, x) = bytes->line(y)[x] > 126 ? 1.0f : 0.0f;
        }
    }
    // Makes the weights sum to 1 so that brightness is kept. This relies on the mask having at
    // least one pixel set.
    return kernel / cv::sum(kernel)[0];
}

double vipsCropSeconds(const cv::Mat& matrix, const cv::Mat& kernel) {
    // The clone packs the rows. A plain view would keep the 6000-pixel row stride of the matrix,
    // while libvips expects 240 x 160 x 6 = 230,400 contiguous bytes. libvips does not copy them,
    // so crop must outlive the image made from it.
    const cv::Mat crop = matrix(cv::Rect(0, 0, kCrop.x, kCrop.y)).clone();
    VipsImage* in = vips_image_new_from_memory(crop.data, crop.total() * crop.elemSize(), kCrop.x,
                                               kCrop.y, 3, VIPS_FORMAT_USHORT);
    VipsImage* mask = vips_image_new_matrix(kernel.cols, kernel.rows);
    double total = 0.0;
    for (int y = 0; y < kernel.rows; ++y) {
        for (int x = 0; x < kernel.cols; ++x) {
            // The kernel holds 1/n or 0 for n set pixels. Going back to 1 and 0 makes total equal
            // n, which as "scale" restores the same mean.
            const double on = kernel.at<float>(y, x) > 0.0f ? 1.0 : 0.0;
            *VIPS_MATRIX(mask, x, y) = on;
            total += on;
        }
    }
    vips_image_set_double(mask, "scale", total);
    const double t = seconds(
        [&] {
            VipsImage* out = nullptr;
            vips_conv(in, &out, mask, nullptr);
            // The convolution is evaluated here, not in vips_conv, so the write belongs in the
            // timed work.
            void* pixels = vips_image_write_to_memory(out, nullptr);
            g_free(pixels);
            g_object_unref(out);
        },
        1);
    g_object_unref(mask);
    g_object_unref(in);
    // Scales by pixel count, a factor of 625: 0.2 s on the crop is reported as 125 s.
    return t * (double(kImage.x) * kImage.y) / (double(kCrop.x) * kCrop.y);
}

void benchBokeh(const ImagePyramidPtr& image, const cv::Mat& matrix) {
    for (float radius : {0.05f, 0.1f}) {
        for (int type : {0, 10}) {
            const SharedFilter front =
                Filter::makeSharedFilter(new lumo::filtering::BokehBlurByParameters(false));
            {
                // The block ends the write lock before the timed runs take read locks on the same
                // filter.
                auto f = front->writeLock();
                f->setParameter(String("radius_mode"), 2.0f);
                f->setParameter(String("radius"), radius);
                f->setParameter(String("originalWidth"), float(kImage.x));
                f->setParameter(String("originalHeight"), float(kImage.y));
                f->setParameter(String("dezorazaType"), float(type));
            }
            // The filter is built once outside the clock; each run creates a new result and
            // computes its full-size level.
            const double ours = seconds(
                [&] {
                    const ImagePyramidPtr result =
                        front->readLock()->createResultImagePyramid({image});
                    lumo::filtering::computeImage(result->level(0));
                },
                3);
            const double share = radius / 0.1;
            // The radius grows with the cube of the setting. The diagonal is about 7211 pixels, so
            // 0.1 gives 7211 x 1 x 0.1 = 721 and 0.05 gives 7211 x 0.125 x 0.1 = 90 after
            // truncation. Neither reaches the cap of 1280.
            const double e = std::min(1280.0, std::hypot(double(kImage.x), double(kImage.y)) *
                                                  share * share * share * 0.1);
            const cv::Mat kernel = dezorazaKernel(type, int(e));
            cv::Mat filtered;
            const double cvTime = seconds(
                [&] {
                    cv::filter2D(matrix, filtered, -1, kernel, cv::Point(-1, -1), 0,
                                 cv::BORDER_REPLICATE);
                },
                radius > 0.07f ? 1 : 3);
            // std::to_string gives six decimals, so four characters leave "0.05" and "0.10".
            const std::string what = std::string(type == 0 ? "bokeh disc" : "bokeh heart") + " r " +
                                     std::to_string(radius).substr(0, 4);
            const std::string size =
                std::to_string(kernel.cols) + "x" + std::to_string(kernel.rows);
            // The joined string is a temporary that lives until the call returns, so its c_str()
            // stays valid throughout.
            printVersus(what.c_str(), ours, ("cv::filter2D " + size).c_str(), cvTime);
            if (radius < 0.07f) {
                printVersus(what.c_str(), ours, ("vips_conv " + size + " (crop)").c_str(),
                            vipsCropSeconds(matrix, kernel));
            }
        }
    }
}

}  // namespace

int main() {
    vips_init("bench_bokeh");
    lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    std::printf("threads: %u (ours and the peers alike)\n", std::thread::hardware_concurrency());
    const ImagePtr input =
        orvane::bench::tiledImage<PfRGB16>(kImage, kTile, [](int x, int y, uint16_t* p) {
            for (int c = 0; c < 3; ++c) {
                p[c] = orvane::bench::sampleAt(x, y, c);
            }
        });
    // Computed before any timing, so the blur is charged only for its own work.
    const ImagePyramidPtr image = lumo::filtering::computeImagePyramid(
        lumo::filtering::createImagePyramid(input, lumo::filtering::Progress(), 1.0f, 1.0f));
    // The temporary matrix lives until benchBokeh returns, which covers every use of it.
    benchBokeh(image, testMatrix());
    vips_shutdown();
    return 0;
}
