#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/thread/DependentJob.h"
#include "common/libs/stdlib/util/Function.h"
#include "imaging/ImageTile.h"

namespace lumo {
namespace imaging {

class ImageSource;

// The common base of the jobs that compute and deliver tiles: every exception of compute()
// becomes a recorded, classified failure that the request turns into an ImagingException.
class ImageSourceJob : public lumo::thread::DependentJob {
public:
    lumo::util::SharedPtr<ImageSource> sourceImage;
    lumo::util::SharedPtr<ImageSource> targetImage;
    uint64_t version = ~uint64_t(0);
    bool failed = false;
    uint32_t errorKind = 0;
    lumo::text::FastString<char> errorMessage;

    int compare(const DependentJob& other) const override;
    bool performComputation() override;
    virtual bool compute() = 0;

protected:
    // The kind's own keys, for two jobs of the same class, source and version.
    virtual int compareKeys(const ImageSourceJob& other) const = 0;
    // "(jobId:N)((Type)@address,version)", shared by the descriptions.
    lumo::text::FastString<char> describeTarget() const;
};

// Computes the data of one tile of the target image's grid.
class TileComputationJob : public ImageSourceJob {
public:
    lumo::util::Function2<lumo::util::SharedPtr<const ImageTile>, int32_t, int32_t>
        computeTileFunction;
    int32_t column = 0;
    int32_t row = 0;
    lumo::util::SharedPtr<const ImageTile> result;

    TileComputationJob();
    DependentJob* clone() const override { return new TileComputationJob(*this); }
    RunMode precondition() override { return ThreadPool; }
    uint64_t memorySize() const override;
    lumo::text::FastString<char> description() const override;
    bool compute() override;

protected:
    int compareKeys(const ImageSourceJob& other) const override;
};

struct FinishedTile {
    lumo::util::SharedPtr<ImageSource> image;
    lumo::util::SharedPtr<const ImageTile> tile;
    lumo::math::Vec2i pos;
};

// A job that ends with a finished tile for the requester.
class TileFinishInterface {
public:
    virtual void addFinishedTile(std::vector<FinishedTile>& tiles) = 0;
    virtual ~TileFinishInterface() = default;
};

// Takes the computed tile and hands it to the request. Runs on the executor's own thread.
class TileNotifyJob : public ImageSourceJob, public TileFinishInterface {
public:
    lumo::math::Vec2i pos{-1, -1};
    lumo::util::Function0<lumo::util::SharedPtr<const ImageTile>> finishFunction;
    lumo::util::SharedPtr<const ImageTile> tile;

    TileNotifyJob();
    DependentJob* clone() const override { return new TileNotifyJob(*this); }
    RunMode precondition() override { return ThreadPool; }
    uint64_t memorySize() const override;
    lumo::text::FastString<char> description() const override;
    bool compute() override;
    void addFinishedTile(std::vector<FinishedTile>& tiles) override;

protected:
    int compareKeys(const ImageSourceJob& other) const override;
    // The finished tile; an empty or invalid one is a failure, never a delivered tile.
    void takeTile(const char* failure);
};

// A notify job that also stores the tile in the tile cache under `rect`.
class TileCacheJob : public TileNotifyJob {
public:
    lumo::math::Recti rect;

    TileCacheJob();
    DependentJob* clone() const override { return new TileCacheJob(*this); }
    lumo::text::FastString<char> description() const override;
    bool compute() override;

protected:
    int compareKeys(const ImageSourceJob& other) const override;
};

}  // namespace imaging
}  // namespace lumo
