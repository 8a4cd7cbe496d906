#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/Image.h"
#include "imaging/TileRequestExecutor.h"

namespace lumo {
namespace imgio {

/// While a save runs, no source of the graph behind the image keeps tiles in the tile cache:
/// every tile is computed once and dropped when written. The end of the scope cancels and
/// waits for the image source's request tasks, so that no tile callback of the save runs
/// afterwards, and switches caching back on.
class SaveCachingScope {
public:
    explicit SaveCachingScope(const lumo::util::SharedPtr<lumo::imaging::ImageSource>& source);
    ~SaveCachingScope();
    SaveCachingScope(const SaveCachingScope&) = delete;
    SaveCachingScope& operator=(const SaveCachingScope&) = delete;

private:
    lumo::util::SharedPtr<lumo::imaging::ImageSource> _source;
};

/// Requests every tile of `image`, computed in line order, top tile row first.
lumo::util::SharedPtr<lumo::imaging::RequestHandle> requestAllTiles(
    const lumo::imaging::Image& image, const lumo::imaging::TileCallback& tileCallback,
    const lumo::imaging::ProgressCallback& progress);

}  // namespace imgio
}  // namespace lumo
