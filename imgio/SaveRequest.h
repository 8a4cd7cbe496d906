#pragma once

#include <vector>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/Image.h"
#include "imaging/TileRequestExecutor.h"

namespace lumo {
namespace imgio {

/// The tile request of one save: every tile of the image, computed in line order, top tile row
/// first. While it lives, no source of the graph behind the image keeps tiles in the tile
/// cache: every tile is computed once and dropped when written. The end of the scope withdraws
/// this request only (other requesters of the same sources go on), waits for its last record
/// and for its task to be gone, so that no tile callback of the save runs and none of its jobs
/// lives afterwards, and gives every source back the caching state it had.
class SaveCachingScope {
public:
    SaveCachingScope(const lumo::imaging::Image& image,
                     const lumo::imaging::TileCallback& tileCallback,
                     const lumo::imaging::ProgressCallback& progress);
    ~SaveCachingScope();
    SaveCachingScope(const SaveCachingScope&) = delete;
    SaveCachingScope& operator=(const SaveCachingScope&) = delete;

    const lumo::util::SharedPtr<lumo::imaging::RequestHandle>& request() const { return _request; }

    struct Ending;

private:
    void restoreCaching();

    // The sources of the graph, each before those it reads, with their caching state.
    std::vector<std::pair<lumo::util::SharedPtr<lumo::imaging::ImageSource>, bool>> _caching;
    lumo::util::SharedPtr<Ending> _ending;
    lumo::util::SharedPtr<lumo::imaging::RequestHandle> _request;
};

}  // namespace imgio
}  // namespace lumo
