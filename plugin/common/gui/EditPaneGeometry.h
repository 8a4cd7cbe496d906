#pragma once

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "plugin/common/gui/PreviewMode.h"

namespace lumo::plugin_common {

// The geometry of the edit pane: how the zoom becomes a displayed image size, where the
// preview mode puts the two image areas, how far the images may be panned, where an image
// sits in its area, which part of the image is visible and which pan offset shows a requested
// centre. Image sizes and centres are in image pixels; the pane, its areas and the pan offset
// in pane pixels; zooms in display units (they include the display scale) unless called
// effective, which is pane pixels per image pixel. Positions are snapped down to whole pane
// pixels, displayed sizes up.
class EditPaneGeometry {
public:
    using Vec = math::GenVec<double, 2>;
    using Rect = math::GenRect<double>;

    // Where one image goes: nothing when its area is empty or there is no image; otherwise
    // the area in pane coordinates and the displayed image inside it, in area coordinates.
    struct Placement {
        bool shown = false;
        Rect area;
        Rect image;
    };

    EditPaneGeometry();

    // The larger of the two images' sizes per component; (0, 0) without images.
    void setImageSize(const Vec& size) { _imageSize = size; }
    void setPaneSize(const Vec& size) { _paneSize = size; }
    // The horizontal scale of the pane's global transform; one that is not positive is 1.
    void setDisplayScale(double scale);
    // 0 is fit; a zoom that is not a positive number is taken as fit as well.
    void setZoom(double zoom);
    // A component that is not a number is taken as 0.
    void setPanOffset(const Vec& offset);
    // An empty mode is the single view.
    void setMode(const PreviewMode::Ptr& mode);

    const Vec& imageSize() const { return _imageSize; }
    const Vec& panOffset() const { return _panOffset; }
    double appliedZoom() const { return _zoom; }
    const PreviewLayout& layout() const { return _layout; }

    // The zoom that fits the image into one image area less a margin of 80 pixels; always
    // above 0 with an image, 0 without one.
    double fitZoom() const;
    double currentZoom() const { return _zoom != 0 ? _zoom : fitZoom(); }
    double effectiveZoom() const { return currentZoom() / _displayScale; }
    bool isZoomedToFit() const { return currentZoom() == fitZoom(); }
    Vec displayedImageSize() const;
    // The displayed size in whole pixels, with the image's aspect ratio.
    math::Vec2i displayedImageExtent() const;

    // Lets the mode fill both area records around the displayed extent, then rounds their
    // corners and offsets to whole pixels.
    void computeAreas();
    // The stored pan offset limited so that no area shows beyond the image's edges.
    Vec clampedPanOffset() const;
    // Where the image of area record `record` (0 or 1) goes at the clamped pan offset.
    Placement placement(int record) const;
    // The image pixels shown in the areas whose records are marked shown; empty for none or
    // without zoom.
    Rect visibleImageRect(bool record0Shown, bool record1Shown) const;
    // The top-left corner of the image areas.
    Vec areaOrigin() const;
    // Sets the pan offset so that image point `centre` is shown in the middle of the areas;
    // false, leaving it unchanged, when the visible centre is that close already or the centre
    // is not a point.
    bool recentre(const Vec& centre, bool record0Shown, bool record1Shown);

private:
    bool hasImage() const { return _imageSize.x >= 1 && _imageSize.y >= 1; }
    Rect visibleImageRect(int record, const Vec& pan) const;

    Vec _imageSize{0.0, 0.0};
    Vec _paneSize{0.0, 0.0};
    double _displayScale = 1.0;
    double _zoom = 0.0;
    Vec _panOffset{0.0, 0.0};
    PreviewMode::Ptr _mode;
    PreviewLayout _layout;
};

}  // namespace lumo::plugin_common
