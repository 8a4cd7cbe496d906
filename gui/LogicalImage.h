#pragma once

#include <list>
#include <map>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/SharedPtrCount.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "gui/AutoSignal.h"
#include "gui/Canvas.h"
#include "imaging/TileLayout.h"
#include "imaging/TileRequestExecutor.h"

namespace lumo::gui {

// The tiles known to one owner's draws and the tile requests made for it; when its last owner
// lets it go, the requests still running are cancelled.
class TileRequestContext {
public:
    TileRequestContext() = default;
    TileRequestContext(const TileRequestContext&) = delete;
    TileRequestContext& operator=(const TileRequestContext&) = delete;
    ~TileRequestContext();

    std::map<math::Vec2i, util::SharedPtr<const imaging::ImageTile>, imaging::TileCoordinateOrder>
        tiles;
    std::list<util::WeakSharedPtr<imaging::RequestHandle>> handles;
};

// What image-showing widgets draw: an image with an optimal size that puts itself on a canvas
// into a rectangle or polygon and tells its observers when it changes. Created through
// makeShared, which gives it a weak reference to itself.
class LogicalImage {
public:
    using Ptr = util::SharedPtr<LogicalImage>;
    using Context = util::SharedPtr<TileRequestContext>;

    LogicalImage() = default;
    LogicalImage(const LogicalImage&) = delete;
    LogicalImage& operator=(const LogicalImage&) = delete;
    virtual ~LogicalImage() = default;

    virtual math::Vec2i optimalSize() const = 0;
    virtual util::SharedPtr<imaging::Image> toImage(const math::Vec2i& size);
    virtual void drawRect(Canvas& canvas, const Canvas::Rect& rect, const CornerColors& colors,
                          int32_t edgeMask, const Context& context) = 0;
    virtual void drawPolygon(Canvas& canvas, const CanvasPoints& points,
                             const GuiTransform& imageTransform, bool antialiased,
                             const Context& context) = 0;
    virtual void drawTransformedRect(Canvas& canvas, const Canvas::Rect& rect,
                                     const GuiTransform& imageTransform, const Context& context);
    virtual void drawInRoundedRect(Canvas& canvas, const Canvas::Rect& rect,
                                   const GuiTransform& imageTransform, bool antialiased,
                                   const Context& context, double radius);
    virtual void cancelRequests() {}

    template <class T>
    static util::SharedPtr<T> makeShared(T* image) {
        util::SharedPtr<T> shared(image);
        image->_weakSelf = util::WeakSharedPtr<LogicalImage>(shared);
        return shared;
    }
    // The same for images whose destruction must run on the GUI thread (their signals and
    // their waits for GUI-thread calls): when the last reference goes on another thread, the
    // deletion is handed to the GUI thread, and weak references fail from that moment on.
    template <class T>
    static util::SharedPtr<T> makeSharedReleasedOnGuiThread(T* image) {
        LogicalImage* base = image;
        auto* count = new util::SharedPtrCount(
            util::Function0<void>([base] { LogicalImage::releaseOnGuiThread(base); }));
        util::SharedPtr<T> shared(image, count);
        // The shared pointer holds its own reference now; the block's first one goes.
        util::SharedPtrCount::releaseRef(count);
        image->_weakSelf = util::WeakSharedPtr<LogicalImage>(shared);
        return shared;
    }
    util::WeakSharedPtr<LogicalImage> weakSelf() const { return _weakSelf; }
    void drawRectAntialiased(Canvas& canvas, const Canvas::Rect& rect, const CornerColors& colors,
                             const Context& context) {
        drawRect(canvas, rect, colors, 15, context);
    }
    int height() const { return optimalSize().y; }

    AutoSignal<util::Signal0> sizeChanged;
    AutoSignal<util::Signal0> changed;
    AutoSignal<util::Signal1<math::Recti>> areaChanged;

private:
    static void releaseOnGuiThread(LogicalImage* image);

    util::WeakSharedPtr<LogicalImage> _weakSelf;
};

// A logical image of one ready image.
class SimpleLogicalImage : public LogicalImage {
public:
    static util::SharedPtr<SimpleLogicalImage> create(const util::SharedPtr<imaging::Image>& image,
                                                      const math::Vec2i& sizeOverride);

    void setImage(const util::SharedPtr<imaging::Image>& image, const math::Vec2i& sizeOverride);
    void setAllowStale(bool allow) { _allowStale = allow; }

    math::Vec2i optimalSize() const override { return _size; }
    util::SharedPtr<imaging::Image> toImage(const math::Vec2i& size) override;
    void drawRect(Canvas& canvas, const Canvas::Rect& rect, const CornerColors& colors,
                  int32_t edgeMask, const Context& context) override;
    void drawPolygon(Canvas& canvas, const CanvasPoints& points, const GuiTransform& imageTransform,
                     bool antialiased, const Context& context) override;

private:
    SimpleLogicalImage() = default;

    util::SharedPtr<imaging::Image> _image;
    math::Vec2i _size{0, 0};
    bool _allowStale = true;
};

}  // namespace lumo::gui
