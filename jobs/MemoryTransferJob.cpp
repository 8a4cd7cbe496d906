/*
 * Finds out whether a set of source tiles already has storage of the destination kind, and fetches
 * that storage through a callback when some do not. setDestinationStorageType() has to come first,
 * because both the check and the callback depend on the kind it stores. precondition() then fills
 * sourceTilesCopy through checkSourceTiles(), and getTransferredTile() later reads from that map.
 * CPU storages are kept in held_storages_ so that they live as long as the job holds them.
 */
#include "jobs/MemoryTransferJob.h"

#include <stdexcept>
#include <tuple>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace jobs {

using imaging::ImageStorage;
using imaging::ImageTile;
using imaging::RawImageStorage;
using imaging::StorageTypeName;
using imaging::Vec2i;
using lumo::text::FastString;
using lumo::util::SharedPtr;

MemoryTransferJob::MemoryTransferJob() {
    setKindTag(FastString<char>("MemTrans", lumo::text::MrmStatic));
}

void MemoryTransferJob::setDestinationStorageType(const StorageTypeName& kind) {
    dest_kind_ = kind;
    // Every kind other than the CPU one counts as a GPU destination.
    dest_mem_type_gpu_ = kind != imaging::ImageFormatRegistry::cpuStorageType();
    // The lambda captures kind by value, since the parameter is a reference and the callback
    // outlives this call. It holds no pointer to the job, so a clone can use its copy.
    mem_type_transfer_callback_ =
        TransferCallback([kind](const SharedPtr<const ImageTile>& tile) {
            return transferTile(tile, kind);
        });
}

SharedPtr<ImageStorage> MemoryTransferJob::transferTile(const SharedPtr<const ImageTile>& tile,
                                                        const StorageTypeName& kind) {
    if (!(tile && tile->valid())) {
        LUMO_FAIL("tile && tile->valid()");
        throw std::runtime_error("TileAssemblyJob::compute() invalid tile!");
    }
    return tile->getStorage(kind);
}

SharedPtr<const ImageTile> MemoryTransferJob::getTransferredTile(MemoryTransferJob* job,
                                                                 const Vec2i& pos) {
    // Only positions seen by checkSourceTiles() are found. An unknown one is reported and gives a
    // null tile.
    const auto it = job->sourceTilesCopy.find(pos);
    if (it == job->sourceTilesCopy.end()) {
        LUMO_FAIL("it != sourceTilesCopy.end()");
        return SharedPtr<const ImageTile>();
    }
    return it->second;
}

// A null tile is still entered in the map and counts as not in place. With no source tiles at all
// the answer is InPlace, so precondition() returns NoRun.
MemoryTransferJob::TransferState MemoryTransferJob::checkSourceTiles() {
    bool complete = true;
    std::list<SharedPtr<ImageStorage>> found;
    for (const auto& entry : source_tiles_) {
        SharedPtr<const ImageTile> tile;
        if (entry.second) {
            tile = entry.second();
        } else {
            LUMO_FAIL("it->second");
        }
        sourceTilesCopy[entry.first] = tile;
        if (!tile || !tile->hasStorage(dest_kind_, true)) {
            complete = false;
        } else if (!dest_mem_type_gpu_) {
            found.push_back(tile->getStorage(dest_kind_));
        }
    }
    // Moves the list nodes over without copying. The CPU storages found are held even when other
    // tiles still need a transfer.
    held_storages_.splice(held_storages_.end(), found);
    if (complete) {
        return InPlace;
    }
    return dest_mem_type_gpu_ ? ToGPU : ToCPU;
}

lumo::thread::DependentJob::RunMode MemoryTransferJob::precondition() {
    return checkSourceTiles() == InPlace ? NoRun : OpenGL;
}

bool MemoryTransferJob::compute() {
    for (const auto& entry : source_tiles_) {
        SharedPtr<const ImageTile> tile;
        if (entry.second) {
            tile = entry.second();
        } else {
            LUMO_FAIL("it->second");
        }
        if (!mem_type_transfer_callback_) {
            LUMO_FAIL("mem_type_transfer_callback_");
            continue;
        }
        // A null or invalid tile makes transferTile() throw, which ends the whole job at that
        // tile.
        const SharedPtr<ImageStorage> storage = mem_type_transfer_callback_(tile);
        if (storage && storage->storageType() == imaging::ImageFormatRegistry::cpuStorageType()) {
            held_storages_.push_back(storage);
        }
    }
    return true;
}

// Orders GPU before CPU, then fewer tiles before more, then by coordinates, x first: (0, 1) comes
// before (1, 0). The other job must be of this same class for the cast to hold.
int MemoryTransferJob::compareKeys(const ImageSourceJob& other) const {
    const MemoryTransferJob& o = static_cast<const MemoryTransferJob&>(other);
    if (dest_mem_type_gpu_ != o.dest_mem_type_gpu_) {
        return dest_mem_type_gpu_ ? -1 : 1;
    }
    if (source_tiles_.size() != o.source_tiles_.size()) {
        return source_tiles_.size() < o.source_tiles_.size() ? -1 : 1;
    }
    // The sizes are equal here and both maps sort alike, so one end check covers both iterators.
    for (auto left = source_tiles_.begin(), right = o.source_tiles_.begin();
         left != source_tiles_.end(); ++left, ++right) {
        if (!(right->second && left->second)) {
            LUMO_FAIL("itright->second && itleft->second");
        }
        const auto a = std::make_tuple(left->first.x, left->first.y);
        const auto b = std::make_tuple(right->first.x, right->first.y);
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    return 0;
}

FastString<char> MemoryTransferJob::description() const {
    return (lumo::text::FormatStream("Generic memory transfer: %* (dest mem type %*)") %
            describeTarget() % destinationName())
        .string();
}

}  // namespace jobs
}  // namespace lumo
