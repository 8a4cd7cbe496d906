#include "imgio/SaveRequest.h"

#include "imaging/ImageSource.h"
#include "imaging/TileOrderScoreFunctions.h"

namespace lumo {
namespace imgio {

using lumo::util::SharedPtr;

SaveCachingScope::SaveCachingScope(const SharedPtr<lumo::imaging::ImageSource>& source)
    : _source(source) {
    _source->setCachingEnabled(false);
}

SaveCachingScope::~SaveCachingScope() {
    _source->cancelRequests();
    _source->setCachingEnabled(true);
}

SharedPtr<lumo::imaging::RequestHandle> requestAllTiles(
    const lumo::imaging::Image& image, const lumo::imaging::TileCallback& tileCallback,
    const lumo::imaging::ProgressCallback& progress) {
    lumo::imaging::TileCoordinateSet tiles;
    image.tileLayout().allTiles(tiles);
    const SharedPtr<lumo::thread::JobScoreFunction> order(
        new lumo::imaging::LineOrderScoreFunction());
    return image.requestTiles(tiles, order, tileCallback, progress);
}

}  // namespace imgio
}  // namespace lumo
