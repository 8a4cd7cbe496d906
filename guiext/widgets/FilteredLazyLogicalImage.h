#pragma once

#include <cstddef>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "filtering/Filter.h"
#include "gui/LazyMultiLayeredImage.h"

namespace lumo::guiext {

// A lazily rendered, layered logical image that passes every image added to it through one
// filter (typically the conversion to the display) first; its owner still gets the images it
// added. Filtered images are shared across the process by source image and filter, so adding a
// source again under the same filter reuses the filtered image and its tiles while it lives,
// and a source under another filter (another display profile, a loupe) gets its own. GUI
// thread only.
class FilteredLazyLogicalImage : public lumo::gui::LazyMultiLayeredImage {
public:
    using Callback = lumo::util::Function1<void, ImagePtr>;

    static lumo::util::SharedPtr<FilteredLazyLogicalImage> create(const lumo::math::Vec2i& size,
                                                                  const Callback& filteredImage,
                                                                  bool requestWholeImage);

    // Affects only images added afterwards.
    void setFilter(const lumo::filtering::SharedFilter& filter) { _filter = filter; }
    const lumo::filtering::SharedFilter& filter() const { return _filter; }
    // The filtered image of `source` under the current filter.
    ImagePtr filtered(const ImagePtr& source);

    // Clears every layer and drops the filter.
    void clearLayers(bool notify) override;
    void clearLayer(size_t layer, bool notify) override;
    using LazyMultiLayeredImage::addLayer;
    void addLayer(const std::vector<ImagePtr>& images, const Strategy& strategy,
                  bool notify) override;
    void addImage(size_t layer, const ImagePtr& image, bool notify) override;
    // The image the owner added, not its filtered form; empty once it has died.
    ImagePtr image(size_t layer, size_t index) const override;
    // The filtered image drawn for it.
    ImagePtr filteredImage(size_t layer, size_t index) const;

    // Entries of the process-wide cache of filtered images (a diagnostic).
    static size_t filteredImageCacheSize();

private:
    using LazyMultiLayeredImage::LazyMultiLayeredImage;

    lumo::filtering::SharedFilter _filter;
    std::vector<std::vector<lumo::util::WeakSharedPtr<lumo::imaging::Image>>> _originalImages;
    // The base keeps its images weakly: the filtered ones live here while they are shown.
    std::vector<std::vector<ImagePtr>> _filteredImages;
    Callback _filteredImageCallback;
};

}  // namespace lumo::guiext
