#pragma once

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/JobQueue.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/TileLayout.h"

namespace lumo {
namespace imaging {

class ImageSource;
class ImageTile;

// What a tile callback receives: one tile (TileReady) or the end of the request (RequestDone).
struct ComputedTileInfo {
    enum Kind { TileReady = 0, RequestDone = 1 };
    enum Status { Success = 0, Canceled = 1, TileSetOutdated = 2, Failed = 3 };

    int kind = RequestDone;
    int status = Success;
    lumo::util::SharedPtr<ImageSource> source;
    lumo::util::SharedPtr<const ImageTile> tile;
    Vec2i pos{-1, -1};
    int errorCode = 0;
    lumo::text::FastString<char> errorMessage;
};

// The requester's side of an asynchronous request.
class RequestHandle {
public:
    virtual ~RequestHandle() = default;
    virtual bool isCanceled() = 0;
    // Withdraws this requester; it receives a Canceled record and no tiles after it.
    virtual void cancel() = 0;
    // Whether the request's task would take a request for these tiles at this version.
    virtual bool matches(const lumo::util::SharedPtr<ImageSource>& source,
                         const TileCoordinateSet& tiles, uint64_t version) = 0;
    virtual lumo::util::SharedPtr<ImageSource> source() = 0;
};

using TileArray = lumo::container::Array2D<lumo::util::SharedPtr<const ImageTile>>;
using VersionArray = lumo::container::Array2D<uint64_t>;
using TileCallback = lumo::util::Function1<void, ComputedTileInfo>;
using ProgressCallback = lumo::util::Function1<void, double>;
using HandleCallback = lumo::util::Function1<void, lumo::util::SharedPtr<RequestHandle>>;

class TileRequestExecutor {
public:
    virtual ~TileRequestExecutor() = default;
    // Blocks until every requested tile is in `computed_tiles` (or the request was cancelled or
    // outdated: those entries stay null); throws ImagingException when the request failed.
    virtual void computeTiles(const lumo::util::SharedPtr<ImageSource>& source,
                              const TileCoordinateSet& tiles,
                              const lumo::util::SharedPtr<lumo::thread::JobScoreFunction>& score,
                              const HandleCallback& handleCallback, TileArray* computed_tiles,
                              VersionArray* versions) = 0;
    virtual lumo::util::SharedPtr<RequestHandle> requestTiles(
        const lumo::util::SharedPtr<ImageSource>& source, const TileCoordinateSet& tiles,
        const lumo::util::SharedPtr<lumo::thread::JobScoreFunction>& score,
        const TileCallback& tileCallback, const ProgressCallback& progressCallback) = 0;
    virtual void cancelAll() = 0;
};

}  // namespace imaging
}  // namespace lumo
