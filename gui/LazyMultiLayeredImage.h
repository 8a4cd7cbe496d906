#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "common/libs/stdlib/math/GenColor.h"
#include "common/libs/stdlib/math/RectOverlap.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Function.h"
#include "eos/src/Core/MainThreadCaller.h"
#include "gui/LogicalImage.h"
#include "gui/TileMatching.h"
#include "imaging/DrawParameters.h"

namespace lumo::gui {

// The logical image of the products' preview: layers of images of one picture at several
// resolutions or versions, drawn from whatever tiles their sources have stored. Each part of
// the destination takes the best stored tile of the first layer that has one; what no tile
// covers is filled with the background colour. Drawing never computes anything; it queues a
// request for the visible area of the best-sized image. The queued requests become tile
// requests when `requestTrigger` is emitted (after each painted frame); the tiles arrive on
// worker threads, are handed to the GUI thread and announce their area through `areaChanged`.
class LazyMultiLayeredImage : public LogicalImage {
public:
    using SourcePtr = util::SharedPtr<imaging::ImageSource>;
    using SourceSignal = AutoSignal<util::Signal1<SourcePtr>>;

    // The first outstanding tile request of this image for a source, and the end of the last.
    SourceSignal computationStarted{0};
    SourceSignal computationFinished{0};
    // Issues the queued requests; the owner has it emitted after each painted frame.
    AutoSignal<util::Signal0> requestTrigger{0};
    CoalescingAutoSignal<util::Signal1<util::WeakSharedPtr<LogicalImage>>> layersChanged{1};

    using TileMatchingStrategy = gui::TileMatchingStrategy;
    using DefaultMatchingStrategy = gui::DefaultMatchingStrategy;
    using VersionMatchingStrategy = gui::VersionMatchingStrategy;
    using ClosestVersionMatchingStrategy = gui::ClosestVersionMatchingStrategy;
    using Strategy = util::SharedPtr<TileMatchingStrategy>;
    using ImagePtr = util::SharedPtr<imaging::Image>;
    using Size = math::GenVec<double, 2>;
    // (requested size, optimal size, image size, current parameters) -> parameters.
    using TileParamsFunction = std::function<imaging::DrawParameters(
        const Size&, const Size&, const Size&, const imaging::DrawParameters&)>;

    // One queued request: the requested part of the chosen image, its centre, the requested
    // size and the owner's context.
    struct PendingRequest {
        ImagePtr image;
        math::Vec2i centre;
        Size requestedSize;
        Context context;
    };

    static util::SharedPtr<LazyMultiLayeredImage> create(const math::Vec2i& optimalSize,
                                                         bool requestWholeImage);
    ~LazyMultiLayeredImage() override;

    math::Vec2i optimalSize() const override { return _optimalSize; }
    // For owners whose picture changes size; the layers are not touched.
    void setOptimalSize(const math::Vec2i& size) { _optimalSize = size; }
    void drawRect(Canvas& canvas, const Canvas::Rect& rect, const CornerColors& colors,
                  int32_t edgeMask, const Context& context) override;
    void drawPolygon(Canvas& canvas, const CanvasPoints& points, const GuiTransform& transform,
                     bool antialiased, const Context& context) override;
    // The same without a canvas: only the whole image is requested.
    void requestWithoutCanvas(const Size& drawnSize, const Context& context);

    virtual void clearLayers(bool notify);
    virtual void clearLayer(size_t layer, bool notify);
    virtual void addLayer(const Strategy& strategy, bool notify);
    virtual void addLayer(const std::vector<ImagePtr>& images, const Strategy& strategy,
                          bool notify);
    virtual void addImage(size_t layer, const ImagePtr& image, bool notify);
    virtual ImagePtr image(size_t layer, size_t index) const;
    // The image of layer 0 that best suits a drawing of `size` pixels.
    virtual ImagePtr imageForSize(const Size& size) const;

    size_t layerCount() const { return _layers.size(); }
    size_t layerImageCount(size_t layer) const;
    void setTileParamsFunction(const TileParamsFunction& function) { _tileParams = function; }
    void setBackgroundColor(const math::GenColorRGBA<float>& color, bool notify);
    const math::GenColorRGBA<float>& backgroundColor() const { return _background; }
    void setRequestsEnabled(bool enabled) { _requestsEnabled = enabled; }
    void suspendRequestsFor(const ImagePtr& image);
    void resumeRequestsFor(const ImagePtr& image);
    // Queues a request for the tiles of `rect` in the image that imageForSize(size) chooses.
    void requestImage(const math::Recti& rect, const Size& size, const Context& context);
    const std::vector<PendingRequest>& pendingRequests() const { return _pending; }
    // Cancels every outstanding tile request of this image.
    void cancelRequests() override;
    // Cancels the outstanding tile requests of this image for the image's source.
    void cancelRequestsFor(const ImagePtr& image);
    // Whether this image has an outstanding tile request for the image's source.
    bool isComputing(const ImagePtr& image) const;
    // The calls handed to the GUI thread and not yet pruned (a diagnostic).
    size_t mainThreadCallCount();
    // Any number of calls before the queued emission runs give one emission.
    void notifyLayersChanged();

    static imaging::DrawParameters defaultTileParams(const Size& requested, const Size& optimal,
                                                     const Size& imageSize,
                                                     const imaging::DrawParameters& current);

protected:
    // Subclasses are made shared through makeSharedReleasedOnGuiThread, like create does.
    LazyMultiLayeredImage(const math::Vec2i& optimalSize, bool requestWholeImage);

private:
    struct Layer {
        Strategy strategy;
        std::vector<util::WeakSharedPtr<imaging::Image>> images;
        struct SourceConnection {
            util::Connection connection;
            util::WeakSharedPtr<imaging::ImageSource> source;
        };
        std::vector<SourceConnection> connections;
    };

    // The drawn size times the canvas scale, at most the optimal size; false (after the
    // report) when it is empty.
    bool requestedSize(const Size& drawn, const Size& canvasScale, Size& size) const;
    bool findTile(const math::GuiRect& m, const Size& size, TileDrawInfo& info) const;
    void applyTileParams(const TileDrawInfo& info, const Size& size) const;
    void connectSource(Layer& layer, const ImagePtr& image);
    // The bounding box, in the source's unit square, of the part of `destination` the canvas
    // shows; false when none of it shows.
    static bool visibleUnitRect(Canvas& canvas, const CanvasPoints& destination,
                                const std::function<CanvasPoint(const CanvasPoint&)>& toSource,
                                math::GuiRect& unit);
    // Marks what lies outside the shown part of `destination` as covered, so that the covering
    // walks only the stored tiles on screen; false when nothing shows.
    static bool coverHidden(Canvas& canvas, const CanvasPoints& destination,
                            const std::function<CanvasPoint(const CanvasPoint&)>& toSource,
                            const Size& size, math::RectOverlap<double>& overlap);
    void requestVisible(Canvas& canvas, const CanvasPoints& destination,
                        const std::function<CanvasPoint(const CanvasPoint&)>& toSource,
                        const Size& size, const Context& context);
    void onLayersChanged(const util::WeakSharedPtr<LogicalImage>& self);
    void processPendingRequests();
    void issueRequest(const PendingRequest& request);
    // Any thread: hands a tile record over to the GUI thread.
    static void onTilesComputed(const util::WeakSharedPtr<LogicalImage>& self, const Size& size,
                                const util::WeakSharedPtr<TileRequestContext>& context,
                                const imaging::ComputedTileInfo& info);
    void onTileDelivered(const Size& size, const util::WeakSharedPtr<TileRequestContext>& context,
                         const imaging::ComputedTileInfo& info);
    void cancelHandles();
    enum HandleStep { Keep, Drop, Stop };
    // Under the handle mutex: drops the handles that are gone and offers each other one to
    // `visit`, which keeps it, drops it or ends the walk.
    void walkHandles(const std::function<HandleStep(imaging::RequestHandle&)>& visit);

    math::Vec2i _optimalSize;
    std::vector<Layer> _layers;
    math::GenColorRGBA<float> _background{0, 0, 0, 0};
    std::list<util::WeakSharedPtr<imaging::RequestHandle>> _handles;
    bool _requestWholeImage;
    TileParamsFunction _tileParams;
    bool _requestsEnabled = true;
    thread::Mutex _handleMutex;
    thread::Mutex _callMutex;
    std::list<util::SharedPtr<eos::CallHandle>> _mainThreadCalls;
    std::vector<PendingRequest> _pending;
    std::map<SourcePtr, int> _computeTileMap;
    std::set<SourcePtr> _suspended;
};

}  // namespace lumo::gui
