#pragma once

#include <cstdint>

#include "jobs/MemoryTransferJob.h"

namespace lumo {
namespace jobs {

// Builds the tile of any region of the target image from a grid of source tiles, after the
// same check of the sources' storage kinds as a transfer. Runs on the OpenGL thread unless it
// assembles into CPU memory from tiles that are all there already (then on the pool). Drops its
// inputs when done and keeps only the result.
class TileAssemblyJob : public MemoryTransferJob {
public:
    imaging::Vec2i grid_origin_{0, 0};
    imaging::TileGetterArray source_grid_;
    imaging::Recti region_;
    lumo::util::SharedPtr<const imaging::ImageTile> result;
    imaging::TileLayout layout_;
    imaging::RawPixelFormat pixel_format_ = imaging::RawPixelFormat(0);

    TileAssemblyJob();

    DependentJob* clone() const override { return new TileAssemblyJob(*this); }
    RunMode precondition() override;
    uint64_t memorySize() const override;
    lumo::text::FastString<char> description() const override;
    bool compute() override;

    int32_t transferState() const { return transfer_state_; }
    const lumo::util::SharedPtr<imaging::ImageStorage>& resultStorage() const {
        return result_storage_;
    }

protected:
    int compareKeys(const ImageSourceJob& other) const override;

private:
    int32_t transfer_state_ = InPlace;
    lumo::util::SharedPtr<imaging::ImageStorage> result_storage_;
};

}  // namespace jobs
}  // namespace lumo
