/*
 * Produces a one-row RGBA16F image holding a curve as a lookup table, or a straight ramp when the
 * curve is off. createResultImage wraps an ImageSource whose preprocessing, inherited from
 * CurveTableSource, supplies the table; its tasks then run CurveLookupKernel to write it out. The
 * filter samples no input image, so the pixels depend on its parameters alone.
 */
#include "filters/CurveToTextureFilter2.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/LevelsAndCurvesPreprocess.h"
#include "filters/CurveTableSource.h"
#include "imaging/Half.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {

using lumo::imaging::PfRGBA16F;
using lumo::math::Recti;
using lumo::math::Vec2i;
using Preprocess = LevelsAndCurvesPreprocess;

// Serves as image width, tile width and table length, so one tile spans the row and column j holds
// table entry j.
constexpr int kLookupWidth = Preprocess::kTableSize;

// The curve's samples, or the ramp j / (width - 1) while the curve is switched off.
struct CurveLookupKernel : FixedFormatKernel<PfRGBA16F> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const KernelTile& tile) {
        if (!tile.grids.empty()) {
            LUMO_FAIL("sources.size() == 0");
        }
        const Recti& rect = tile.info.tileRect;
        if (rect.width() != kLookupWidth) {
            LUMO_FAIL("info().dstRect.width() == LevelsAndCurvesPreprocess::NUM_POINTS");
        }
        const float* enable = tile.data->parameterValues(FilterData::String("enable"));
        // The cast gives null when the preprocessing data is absent or of another type. With the
        // curve enabled that is reported, and the ramp is written instead.
        const auto* curve =
            dynamic_cast<const Preprocess::PreprocessData*>(tile.preprocessData.get());
        const bool useCurve = enable && enable[0] == 1.0f && curve;
        if (enable && enable[0] == 1.0f && !curve) {
            LUMO_FAIL("tile.preprocessData");
        }
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->getDataTarget<PfRGBA16F>();
        const int width = std::min(rect.width(), tile.result->width());
        const int height = std::min(rect.height(), tile.result->height());
        // The last column reaches 1: a width of 5 gives 0, 0.25, 0.5, 0.75 and 1. The guard avoids
        // dividing by zero for a single column.
        const float step = rect.width() > 1 ? 1.0f / float(rect.width() - 1) : 0.0f;
        for (int y = 0; y < height; ++y) {
            lumo::imaging::half* line = out->line(y);
            for (int j = 0; j < width; ++j) {
                // The index is held to the last entry, because a tile of unexpected width is only
                // reported above and still gets filled.
                const float v =
                    useCurve ? curve->table[std::min(j, kLookupWidth - 1)] : float(j) * step;
                // All four channels, alpha included, receive the same value.
                std::fill(line + 4 * j, line + 4 * j + 4, lumo::imaging::floatToHalf(v));
            }
        }
    }
};

// Defined ahead of ImageSource, whose base class creates it with new and so needs the complete
// type.
class CurveToTextureFilter2::Task : public KernelTask<CurveLookupKernel> {
public:
    using KernelTask<CurveLookupKernel>::KernelTask;
};

class CurveToTextureFilter2::ImageSource : public CurveTableSource<CurveToTextureFilter2::Task> {
public:
    using CurveTableSource<CurveToTextureFilter2::Task>::CurveTableSource;
};

CurveToTextureFilter2::CurveToTextureFilter2(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    const float on = 1.0f, off = 0.0f;
    addParameter(String("enable"), 1, &on, &off, &on, true);
    // Registers the curve's own parameters next to the switch the kernel reads.
    Preprocess::addCurveParameters(*this);
}

ImagePtr CurveToTextureFilter2::createResultImage(const std::vector<ImagePtr>& sources) {
    ImageSource* source = new ImageSource(holder(), Vec2i(kLookupWidth, 1), sources,
                                          Vec2i(kLookupWidth, 1), PfRGBA16F);
    return lumo::imaging::Image::create(source->selfRef());
}

}  // namespace filtering
}  // namespace lumo
