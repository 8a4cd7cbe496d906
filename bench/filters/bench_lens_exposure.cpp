// The double exposure, the gradient diffusion and the multi-lens blend against peers on one
// deterministic 6000 x 4000 16-bit RGB image, every side on all cores:
// - the double-exposure blend of two images against cv::pow (squares) plus cv::addWeighted
//   and a square root, in float;
// - the gradient diffusion on the CPU (defaults, mode 3, one channel) against a memcpy of its
//   two inputs;
// - the multi-lens blend (four lens images, vignette and border) against four cv::warpAffine
//   of the image.
// Prints the median of several runs and the peer's time over ours.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "filtering/ComputeImage.h"
#include "filters/BlendLenses.h"
#include "filters/DoubleExposureBlend.h"
#include "filters/GradfixFilter.h"
#include "imaging/Image.h"

namespace {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::math::Vec2i;
using namespace lumo::imaging;
using String = lumo::filtering::FilterData::String;

const Vec2i kImage(6000, 4000);
const int kTile = 256;

double seconds(const std::function<void()>& work, int runs = 5) {
    return orvane::bench::medianSeconds(work, {runs, 30.0, true});
}

// a and b hold the same pictures as first and second, as plain interleaved words for the OpenCV
// side.
void benchDoubleExposure(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b,
                         const ImagePtr& first, const ImagePtr& second) {
    const double ours = seconds([&] {
        const SharedFilter filter = lumo::filtering::DoubleExposureCPU::create(false);
        lumo::filtering::computeImage(filter->readLock()->createResultImage({first, second}));
    });
    // The matrices point into the vectors without copying. OpenCV's constructor wants a non-const
    // pointer, hence the cast; the timed work only reads from them.
    const cv::Mat m0(kImage.y, kImage.x, CV_16UC3, const_cast<uint16_t*>(a.data()));
    const cv::Mat m1(kImage.y, kImage.x, CV_16UC3, const_cast<uint16_t*>(b.data()));
    // Kept outside the lambda so that OpenCV allocates these buffers in the first run and reuses
    // them afterwards.
    cv::Mat f0, f1, s0, s1, sum, result;
    const double theirs = seconds([&] {
        // Scaled to 0..1, each pair of samples becomes the root of the mean of their squares, then
        // goes back to 16 bits. For 0.6 and 0.8 that is sqrt(0.18 + 0.32) = 0.707, stored as
        // 46340.
        m0.convertTo(f0, CV_32FC3, 1.0 / 65535);
        m1.convertTo(f1, CV_32FC3, 1.0 / 65535);
        cv::pow(f0, 2.0, s0);
        cv::pow(f1, 2.0, s1);
        cv::addWeighted(s0, 0.5, s1, 0.5, 0.0, sum);
        cv::sqrt(sum, sum);
        sum.convertTo(result, CV_16UC3, 65535);
    });
    orvane::bench::printVersus("double exposure", ours, "cv::pow + cv::addWeighted", theirs);
}

void benchGradfix(const std::vector<uint16_t>& a, const ImagePtr& input,
                  const ImagePtr& processed) {
    const double ours = seconds(
        [&] {
            const SharedFilter filter = lumo::filtering::GradfixFilterCPU::create(3, 1, false);
            // The temporary write lock ends with this statement, before the read lock below is
            // taken.
            filter->writeLock()->setParameter(String("originalWidth"), float(kImage.x));
            lumo::filtering::computeImage(
                filter->readLock()->createResultImage({input, processed}));
        },
        3);
    // One channel is a third of the RGB words: 72,000,000 words in the first buffer and 24,000,000
    // in the second. The vectors are zero-filled here, so the timed copies write to memory that
    // has been touched already.
    std::vector<uint16_t> copy(a.size()), copy2(a.size() / 3);
    const double theirs = seconds([&] {
        std::memcpy(copy.data(), a.data(), a.size() * sizeof(uint16_t));
        // Only the amount of data matters, so the second copy takes the first third of the same
        // words rather than picking out a channel.
        std::memcpy(copy2.data(), a.data(), copy2.size() * sizeof(uint16_t));
    });
    orvane::bench::printVersus("gradfix CPU", ours, "memcpy of both inputs", theirs);
}

void benchMultilens(const std::vector<uint16_t>& a, const ImagePtr& input) {
    const double ours = seconds([&] {
        const SharedFilter filter =
            Filter::makeSharedFilter(new lumo::filtering::BlendLenses(false));
        {
            // The enclosing braces end this lock before readLock() is called below; the settings
            // are all in place by then.
            const auto locked = filter->writeLock();
            locked->setParameter(String("type"), 4.0f);
            locked->setParameter(String("borderType"), 1.0f);
            locked->setParameter(String("originalWidth"), float(kImage.x));
            for (int i = 0; i < 4; ++i) {
                // Sets vignette0 to vignette3, one per lens. The joined string is a temporary that
                // lives until the end of the statement, so the c_str() pointer is valid while the
                // key is built.
                locked->setParameter(String(("vignette" + std::to_string(i)).c_str()), 60.0f);
            }
        }
        // The same image serves as all four lens inputs, which matches the peer warping one image
        // four times.
        lumo::filtering::computeImage(
            filter->readLock()->createResultImage({input, input, input, input}));
    });
    const cv::Mat image(kImage.y, kImage.x, CV_16UC3, const_cast<uint16_t*>(a.data()));
    cv::Mat lenses[4];
    const double theirs = seconds([&] {
        for (int i = 0; i < 4; ++i) {
            // Turns by 0, 10, 20 and 30 degrees about the centre at half scale. For i = 0 the 6000
            // x 4000 picture fills the middle 3000 x 2000 of an output that keeps the full size;
            // OpenCV fills the rest with its default black border.
            const cv::Mat m = cv::getRotationMatrix2D(cv::Point2f(kImage.x / 2.0f, kImage.y / 2.0f),
                                                      10.0 * i, 0.5);
            cv::warpAffine(image, lenses[i], m, image.size(), cv::INTER_LINEAR);
        }
    });
    orvane::bench::printVersus("multi-lens blend", ours, "4 x cv::warpAffine", theirs);
}

}  // namespace

int main() {
    std::printf("%d x %d RGB16, %u cores\n", kImage.x, kImage.y,
                std::thread::hardware_concurrency());
    // a and b must live through all three benches, because the matrices made there point into
    // them.
    const std::vector<uint16_t> a = orvane::bench::pictureRGB16(kImage, 0);
    const std::vector<uint16_t> b = orvane::bench::pictureRGB16(kImage, 777);
    const ImagePtr first = orvane::bench::tiledRGB16(kImage, kTile, a);
    const ImagePtr second = orvane::bench::tiledRGB16(kImage, kTile, b);
    benchDoubleExposure(a, b, first, second);
    benchGradfix(a, first, second);
    benchMultilens(a, first);
    return 0;
}
