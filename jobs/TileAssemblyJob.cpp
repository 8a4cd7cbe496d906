/*
 * Assembles one tile for a region out of a grid of source tiles and brings it into the destination
 * storage kind. precondition() turns the grid into the coordinate map that the inherited
 * checkSourceTiles() works on, and picks the thread from its answer. compute() then builds the
 * result, passes it through the inherited callback and releases the inputs.
 */
#include "jobs/TileAssemblyJob.h"

#include <stdexcept>
#include <tuple>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FormatStream.h"

namespace lumo {
namespace jobs {

using imaging::ImageSource;
using imaging::ImageStorage;
using imaging::Vec2i;
using lumo::text::FastString;
using lumo::util::SharedPtr;

TileAssemblyJob::TileAssemblyJob() {
    setKindTag(FastString<char>("TAsmb", lumo::text::MrmStatic));
}

lumo::thread::DependentJob::RunMode TileAssemblyJob::precondition() {
    for (uint64_t row = 0; row < source_grid_.rows(); ++row) {
        for (uint64_t column = 0; column < source_grid_.columns(); ++column) {
            // Cell (1, 2) of a grid with origin (3, 5) gets the key (4, 7). insert() leaves
            // existing keys alone.
            source_tiles_.insert(std::make_pair(grid_origin_ + Vec2i(int(column), int(row)),
                                                source_grid_(column, row)));
        }
    }
    transfer_state_ = checkSourceTiles();
    if (transfer_state_ != InPlace) {
        return OpenGL;
    }
    // Unlike a plain transfer this never returns NoRun, because the tile has to be assembled even
    // when all sources are in place.
    return destinationIsGpu() ? OpenGL : ThreadPool;
}

uint64_t TileAssemblyJob::memorySize() const {
    return result ? result->memorySize() : 0;
}

bool TileAssemblyJob::compute() {
    if (result) {
        LUMO_FAIL("!result");
    }
    result = ImageSource::assembleTile(targetImage, layout_, pixel_format_, region_, source_grid_,
                                       grid_origin_, version);
    // Throws before the inputs are cleared, so they are still there after a failure.
    if (!(result && result->valid())) {
        LUMO_FAIL("result && result->valid()");
        throw std::runtime_error("TileAssemblyJob::compute() invalid result tile!");
    }
    result_storage_ = SharedPtr<ImageStorage>();
    if (mem_type_transfer_callback_) {
        const SharedPtr<ImageStorage> storage = mem_type_transfer_callback_(result);
        // Only a CPU storage is kept; for a GPU destination resultStorage() stays null.
        if (storage && !destinationIsGpu()) {
            result_storage_ = storage;
        }
    } else {
        LUMO_FAIL("mem_type_transfer_callback_");
    }
    // Must come after the assembly, which reads source_grid_. From here on getTransferredTile()
    // finds no position in this job.
    held_storages_.clear();
    sourceTilesCopy.clear();
    source_tiles_.clear();
    source_grid_ = imaging::TileGetterArray();
    return true;
}

// Compares the region's corners first, then puts GPU before CPU for equal regions.
int TileAssemblyJob::compareKeys(const ImageSourceJob& other) const {
    const TileAssemblyJob& o = static_cast<const TileAssemblyJob&>(other);
    const auto a = std::make_tuple(region_.mins.x, region_.mins.y, region_.maxs.x, region_.maxs.y);
    const auto b =
        std::make_tuple(o.region_.mins.x, o.region_.mins.y, o.region_.maxs.x, o.region_.maxs.y);
    if (a != b) {
        return a < b ? -1 : 1;
    }
    if (destinationIsGpu() != o.destinationIsGpu()) {
        return destinationIsGpu() ? -1 : 1;
    }
    return 0;
}

FastString<char> TileAssemblyJob::description() const {
    return (lumo::text::FormatStream("Tile assembly: %* (%*, %*, %*, %*) (dest mem type %*)") %
            describeTarget() % region_.mins.x % region_.mins.y % region_.width() %
            region_.height() % destinationName())
        .string();
}

}  // namespace jobs
}  // namespace lumo
