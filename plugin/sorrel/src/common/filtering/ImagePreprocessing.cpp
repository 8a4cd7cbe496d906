/*
 * Computes six tile-histogram images from the largest input image and files each of them under
 * every distinct input size. The input is checked first, so a refusal comes before the first
 * progress call. One switch filter is then reused for all sets: its parameters are changed under
 * the lock, a result image is created, and the image is computed after the lock is released.
 */
#include "plugin/sorrel/src/common/filtering/ImagePreprocessing.h"

#include <set>

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtering/ComputeImage.h"
#include "filters/TileHistogramFilter.h"
#include "imaging/ImagingException.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace sorrel {

using lumo::imaging::ImagingException;
using String = lumo::text::FastString<char>;

namespace {

// One pass of the loop: the key of the result, the tile size as a fraction of the image, and the
// progress reported once the set is done, in sixths from 0.166 to 1.0.
struct HistogramSet {
    const char* name;
    float tileSize;
    double progress;
};

// The finer grids last: the filters were tuned with this order of names.
constexpr HistogramSet kSets[] = {{"histogram0", 0.02f, 0.166}, {"histogram1", 0.05f, 0.333},
                                  {"histogram2", 0.1f, 0.5},    {"histogram3", 0.2f, 0.667},
                                  {"histogram4", 0.01f, 0.833}, {"histogram5", 0.005f, 1.0}};

// Y, Cb and Cr histograms.
constexpr float kYCbCr = 2.0f;

// Does not return, so the code after a check may rely on it: past the null test, level can be
// dereferenced.
void refuse(const std::string& message) {
    throw ImagingException(ImagingException::Unknown, message, "ImagePreprocessing");
}

}  // namespace

ImageInputData computeImagePreprocessingData(const PreprocessingImages& images,
                                             const PreprocessingProgress& progress) {
    const String text = lumo::i18n::translate(String("Pre-processing image"));
    // A set, so input pyramids of equal size share one entry in the result.
    std::set<std::pair<int32_t, int32_t>> sizes;
    for (const lumo::imaging::ImagePyramid::Ptr& pyramid : images.inputPyramids()) {
        const lumo::imaging::Image::Ptr level =
            pyramid ? pyramid->level(0) : lumo::imaging::Image::Ptr();
        if (!level) {
            refuse("Pre-processing: the image handler holds no image");
        }
        sizes.insert({level->size().x, level->size().y});
    }
    const lumo::imaging::Image::Ptr source = images.largestImage();
    // With no pyramids the loop above refuses nothing, so the empty set is caught here.
    if (!source || sizes.empty()) {
        refuse("Pre-processing: the image handler holds no image");
    }
    if (source->size().x <= 0 || source->size().y <= 0) {
        refuse("Pre-processing: the image is empty");
    }
    progress(0.0, text);

    ImageInputData result;
    const lumo::filtering::TileHistogramGSFilter::DefaultMetrics metrics;
    const lumo::filtering::SharedFilter filter =
        lumo::filtering::TileHistogramGSSwitchFilter::create(true, lumo::imaging::PfRGBA8, &metrics,
                                                             nullptr);
    for (const HistogramSet& set : kSets) {
        lumo::imaging::Image::Ptr histograms;
        {
            // The lock is held only while the parameters are set and the image is created;
            // computeImage runs outside this block.
            const auto locked = filter->writeLock();
            locked->setParameter(String("tileSize"), set.tileSize, set.tileSize);
            locked->setParameter(String("rgbMode"), kYCbCr);
            histograms = locked->createResultImage({source});
        }
        const lumo::imaging::ImagePyramid::Ptr pyramid =
            lumo::imaging::ImagePyramid::createSingle(lumo::filtering::computeImage(histograms));
        // All sizes get the same pyramid pointer, so a further size costs no further computation.
        for (const auto& size : sizes) {
            result[size].insert({String(set.name), pyramid});
        }
        progress(set.progress, text);
    }
    return result;
}

}  // namespace sorrel
}  // namespace lumo
