/*
 * Holds the shared groundwork of logical images and the simple kind that wraps one image. The base
 * class reduces its special rectangle drawings to drawPolygon, so a subclass gets them from its
 * own polygon drawing. The simple kind stores an image with a logical size, which may differ from
 * the image's pixel size, and announces changes through signals. Cleanup is handled here too: a
 * request context cancels what is still running when it goes, and images can be deleted on the GUI
 * thread.
 */
#include "gui/LogicalImage.h"

#include <exception>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "gui/Application.h"
#include "gui/CanvasGeometry.h"

namespace lumo::gui {

TileRequestContext::~TileRequestContext() {
    // The handles are held weakly, so requests that are already gone are skipped.
    for (const auto& weak : handles) {
        const util::SharedPtr<imaging::RequestHandle> handle = weak.lock();
        if (!handle || handle->isCanceled()) {
            continue;
        }
        // An exception leaving a destructor would end the program. Catching it inside the loop
        // also lets the remaining handles be cancelled.
        try {
            handle->cancel();
        } catch (const std::exception& e) {
            LUMO_LOGF(ERROR, "Exception occured: %*") % e.what();
        }
    }
    handles.clear();
    tiles.clear();
}

// Takes over ownership: the image may be deleted before this returns or later, so the caller must
// not use it afterwards. Without an application there is no thread to hand it to, and it is
// deleted on the spot.
void LogicalImage::releaseOnGuiThread(LogicalImage* image) {
    Application* app = hasApplication() ? application() : nullptr;
    if (!app || app->isGuiThread()) {
        delete image;
        return;
    }
    // Deleted by the call itself, not by its destruction: the posting thread may let go of the
    // call last.
    app->callInMainThread(util::Function0<void>([image] { delete image; }));
}

// The fallback for kinds that cannot give a single image: it reports the failure, and a caller
// that gets past the report receives null.
util::SharedPtr<imaging::Image> LogicalImage::toImage(const math::Vec2i&) {
    LUMO_FAIL("false");
    return util::SharedPtr<imaging::Image>();
}

void LogicalImage::drawTransformedRect(Canvas& canvas, const Canvas::Rect& rect,
                                       const GuiTransform& imageTransform, const Context& context) {
    // The corners go round the outline; for (0, 0) to (4, 2) they are (0, 0), (4, 0), (4, 2), (0,
    // 2). Swapping two neighbours would make the edges cross.
    drawPolygon(canvas,
                {CanvasPoint(rect.mins.x, rect.mins.y), CanvasPoint(rect.maxs.x, rect.mins.y),
                 CanvasPoint(rect.maxs.x, rect.maxs.y), CanvasPoint(rect.mins.x, rect.maxs.y)},
                imageTransform, false, context);
}

void LogicalImage::drawInRoundedRect(Canvas& canvas, const Canvas::Rect& rect,
                                     const GuiTransform& imageTransform, bool antialiased,
                                     const Context& context, double radius) {
    // Only the outline is rounded; the image is placed by imageTransform just as in any other
    // polygon.
    drawPolygon(canvas, geometry::roundedRectPoints(rect, radius, 1.0), imageTransform, antialiased,
                context);
}

util::SharedPtr<SimpleLogicalImage> SimpleLogicalImage::create(
    const util::SharedPtr<imaging::Image>& image, const math::Vec2i& sizeOverride) {
    const util::SharedPtr<SimpleLogicalImage> created = makeShared(new SimpleLogicalImage());
    created->setImage(image, sizeOverride);
    return created;
}

void SimpleLogicalImage::setImage(const util::SharedPtr<imaging::Image>& image,
                                  const math::Vec2i& sizeOverride) {
    math::Vec2i size = sizeOverride;
    // An override of (0, 0) means the image's own size. Without an image it stays (0, 0), which is
    // reported below if it is a change.
    if (size == math::Vec2i(0, 0) && image) {
        size = image->size();
    }
    // Compares the pointer and not the pixels: setting the same image again at the same size emits
    // nothing, even if its content has changed.
    if (image.get() == _image.get() && size == _size) {
        return;
    }
    const bool sizeChangedNow = size != _size;
    if (size == math::Vec2i(0, 0)) {
        LUMO_FAIL("size_override != math::Vec2i(0, 0)");
    }
    // Both fields are stored before the first signal, so a listener that reads this object back
    // sees the new size and image together.
    _size = size;
    _image = image;
    if (sizeChangedNow) {
        sizeChanged.emit();
    }
    changed.emit();
    // The area is in image pixels, not logical size: an 800 x 600 image with an override of 400 x
    // 300 announces 800 x 600.
    areaChanged.emit(math::Recti(math::Vec2i(0, 0), image ? image->size() : size));
}

util::SharedPtr<imaging::Image> SimpleLogicalImage::toImage(const math::Vec2i& size) {
    if (size != math::Vec2i(0, 0)) {
        LUMO_FAIL("size == math::Vec2i(0, 0)");
    }
    // The image comes back in its own size, whatever was asked for; a size other than (0, 0) is
    // reported first.
    return _image;
}

void SimpleLogicalImage::drawRect(Canvas& canvas, const Canvas::Rect& rect,
                                  const CornerColors& colors, int32_t edgeMask, const Context&) {
    // An empty mask means no edge needs smoothing, so the plain tile drawing is enough.
    if (edgeMask == 0) {
        canvas.drawImageTiles(_image, rect, _allowStale, colors, 1);
    } else {
        canvas.drawImageAntialiased(_image, rect, _allowStale, colors, edgeMask);
    }
}

void SimpleLogicalImage::drawPolygon(Canvas& canvas, const CanvasPoints& points,
                                     const GuiTransform& imageTransform, bool antialiased,
                                     const Context&) {
    if (!_image) {
        // With no image the polygon is filled in half-transparent red, which makes the gap visible
        // on screen; antialiased has no effect then.
        canvas.fillPolygonImpl(points, CanvasColor(1, 0, 0, 0.5f));
    } else if (antialiased) {
        canvas.drawImageInPolygonAntialiased(points, _image, imageTransform, _allowStale,
                                             CanvasColors(), std::vector<bool>());
    } else {
        canvas.drawImageInPolygonImpl(points, _image, imageTransform, _allowStale, CanvasColors());
    }
}

}  // namespace lumo::gui
