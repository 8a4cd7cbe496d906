#pragma once

#include <cstdint>
#include <list>
#include <map>

#include "imaging/ImageFormatRegistry.h"
#include "imaging/ImageSource.h"
#include "imaging/ImageSourceJobs.h"

namespace lumo {
namespace jobs {

using TileMap = std::map<imaging::Vec2i, imaging::TileGetter, imaging::TileCoordinateOrder>;

// Makes a set of source tiles available in one destination storage kind. Its precondition
// finds out whether anything has to move: if nothing does it never runs, otherwise it runs on
// the OpenGL thread. Later jobs take the tiles from it through getTransferredTile().
class MemoryTransferJob : public imaging::ImageSourceJob {
public:
    // What checkSourceTiles() found.
    enum TransferState : int32_t { InPlace = 0, ToCPU = 1, ToGPU = 2 };
    using TransferCallback = lumo::util::Function1<lumo::util::SharedPtr<imaging::ImageStorage>,
                                                   lumo::util::SharedPtr<const imaging::ImageTile>>;

    TileMap source_tiles_;
    TransferCallback mem_type_transfer_callback_;

    MemoryTransferJob();

    // Every creator names the destination before the job is used: the CPU kind, or the
    // renderer's texture kind for a GPU destination.
    void setDestinationStorageType(const imaging::StorageTypeName& kind);
    bool destinationIsGpu() const { return dest_mem_type_gpu_; }
    const imaging::StorageTypeName& destinationStorageType() const { return dest_kind_; }

    // The body of the getters that consumers bind for each coordinate; the graph keeps the job
    // alive.
    static lumo::util::SharedPtr<const imaging::ImageTile> getTransferredTile(
        MemoryTransferJob* job, const imaging::Vec2i& pos);
    // The tile's storage of `kind`, made from another kind when missing; throws for a null or
    // invalid tile.
    static lumo::util::SharedPtr<imaging::ImageStorage> transferTile(
        const lumo::util::SharedPtr<const imaging::ImageTile>& tile,
        const imaging::StorageTypeName& kind);

    DependentJob* clone() const override { return new MemoryTransferJob(*this); }
    RunMode precondition() override;
    lumo::text::FastString<char> description() const override;
    bool compute() override;

    const std::list<lumo::util::SharedPtr<imaging::ImageStorage>>& heldStorages() const {
        return held_storages_;
    }

protected:
    int compareKeys(const ImageSourceJob& other) const override;
    // Takes every source tile into sourceTilesCopy and tells whether all of them already hold
    // the destination kind; for a CPU destination the CPU storages found are held.
    TransferState checkSourceTiles();
    const char* destinationName() const { return dest_mem_type_gpu_ ? "GPU" : "CPU"; }

    std::map<imaging::Vec2i, lumo::util::SharedPtr<const imaging::ImageTile>,
             imaging::TileCoordinateOrder>
        sourceTilesCopy;
    std::list<lumo::util::SharedPtr<imaging::ImageStorage>> held_storages_;

private:
    bool dest_mem_type_gpu_ = false;
    imaging::StorageTypeName dest_kind_;
};

}  // namespace jobs
}  // namespace lumo
