/*
 * Keeps two lists beside the base's layers: weak references to the images the owner added, and
 * strong references to the filtered images that the base draws. An image being added goes through
 * filtered(), which looks in a process-wide table keyed by the addresses of source and filter and
 * asks the filter for a new image on a miss. The table refers to its images weakly, so it keeps
 * none of them alive. Both lists use the base's layer and image indexes, so a change to the layers
 * has to reach all three.
 */
#include "guiext/widgets/FilteredLazyLogicalImage.h"

#include <map>
#include <utility>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::guiext {

namespace {

using lumo::filtering::FilterHolder;
using lumo::imaging::Image;
using ImagePtr = FilteredLazyLogicalImage::ImagePtr;

// One filtered image of a source under a filter. The addresses only order the entries: an
// entry counts while both its source and its filtered image live, so an address reused by a
// new object never finds a stale entry.
struct Entry {
    lumo::util::WeakSharedPtr<Image> source;
    lumo::util::WeakSharedPtr<FilterHolder> filter;
    lumo::util::WeakSharedPtr<Image> filtered;
};
using Key = std::pair<const Image*, const FilterHolder*>;

std::map<Key, Entry>& filteredImages() {
    static std::map<Key, Entry> s_filteredImages;
    return s_filteredImages;
}

// Entries whose filtered image has gone are dropped, so that the table holds only what could
// still be found.
void pruneDeadEntries() {
    std::map<Key, Entry>& table = filteredImages();
    for (auto it = table.begin(); it != table.end();) {
        // erase returns the iterator after the removed entry, so the walk never steps from an
        // invalid one.
        it = it->second.filtered.lock() ? std::next(it) : table.erase(it);
    }
}

}  // namespace

lumo::util::SharedPtr<FilteredLazyLogicalImage> FilteredLazyLogicalImage::create(
    const lumo::math::Vec2i& size, const Callback& filteredImage, bool requestWholeImage) {
    lumo::util::SharedPtr<FilteredLazyLogicalImage> image =
        makeSharedReleasedOnGuiThread(new FilteredLazyLogicalImage(size, requestWholeImage));
    image->_filteredImageCallback = filteredImage;
    return image;
}

size_t FilteredLazyLogicalImage::filteredImageCacheSize() {
    // May count entries whose images have died, since they are removed only after a lookup has
    // missed.
    return filteredImages().size();
}

ImagePtr FilteredLazyLogicalImage::filtered(const ImagePtr& source) {
    if (!_filter || !source) {
        return source;
    }
    const Key key(source.get(), _filter.get());
    std::map<Key, Entry>& table = filteredImages();
    const auto found = table.find(key);
    if (found != table.end() && found->second.source.lock() == source &&
        found->second.filter.lock() == _filter) {
        if (ImagePtr alive = found->second.filtered.lock()) {
            return alive;
        }
    }
    ImagePtr result = _filter->readLock()->createResultImage(std::vector<ImagePtr>{source});
    // Runs for newly made images, not for cache hits, and ahead of the null check below, so it can
    // be handed an empty image.
    if (_filteredImageCallback) {
        _filteredImageCallback(result);
    }
    // This may erase the entry `found` points at, so the iterator must not be used from here on.
    pruneDeadEntries();
    if (result) {
        table[key] = Entry{source, _filter, result};
    }
    return result;
}

void FilteredLazyLogicalImage::addLayer(const std::vector<ImagePtr>& images,
                                        const Strategy& strategy, bool notify) {
    std::vector<ImagePtr> shown;
    for (const ImagePtr& image : images) {
        shown.push_back(_filter ? filtered(image) : image);
    }
    // The base keeps images weakly, so `shown` has to hold the filtered ones until _filteredImages
    // takes them over.
    LazyMultiLayeredImage::addLayer(shown, strategy, notify);
    _originalImages.emplace_back(images.begin(), images.end());
    _filteredImages.push_back(shown);
}

void FilteredLazyLogicalImage::addImage(size_t layer, const ImagePtr& image, bool notify) {
    if (!(layer < layerCount() && image)) {
        LUMO_FAIL("layer < layerCount() && img");
        return;
    }
    const ImagePtr shown = _filter ? filtered(image) : image;
    LazyMultiLayeredImage::addImage(layer, shown, notify);
    _originalImages[layer].push_back(image);
    _filteredImages[layer].push_back(shown);
}

ImagePtr FilteredLazyLogicalImage::image(size_t layer, size_t index) const {
    // The last test covers the moment in addImage when the base may already count an image that
    // _originalImages has yet to receive.
    if (!(layer < layerCount() && index < layerImageCount(layer) &&
          index < _originalImages[layer].size())) {
        LUMO_FAIL("layer < layerCount() && index < layerImageCount(layer)");
        return ImagePtr();
    }
    return _originalImages[layer][index].lock();
}

ImagePtr FilteredLazyLogicalImage::filteredImage(size_t layer, size_t index) const {
    return LazyMultiLayeredImage::image(layer, index);
}

void FilteredLazyLogicalImage::clearLayer(size_t layer, bool notify) {
    if (!(layer < layerCount())) {
        LUMO_FAIL("layer < layerCount()");
        return;
    }
    // The emptied lists stay in place, so the layers after this one keep their indexes.
    _originalImages[layer].clear();
    _filteredImages[layer].clear();
    LazyMultiLayeredImage::clearLayer(layer, notify);
}

void FilteredLazyLogicalImage::clearLayers(bool notify) {
    LazyMultiLayeredImage::clearLayers(notify);
    // Images added from now on pass through unfiltered until setFilter is called again.
    _filter = lumo::filtering::SharedFilter();
    _originalImages.clear();
    _filteredImages.clear();
}

}  // namespace lumo::guiext
