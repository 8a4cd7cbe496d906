/*
 * Runs tile work as jobs and turns what goes wrong into recorded state. performComputation() wraps
 * the kind's own compute(): one kind makes a tile through a callback, another fetches a finished
 * tile for the requester, and a third also puts that tile in the cache. Afterwards the outcome
 * stands in `failed`, `errorKind` and `errorMessage`, and addFinishedTile() hands out a fetched
 * tile. compare() orders jobs by type, target and version before it asks the kind for its own
 * keys.
 */
#include "imaging/ImageSourceJobs.h"

#include <new>
#include <stdexcept>
#include <tuple>
#include <typeinfo>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "imaging/ImageSource.h"
#include "imaging/ImagingException.h"
#include "imaging/RequestNesting.h"
#include "imaging/TileCache.h"

namespace lumo {
namespace imaging {

using lumo::text::FastString;

namespace {

// Codes without a case of their own, ImagingException::Unknown included, read as "Unknown".
const char* errorKindName(uint32_t kind) {
    switch (kind) {
        case ImagingException::IO:
            return "IO";
        case ImagingException::GpuError:
            return "GPU error";
        case ImagingException::RenderingError:
            return "Rendering error";
        case ImagingException::OutOfMemory:
            return "Out of memory";
        default:
            return "Unknown";
    }
}

// Needs nothing but operator<, so it serves pointers and tuples alike. Tuples compare element by
// element: (2, 5) against (2, 7) gives -1, because the first elements tie and 5 < 7.
template <class T>
int threeWay(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace

int ImageSourceJob::compare(const DependentJob& other) const {
    const int byType = compareType(other);
    if (byType != 0) {
        return byType;
    }
    // The cast rests on compareType() having returned 0. The compareKeys() overrides cast further
    // down on the same ground, so the type test has to stay first.
    const ImageSourceJob& o = static_cast<const ImageSourceJob&>(other);
    const int byTarget = threeWay(targetImage.get(), o.targetImage.get());
    if (byTarget != 0) {
        return byTarget;
    }
    if (version != o.version) {
        return int32_t(uint32_t(version - o.version));
    }
    return compareKeys(o);
}

// Only an exception counts as a failure; the value compute() returns is not used. `failed` is not
// cleared here, so a job that failed once keeps returning false.
bool ImageSourceJob::performComputation() {
    RequestNestingScope nesting;
    try {
        // The handlers go from specific to general. std::bad_alloc derives from std::exception, so
        // behind that handler it would be recorded as Unknown instead of OutOfMemory.
        compute();
    } catch (const ImagingException& e) {
        failed = true;
        errorKind = e.kind();
        errorMessage = FastString<char>(std::string(e.what()));
    } catch (const std::bad_alloc& e) {
        failed = true;
        errorKind = ImagingException::OutOfMemory;
        errorMessage = FastString<char>(std::string(e.what()));
    } catch (const std::exception& e) {
        failed = true;
        errorKind = ImagingException::Unknown;
        errorMessage = FastString<char>(std::string(e.what()));
    } catch (...) {
        LUMO_FAIL("false");
        failed = true;
        errorKind = ImagingException::Unknown;
        errorMessage =
            FastString<char>("exception handling on the elipsis ...", lumo::text::MrmStatic);
    }
    if (failed) {
        LUMO_LOGF(ERROR,
                  "ImageSourceJob::performComputation() exception occurred: type = '%*' message "
                  "= '%*'.") %
            errorKindName(errorKind) % errorMessage;
    }
    return !failed;
}

// Dereferences targetImage to name its type, so the target must be set before a description is
// asked for.
FastString<char> ImageSourceJob::describeTarget() const {
    const uint64_t address = reinterpret_cast<uintptr_t>(targetImage.get());
    return (lumo::text::FormatStream("(jobId:%*)((%*)@%*,%*)") % id() %
            typeid(*targetImage).name() % lumo::text::itostr(address, 16) % version)
        .string();
}

TileComputationJob::TileComputationJob() {
    setKindTag(FastString<char>("TComp", lumo::text::MrmStatic));
}

// Reports 0 until compute() has stored a tile.
uint64_t TileComputationJob::memorySize() const {
    return result ? result->memorySize() : 0;
}

FastString<char> TileComputationJob::description() const {
    return (lumo::text::FormatStream("Compute tile data: %* (%*, %*)") % describeTarget() % column %
            row)
        .string();
}

// Expects an empty `result` and a set callback. A null tile, or one without any storage, is thrown
// as std::runtime_error, which performComputation() records with the kind Unknown.
bool TileComputationJob::compute() {
    LUMO_ASSERT(!result && computeTileFunction);
    result = computeTileFunction(column, row);
    if (!result || !result->valid()) {
        LUMO_FAIL("result && result->valid()");
        throw std::runtime_error("TileComputationJob::compute() invalid result tile!");
    }
    return true;
}

int TileComputationJob::compareKeys(const ImageSourceJob& other) const {
    const TileComputationJob& o = static_cast<const TileComputationJob&>(other);
    return threeWay(std::make_tuple(column, row), std::make_tuple(o.column, o.row));
}

TileNotifyJob::TileNotifyJob() {
    setKindTag(FastString<char>("TNotif", lumo::text::MrmStatic));
    setTrivial(true);
}

uint64_t TileNotifyJob::memorySize() const {
    return tile ? tile->memorySize() : 0;
}

FastString<char> TileNotifyJob::description() const {
    return (lumo::text::FormatStream("Notify tile: %* (%*, %*)") % describeTarget() % pos.x % pos.y)
        .string();
}

// Shared by both compute() versions, which pass their own exception text. An unusable tile is
// dropped before the throw, so memorySize() and addFinishedTile() find either null or a tile that
// was valid here.
void TileNotifyJob::takeTile(const char* failure) {
    tile = finishFunction();
    if (!tile || !tile->valid()) {
        LUMO_FAIL("tile && tile->valid()");
        tile = lumo::util::SharedPtr<const ImageTile>();
        throw std::runtime_error(failure);
    }
}

bool TileNotifyJob::compute() {
    takeTile("TileNotifyJob::compute() invalid input tile!");
    return true;
}

// Appends nothing when there is no valid tile, for instance after takeTile() threw, so `tiles` can
// end up with fewer entries than there were jobs.
void TileNotifyJob::addFinishedTile(std::vector<FinishedTile>& tiles) {
    if (!tile || !tile->valid()) {
        LUMO_FAIL("info.tile && info.tile->valid()");
        return;
    }
    tiles.push_back(FinishedTile{targetImage, tile, pos});
}

int TileNotifyJob::compareKeys(const ImageSourceJob& other) const {
    const TileNotifyJob& o = static_cast<const TileNotifyJob&>(other);
    return threeWay(std::make_tuple(pos.x, pos.y), std::make_tuple(o.pos.x, o.pos.y));
}

// The TileNotifyJob constructor has already run, so the job is marked trivial too; just the tag
// differs.
TileCacheJob::TileCacheJob() {
    setKindTag(FastString<char>("TCache", lumo::text::MrmStatic));
}

// Prints the corner and the size, not both corners: mins (256, 0) and maxs (512, 256) give (256,
// 0, 256, 256).
FastString<char> TileCacheJob::description() const {
    return (lumo::text::FormatStream("Cache tile: %* (%*, %*, %*, %*)") % describeTarget() %
            rect.mins.x % rect.mins.y % (rect.maxs.x - rect.mins.x) % (rect.maxs.y - rect.mins.y))
        .string();
}

bool TileCacheJob::compute() {
    // Comes before the cache lookup, so the requester gets the tile whether or not the cache is
    // written.
    takeTile("TileCacheJob::compute() invalid input tile!");
    uint64_t cached = 0;
    // A cached tile of the same or a newer version stays. With version 5, a cached 5 or 7 ends the
    // job here, while a cached 4 or no cached tile leads to the store.
    if (TileCache::findTileAnyVersion(targetImage.get(), rect, &cached) && cached >= version) {
        return true;
    }
    TileCache::storeTile(tile, targetImage.get(), rect, version);
    return true;
}

// All four edges count, so two rects with the same corner but different sizes are different jobs.
int TileCacheJob::compareKeys(const ImageSourceJob& other) const {
    const TileCacheJob& o = static_cast<const TileCacheJob&>(other);
    return threeWay(std::make_tuple(rect.mins.x, rect.mins.y, rect.maxs.x, rect.maxs.y),
                    std::make_tuple(o.rect.mins.x, o.rect.mins.y, o.rect.maxs.x, o.rect.maxs.y));
}

}  // namespace imaging
}  // namespace lumo
