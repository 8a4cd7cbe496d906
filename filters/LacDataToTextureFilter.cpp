/*
 * Publishes a curve table as an image that other filters can read. The table is ready in the
 * tile's preprocessing data before the task runs; the task merely copies it into the float row, so
 * it needs no input image.
 */
#include "filters/LacDataToTextureFilter.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/LevelsAndCurvesPreprocess.h"
#include "filters/CurveTableSource.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {

using lumo::math::Recti;
using lumo::math::Vec2i;
using Preprocess = LevelsAndCurvesPreprocess;

constexpr int kTableSize = Preprocess::kTableSize;

// The curve table computed by the preprocessing, copied into the 256 x 1 float image.
struct LacTableKernel : FixedFormatKernel<lumo::imaging::PfR32F> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const KernelTile& tile) {
        if (!tile.grids.empty()) {
            LUMO_FAIL("sources.size() == 0");
        }
        // The data arrives as a base pointer. If it is null or of another type the cast gives
        // null, and the tile is left unwritten.
        const auto* table =
            dynamic_cast<const Preprocess::PreprocessData*>(tile.preprocessData.get());
        if (!table) {
            LUMO_FAIL("tile.preprocessData");
            return;
        }
        const Recti& rect = tile.info.tileRect;
        if (rect.width() != kTableSize) {
            LUMO_FAIL("info().dstRect.width() == LevelsAndCurvesPreprocess::NUM_POINTS");
        }
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->getDataTarget<lumo::imaging::PfR32F>();
        // The smallest of rectangle, image and table width bounds the copy, so it neither reads
        // past the 256 entries nor writes past the row. The later maximum with 0 keeps a negative
        // width from producing a reversed range.
        const int width = std::min({rect.width(), tile.result->width(), kTableSize});
        for (int y = 0; y < std::min(rect.height(), tile.result->height()); ++y) {
            std::copy(table->table, table->table + std::max(width, 0), out->line(y));
        }
    }
};

class LacDataToTextureFilter::Task : public KernelTask<LacTableKernel> {
public:
    using KernelTask<LacTableKernel>::KernelTask;
};

class LacDataToTextureFilter::ImageSource : public CurveTableSource<LacDataToTextureFilter::Task> {
public:
    using CurveTableSource<LacDataToTextureFilter::Task>::CurveTableSource;
};

LacDataToTextureFilter::LacDataToTextureFilter(bool) : CPUFilter(0, true) {
    Preprocess::addCurveParameters(*this);
}

ImagePtr LacDataToTextureFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    // Image size and tile size are equal, so one tile holds the whole table; the kernel's width
    // check relies on this.
    ImageSource* source = new ImageSource(holder(), Vec2i(kTableSize, 1), sources,
                                          Vec2i(kTableSize, 1), lumo::imaging::PfR32F);
    return lumo::imaging::Image::create(source->selfRef());
}

}  // namespace filtering
}  // namespace lumo
