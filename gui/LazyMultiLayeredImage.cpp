/*
 * Draws a logical image from whatever tiles its layers have stored and asks for the missing ones.
 * A draw call covers the destination piece by piece with the tiles the strategies find, then
 * queues a request for the visible part. When requestTrigger fires, the queue is turned into tile
 * requests; their callbacks post each result to the GUI thread, where onTileDelivered emits the
 * change signals that lead to the next draw. Layers, queue and counters belong to the GUI thread,
 * while the handle list and the list of posted calls each have a mutex.
 */
#include "gui/LazyMultiLayeredImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/ConvexPolygon.h"
#include "common/libs/stdlib/math/RectOverlap.h"
#include "gui/CanvasGeometry.h"
#include "imaging/Image.h"
#include "imaging/TileOrderScoreFunctions.h"

namespace lumo::gui {

namespace {

using Polygon = math::ConvexPolygon<double>;

// Measured in requested pixels. Rounding in the overlap arithmetic can leave slivers this thin,
// which are not worth a tile search.
constexpr double kDegenerate = 1e-7;
// A safety net: every pass covers part of the destination, so this is never reached by a
// sound strategy.
constexpr int kMaxCoveringPasses = 100000;
// The posted calls are pruned only past this many, so that a burst of tiles does not scan them.
constexpr size_t kCallPruneThreshold = 300;

using Lock = thread::ScopedLock<thread::Mutex>;
using Tile = util::SharedPtr<const imaging::ImageTile>;

Polygon polygonOf(const math::GuiRect& r) {
    return Polygon(CanvasPoints{CanvasPoint(r.mins.x, r.mins.y), CanvasPoint(r.maxs.x, r.mins.y),
                                CanvasPoint(r.maxs.x, r.maxs.y), CanvasPoint(r.mins.x, r.maxs.y)});
}

bool degenerate(const math::GuiRect& m) {
    return m.mins.x >= m.maxs.x || m.mins.y >= m.maxs.y || m.width() <= kDegenerate ||
           m.height() <= kDegenerate;
}

// Tested apart from degenerate, because comparisons with NaN are false and such a rectangle would
// pass there as a usable one.
bool hasNaN(const math::GuiRect& m) {
    return std::isnan(m.mins.x) || std::isnan(m.mins.y) || std::isnan(m.maxs.x) ||
           std::isnan(m.maxs.y);
}

CornerColors all(const math::GenColorRGBA<float>& c) {
    return {c, c, c, c};
}

}  // namespace

util::SharedPtr<LazyMultiLayeredImage> LazyMultiLayeredImage::create(const math::Vec2i& optimalSize,
                                                                     bool requestWholeImage) {
    // A tile callback may hold the last reference on another thread, so the release is handed to
    // the GUI thread, where the destructor can work on the layers and connections.
    return makeSharedReleasedOnGuiThread(new LazyMultiLayeredImage(optimalSize, requestWholeImage));
}

LazyMultiLayeredImage::LazyMultiLayeredImage(const math::Vec2i& optimalSize, bool requestWholeImage)
    : _optimalSize(optimalSize),
      _requestWholeImage(requestWholeImage),
      _tileParams(&LazyMultiLayeredImage::defaultTileParams) {
    // The handler works from the weak reference that notifyLayersChanged passes along, so a
    // delivery that comes after the object is gone does nothing. The cast holds because the signal
    // is notified with this object's own reference.
    layersChanged.connectCoalesced([](const util::WeakSharedPtr<LogicalImage>& self) {
        if (const util::SharedPtr<LogicalImage> image = self.lock()) {
            static_cast<LazyMultiLayeredImage*>(image.get())->onLayersChanged(self);
        }
    });
    // Drawing just queues requests; they are issued when this trigger fires.
    requestTrigger.connect(util::Function0<void>([this] { processPendingRequests(); }));
}

// Destructors do not throw: an exception from a cancel ends the program.
LazyMultiLayeredImage::~LazyMultiLayeredImage() {
    cancelHandles();
    for (size_t i = 0; i < _layers.size(); ++i) {
        Layer& layer = _layers[i];
        for (const auto& weak : layer.images) {
            const ImagePtr image = weak.lock();
            // Requests are made for images of the first layer, since imageForSize looks nowhere
            // else. The sources of the other layers are therefore left alone.
            if (i == 0 && image) {
                // Ends other users' requests of the source too.
                image->source()->cancelRequests();
            }
        }
        for (auto& c : layer.connections) {
            // The connection belongs to the source's signal, so it is touched only while the
            // source still exists.
            if (c.source.lock() && c.connection.connected()) {
                c.connection.disconnect();
            }
        }
    }
    std::list<util::SharedPtr<eos::CallHandle>> calls;
    {
        // The list is taken out under the mutex and worked through without it, so that no wait
        // happens while the mutex is held.
        Lock lock(_callMutex);
        calls.swap(_mainThreadCalls);
    }
    for (const auto& call : calls) {
        call->cancel();
        // Cancelling may come too late for a call that is already running, so its end is awaited
        // before the members go away.
        call->wait();
    }
}

void LazyMultiLayeredImage::onLayersChanged(const util::WeakSharedPtr<LogicalImage>&) {
    changed.emit();
    // Areas are reported in pixels of the optimal size, so this rectangle stands for the whole
    // image.
    areaChanged.emit(math::Recti(math::Vec2i(0, 0), _optimalSize));
}

void LazyMultiLayeredImage::notifyLayersChanged() {
    layersChanged.notify(weakSelf());
}

void LazyMultiLayeredImage::setBackgroundColor(const math::GenColorRGBA<float>& color,
                                               bool notify) {
    // Setting the same colour again causes no redraw.
    if (color == _background) {
        return;
    }
    _background = color;
    if (notify) {
        notifyLayersChanged();
    }
}

// Ties an image to a layer without owning it: the image, its source and this object are all
// referenced weakly. Whoever adds an image has to keep it alive, or the layer entry expires. A
// source that outlives this object finds nothing to notify.
void LazyMultiLayeredImage::connectSource(Layer& layer, const ImagePtr& image) {
    layer.images.push_back(util::WeakSharedPtr<imaging::Image>(image));
    const util::WeakSharedPtr<LogicalImage> self = weakSelf();
    Layer::SourceConnection c;
    c.source = util::WeakSharedPtr<imaging::ImageSource>(image->source());
    c.connection = image->source()->invalidated().connect(util::Function0<void>([self] {
        if (const util::SharedPtr<LogicalImage> alive = self.lock()) {
            static_cast<LazyMultiLayeredImage*>(alive.get())->notifyLayersChanged();
        }
    }));
    layer.connections.push_back(c);
}

void LazyMultiLayeredImage::addLayer(const Strategy& strategy, bool notify) {
    addLayer(std::vector<ImagePtr>(), strategy, notify);
}

void LazyMultiLayeredImage::addLayer(const std::vector<ImagePtr>& images, const Strategy& strategy,
                                     bool notify) {
    LUMO_ASSERT(isGuiThread());
    Layer layer;
    // A layer without a strategy would be skipped by findTile, so a null one is replaced by the
    // default.
    layer.strategy = strategy ? strategy : Strategy(new DefaultMatchingStrategy());
    for (const ImagePtr& image : images) {
        if (!image) {
            LUMO_FAIL("imgs[i]");
            // Skipped images leave no gap in the numbering: from a, null, b the layer gets a at
            // index 0 and b at index 1.
            continue;
        }
        connectSource(layer, image);
    }
    // The order of adding is the order of searching, so a new layer serves only the areas for
    // which the earlier ones have no tile.
    _layers.push_back(std::move(layer));
    if (notify) {
        notifyLayersChanged();
    }
}

void LazyMultiLayeredImage::addImage(size_t layer, const ImagePtr& image, bool notify) {
    if (!(layer < _layers.size() && image)) {
        LUMO_FAIL("layer < _layers.size() && img");
        return;
    }
    connectSource(_layers[layer], image);
    if (notify) {
        notifyLayersChanged();
    }
}

LazyMultiLayeredImage::ImagePtr LazyMultiLayeredImage::image(size_t layer, size_t index) const {
    if (!(layer < _layers.size() && index < _layers[layer].images.size())) {
        LUMO_FAIL("layer < _layers.size() && index < _layers[layer].images.size()");
        return ImagePtr();
    }
    // The answer is null as well when the index is valid but the image has expired.
    return _layers[layer].images[index].lock();
}

size_t LazyMultiLayeredImage::layerImageCount(size_t layer) const {
    // Expired images are counted too, which keeps the indexes of the others stable.
    return layer < _layers.size() ? _layers[layer].images.size() : 0;
}

void LazyMultiLayeredImage::clearLayer(size_t layer, bool notify) {
    LUMO_ASSERT(isGuiThread());
    if (layer >= _layers.size()) {
        LUMO_FAIL("layer >= 0 && layer < _layers.size()");
        return;
    }
    // The emptied layer keeps its place so that the indexes of later layers stay valid. The null
    // strategy makes findTile pass over it.
    _layers[layer].strategy = Strategy();
    _layers[layer].images.clear();
    if (notify) {
        notifyLayersChanged();
    }
}

void LazyMultiLayeredImage::clearLayers(bool notify) {
    LUMO_ASSERT(isGuiThread());
    // The queued requests refer to images of the layers about to go. Requests already issued run
    // on; their results still lower the counters in onTileDelivered, which then stops at the empty
    // layer list.
    _pending.clear();
    for (size_t i = 0; i < _layers.size(); ++i) {
        clearLayer(i, false);
    }
    _layers.clear();
    if (notify) {
        notifyLayersChanged();
    }
}

// Picks the image of the first layer that suits a requested size, by the smallest squared distance
// in two classes. Candidates are at least as large as the request and at most twice as large on
// both axes; all others are a fallback. For 100 by 100, an image of 150 by 150 wins over one of 90
// by 90, although the latter is nearer. The result is null when no image is alive.
LazyMultiLayeredImage::ImagePtr LazyMultiLayeredImage::imageForSize(const Size& size) const {
    if (_layers.empty()) {
        return ImagePtr();
    }
    ImagePtr candidate, fallback;
    double bestCandidate = std::numeric_limits<double>::max();
    double bestFallback = std::numeric_limits<double>::max();
    for (const auto& weak : _layers[0].images) {
        const ImagePtr image = weak.lock();
        if (!image) {
            continue;
        }
        const double dx = image->size().x - size.x;
        const double dy = image->size().y - size.y;
        const double e = dx * dx + dy * dy;
        if (0 <= dx && dx <= size.x && 0 <= dy && dy <= size.y) {
            if (e < bestCandidate) {
                bestCandidate = e;
                candidate = image;
            }
        } else if (e < bestFallback) {
            bestFallback = e;
            fallback = image;
        }
    }
    return candidate ? candidate : fallback;
}

imaging::DrawParameters LazyMultiLayeredImage::defaultTileParams(const Size& D, const Size& optimal,
                                                                 const Size& image,
                                                                 const imaging::DrawParameters&) {
    // The diagonals are compared, so one ratio covers both axes. An image of 200 by 200 drawn at
    // 100 by 100 gives 0.5, which already selects mipmap 1.
    const double ratio = std::hypot(D.x, D.y) / std::hypot(image.x, image.y);
    const uint32_t mipmap = ratio <= 0.5 ? 1 : 0;
    auto whole = [](double v) { return v == std::floor(v); };
    const bool smaller = image.x < optimal.x || image.y < optimal.y;
    // Enlarging by whole factors on both axes does not count here. With an image and an optimal
    // size of 100 by 100, drawing at 200 by 200 passes 0 as the last parameter, and drawing at 250
    // by 250 passes 1.
    const bool enlarged =
        image.x < D.x && image.y < D.y &&
        !(whole(D.x) && whole(D.y) && whole(D.x / image.x) && whole(D.y / image.y));
    return imaging::DrawParameters(mipmap, 1, smaller || enlarged ? 1 : 0);
}

bool LazyMultiLayeredImage::requestedSize(const Size& drawn, const Size& s, Size& D) const {
    // The size in device pixels, capped by the optimal size on each axis: 300 units at scale 2 ask
    // for 600 pixels, but get 500 if that is the optimal width.
    D = Size(std::min(drawn.x * s.x, double(_optimalSize.x)),
             std::min(drawn.y * s.y, double(_optimalSize.y)));
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(D.x > 0) || !(D.y > 0)) {
        LUMO_FAIL_MSG("optimalSize.x > 0 && optimalSize.y > 0",
                      "Request to draw logical image of zero optimal size ignored!");
        return false;
    }
    return true;
}

// Asks the layers in order and takes the first hit, even if a later layer would have a better
// tile. The rectangle is in requested pixels, within 0 to D.
bool LazyMultiLayeredImage::findTile(const math::GuiRect& m, const Size& D,
                                     TileDrawInfo& info) const {
    for (const Layer& layer : _layers) {
        if (!layer.strategy) {
            continue;
        }
        // Reset for each layer, so that nothing a failed search wrote is carried into the next
        // one.
        info = TileDrawInfo();
        layer.strategy->findBestTile(layer.images, m, D, info);
        if (info.found) {
            return true;
        }
    }
    return false;
}

// The parameters depend on the drawn size, so they are set again for each tile found. The tile is
// shared with the image's storage and keeps them until the next call.
void LazyMultiLayeredImage::applyTileParams(const TileDrawInfo& info, const Size& D) const {
    if (!_tileParams || !info.tile || !info.image) {
        return;
    }
    const Size imageSize(info.image->size().x, info.image->size().y);
    const imaging::DrawParameters params = _tileParams(D, Size(_optimalSize.x, _optimalSize.y),
                                                       imageSize, info.tile->drawParameters());
    // Sampling parameters are drawing state of the stored tile, not its pixels.
    const_cast<imaging::ImageTile&>(*info.tile).setDrawParameters(params);
}

void LazyMultiLayeredImage::requestWithoutCanvas(const Size& drawn, const Context& context) {
    Size D;
    // There is no canvas to give a scale, so the drawn size is taken as device pixels.
    if (requestedSize(drawn, Size(1, 1), D)) {
        requestImage(math::Recti(math::Vec2i(0, 0), _optimalSize), D, context);
    }
}

// Covers the rectangle greedily in a space of D.x by D.y requested pixels. Each pass takes the
// largest area still open, finds a tile for it, marks the tile's destination as covered and draws
// it. Areas without a tile get the background colour.
void LazyMultiLayeredImage::drawRect(Canvas& canvas, const Canvas::Rect& rect, const CornerColors&,
                                     int32_t edgeMask, const Context& context) {
    Size D;
    if (!requestedSize(Size(rect.width(), rect.height()), canvas.transform().scale(), D)) {
        return;
    }
    if (_layers.empty()) {
        canvas.fillRectGradient(rect, all(_background));
        return;
    }
    const CanvasPoints corners = polygonOf(rect).vertices();
    // Maps canvas points to 0 to 1 across the rectangle, the form in which the visibility helpers
    // expect image positions.
    const auto toUnit = [&rect](const CanvasPoint& p) {
        return CanvasPoint((p.x - rect.mins.x) / rect.width(), (p.y - rect.mins.y) / rect.height());
    };
    math::RectOverlap<double> overlap(D.x, D.y);
    const bool shown = coverHidden(canvas, corners, toUnit, D, overlap);
    // Canvas units per requested pixel: a rectangle 200 wide with D.x of 400 gives 0.5.
    const double fx = rect.width() / D.x;
    const double fy = rect.height() / D.y;
    for (int pass = 0; shown && pass < kMaxCoveringPasses && !overlap.isFullyOverlapped(); ++pass) {
        const math::GuiRect m = overlap.largestNonOverlappedRect();
        if (hasNaN(m)) {
            LUMO_FAIL(
                "!isNaN(maxRect.mins.x) && !isNaN(maxRect.mins.y) && "
                "!isNaN(maxRect.maxs.x) && !isNaN(maxRect.maxs.y)");
            break;
        }
        // The open area offered is the largest one, so once it is a sliver there is nothing left
        // worth drawing.
        if (degenerate(m)) {
            overlap.addRect(m);
            break;
        }
        TileDrawInfo td;
        if (!findTile(m, D, td)) {
            // Marked as covered although no tile was found; otherwise the next pass would get the
            // same area again and make no progress.
            overlap.addRect(m);
            canvas.fillRectGradient(
                Canvas::Rect(CanvasPoint(rect.mins.x + m.mins.x * fx, rect.mins.y + m.mins.y * fy),
                             CanvasPoint(rect.mins.x + m.maxs.x * fx, rect.mins.y + m.maxs.y * fy)),
                all(_background));
            continue;
        }
        if (!(td.tile && td.image)) {
            LUMO_FAIL("td.tile && td.image");
            overlap.addRect(m);
            continue;
        }
        // The tile's whole destination is marked, which can reach beyond the area asked for, so
        // that later passes do not draw over it.
        overlap.addRect(td.destinationRect);
        applyTileParams(td, D);
        const math::Vec2i count = td.layout.tileCount;
        // Bits 1, 2, 4 and 8 stand for the left, right, top and bottom edge. A tile gets a bit
        // where it lies on the border of the tile grid, as smoothing inner edges would show seams
        // between tiles. The first tile of a grid of 3 by 1 gets 1, 4 and 8, so 13.
        int mask = (td.position.x == 0 ? 1 : 0) | (td.position.x == count.x - 1 ? 2 : 0) |
                   (td.position.y == 0 ? 4 : 0) | (td.position.y == count.y - 1 ? 8 : 0);
        mask &= edgeMask;
        const math::GuiRect& exact = td.sourceRectExact;
        const math::Recti& snapped = td.sourceRect;
        // When the exact source area starts inside the snapped one, the drawn edge is a cut
        // through the tile and not its border, so it is not smoothed. The three tests below do the
        // same for the other edges.
        if (exact.mins.x > snapped.mins.x) {
            mask &= ~1;
        }
        if (snapped.maxs.x > exact.maxs.x) {
            mask &= ~2;
        }
        if (exact.mins.y > snapped.mins.y) {
            mask &= ~4;
        }
        if (snapped.maxs.y > exact.maxs.y) {
            mask &= ~8;
        }
        const double W = td.image->size().x;
        const double H = td.image->size().y;
        // The exact area is relative to the tile; adding the tile's origin makes it relative to
        // the whole image.
        const math::GuiRect R(exact.mins + CanvasPoint(td.tileOrigin.x, td.tileOrigin.y),
                              exact.maxs + CanvasPoint(td.tileOrigin.x, td.tileOrigin.y));
        // Maps image pixels to canvas units. With an image 1000 wide in a rectangle 500 wide that
        // starts at 20, pixel 400 lands at 220.
        auto P = [&](double x, double y) {
            return CanvasPoint(rect.mins.x + x / W * rect.width(),
                               rect.mins.y + y / H * rect.height());
        };
        CanvasPolygon polygon;
        polygon.points = {P(R.mins.x, R.mins.y), P(R.mins.x, R.maxs.y), P(R.maxs.x, R.maxs.y),
                          P(R.maxs.x, R.mins.y)};
        polygon.image = td.image;
        polygon.imageTransform.postScale(rect.width(), rect.height());
        // The shift is relative to the polygon's own corner. In the same example a tile that
        // starts at pixel 400 moves the image by -200, so that its origin falls on the rectangle's
        // left edge.
        polygon.imageTransform.postTranslate(-rect.width() * R.mins.x / W,
                                             -rect.height() * R.mins.y / H);
        polygon.allowStaleTiles = true;
        // Must follow the order of the points above, whose edges run left, bottom, right, top.
        // Hence the bit order 1, 8, 2, 4.
        polygon.linesAA = {(mask & 1) != 0, (mask & 8) != 0, (mask & 2) != 0, (mask & 4) != 0};
        canvas.drawPolygon(polygon);
    }
    // Requests come last and do not depend on what was drawn; issueRequest sorts out the tiles
    // that are already stored.
    requestVisible(canvas, corners, toUnit, D, context);
}

// Fills a polygon with the image placed by a transform that counts from the polygon's minimum
// corner. The covering runs as in drawRect, but collects pieces first, since the way of drawing
// depends on whether they all come from one image.
void LazyMultiLayeredImage::drawPolygon(Canvas& canvas, const CanvasPoints& points,
                                        const GuiTransform& transform, bool antialiased,
                                        const Context& context) {
    Size D;
    if (!requestedSize(transform.scale(), canvas.transform().scale(), D)) {
        return;
    }
    if (_layers.empty() || points.empty()) {
        if (_layers.empty() && !points.empty()) {
            canvas.fillPolygonImpl(points, _background);
        }
        return;
    }
    const CanvasPoint m0 = geometry::minimumCorner(points);
    // M takes canvas points to requested pixels: subtract the minimum corner, undo the transform
    // to reach 0 to 1, then scale by D. The tiles' destination rectangles are in that space, so
    // the polygon can be cut against them there.
    GuiTransform M = transform.inverse();
    M.preTranslate(-m0.x, -m0.y);
    M.postScale(D.x, D.y);
    CanvasPoints mapped;
    for (const CanvasPoint& p : points) {
        mapped.push_back(M.map(p));
    }
    const Polygon Q(mapped);

    struct Piece {
        ImagePtr image;
        CanvasPoints points;
    };
    const GuiTransform toUnit = transform.inverse();
    const auto unitOf = [&toUnit, m0](const CanvasPoint& p) {
        return toUnit.map(CanvasPoint(p.x - m0.x, p.y - m0.y));
    };
    std::vector<Piece> pieces;
    bool background = false;
    bool single = true;
    math::RectOverlap<double> overlap(D.x, D.y);
    const bool shown = coverHidden(canvas, points, unitOf, D, overlap);
    for (int pass = 0; shown && pass < kMaxCoveringPasses && !overlap.isFullyOverlapped(); ++pass) {
        const math::GuiRect m = overlap.largestNonOverlappedRect();
        if (hasNaN(m) || degenerate(m)) {
            overlap.addRect(m);
            break;
        }
        Polygon part;
        // The open area may lie outside the polygon, or touch it in a point or a line. It is then
        // marked as covered without a tile search.
        if (!Q.intersect(polygonOf(m), part) || part.size() < 3) {
            overlap.addRect(m);
            continue;
        }
        TileDrawInfo td;
        if (!findTile(m, D, td)) {
            background = true;
            overlap.addRect(m);
            continue;
        }
        overlap.addRect(td.destinationRect);
        applyTileParams(td, D);
        Polygon piece;
        if (Q.intersect(polygonOf(td.destinationRect), piece) && piece.size() >= 3) {
            // Comparing with the first piece is enough to learn whether all pieces share one
            // image.
            if (!pieces.empty() && pieces.front().image.get() != td.image.get()) {
                single = false;
            }
            pieces.push_back(Piece{td.image, piece.vertices()});
        }
    }
    // With one image the whole polygon is drawn in one call, so no seams between pieces can
    // appear.
    if (single && !pieces.empty()) {
        if (antialiased) {
            canvas.drawImageInPolygonAntialiased(points, pieces.front().image, transform, true,
                                                 CanvasColors(), std::vector<bool>());
        } else {
            canvas.drawImageInPolygonImpl(points, pieces.front().image, transform, true,
                                          CanvasColors());
        }
    } else {
        // The pieces were cut in requested pixels and have to return to canvas units before they
        // are drawn.
        const GuiTransform back = M.inverse();
        for (Piece& piece : pieces) {
            for (CanvasPoint& p : piece.points) {
                p = back.map(p);
            }
        }
        if (pieces.size() >= 2) {
            const CanvasPoint s = canvas.transform().scale();
            // A thousandth of a device pixel, expressed in canvas units: for scales 3 and 4 the
            // divisor is 5, which gives 0.0002.
            const double eps = 0.001 / std::hypot(s.x, s.y);
            std::vector<std::vector<CanvasPoint*>> groups;
            std::vector<std::vector<bool>> grouped(pieces.size());
            for (size_t i = 0; i < pieces.size(); ++i) {
                grouped[i].assign(pieces[i].points.size(), false);
            }
            // Neighbouring pieces were cut separately, so a corner they share can differ by
            // rounding. Corners closer than eps are gathered in groups, with at most one from each
            // later piece. The groups hold pointers into the pieces, whose point lists must not
            // change size until the averaging is done.
            for (size_t i = 0; i + 1 < pieces.size(); ++i) {
                for (size_t a = 0; a < pieces[i].points.size(); ++a) {
                    CanvasPoint& v = pieces[i].points[a];
                    std::vector<CanvasPoint*> group;
                    for (size_t j = i + 1; j < pieces.size(); ++j) {
                        for (size_t b = 0; b < pieces[j].points.size(); ++b) {
                            CanvasPoint& w = pieces[j].points[b];
                            if (!grouped[j][b] && std::fabs(w.x - v.x) < eps &&
                                std::fabs(w.y - v.y) < eps) {
                                grouped[j][b] = true;
                                group.push_back(&w);
                                break;
                            }
                        }
                    }
                    if (!group.empty()) {
                        group.push_back(&v);
                        groups.push_back(group);
                    }
                }
            }
            // Moving all corners of a group to their mean closes hairline gaps between the pieces.
            for (const auto& group : groups) {
                CanvasPoint mean(0, 0);
                for (const CanvasPoint* p : group) {
                    mean = mean + *p;
                }
                mean = CanvasPoint(mean.x / group.size(), mean.y / group.size());
                for (CanvasPoint* p : group) {
                    *p = mean;
                }
            }
        }
        // Painted across the whole polygon and before the pieces, which then cover it wherever
        // there is a tile.
        if (background) {
            canvas.fillPolygonImpl(points, _background);
        }
        // The pieces are drawn with or without anti-aliasing: leaving them out would show
        // only the background where tiles are stored.
        for (const Piece& piece : pieces) {
            const CanvasPoint pieceMin = geometry::minimumCorner(piece.points);
            GuiTransform t = transform;
            // The transform counts from the minimum corner of whatever polygon is drawn, and a
            // piece has its own. With the full polygon starting at 10 and the piece at 60, the
            // shift of -50 keeps the image in place.
            t.postTranslate(m0.x - pieceMin.x, m0.y - pieceMin.y);
            canvas.drawImageInPolygonImpl(piece.points, piece.image, t, true, CanvasColors());
        }
    }
    requestVisible(canvas, points, unitOf, D, context);
}

// Finds the bounding box, in 0 to 1 image coordinates, of the part of the destination inside the
// clipping rectangle. The clip is mapped back to canvas units as a polygon, because under a
// rotation it is no longer an upright rectangle. False means nothing is visible, and unit is then
// left unset.
bool LazyMultiLayeredImage::visibleUnitRect(
    Canvas& canvas, const CanvasPoints& destination,
    const std::function<CanvasPoint(const CanvasPoint&)>& toSource, math::GuiRect& unit) {
    const math::Recti clip = canvas.clippingRect();
    const GuiTransform back = canvas.transform().inverse();
    const Polygon visible(CanvasPoints{back.map(CanvasPoint(clip.mins.x, clip.mins.y)),
                                       back.map(CanvasPoint(clip.maxs.x, clip.mins.y)),
                                       back.map(CanvasPoint(clip.maxs.x, clip.maxs.y)),
                                       back.map(CanvasPoint(clip.mins.x, clip.maxs.y))});
    Polygon shown;
    if (!Polygon(destination).intersect(visible, shown) || shown.empty()) {
        return false;
    }
    // Starting from a real corner keeps the box tight; starting from 0 would always stretch it to
    // the origin.
    CanvasPoint lo = toSource(shown.vertices()[0]);
    CanvasPoint hi = lo;
    for (const CanvasPoint& p : shown.vertices()) {
        const CanvasPoint q = toSource(p);
        lo = CanvasPoint(std::min(lo.x, q.x), std::min(lo.y, q.y));
        hi = CanvasPoint(std::max(hi.x, q.x), std::max(hi.y, q.y));
    }
    unit = math::GuiRect(lo, hi);
    return true;
}

// Marks everything outside the visible part as covered beforehand, so that the drawing loops spend
// no tile search on it. False tells the caller to draw nothing.
bool LazyMultiLayeredImage::coverHidden(
    Canvas& canvas, const CanvasPoints& destination,
    const std::function<CanvasPoint(const CanvasPoint&)>& toSource, const Size& D,
    math::RectOverlap<double>& overlap) {
    math::GuiRect unit;
    if (!visibleUnitRect(canvas, destination, toSource, unit)) {
        return false;
    }
    // A margin of a few pixels keeps the tiles whose anti-aliased edges reach the screen.
    const double margin = 2;
    // For D.x of 100 and a visible range of 0.25 to 0.5 this gives 23 to 52, clamped to the image.
    const double x0 = std::max(0.0, unit.mins.x * D.x - margin);
    const double y0 = std::max(0.0, unit.mins.y * D.y - margin);
    const double x1 = std::min(D.x, unit.maxs.x * D.x + margin);
    const double y1 = std::min(D.y, unit.maxs.y * D.y + margin);
    if (!(x0 < x1 && y0 < y1)) {
        return false;
    }
    using Rect = math::GuiRect;
    // Four strips surround the visible area: above and below it in full width, then left and right
    // of it between those two.
    overlap.addRect(Rect(CanvasPoint(0, 0), CanvasPoint(D.x, y0)));
    overlap.addRect(Rect(CanvasPoint(0, y1), CanvasPoint(D.x, D.y)));
    overlap.addRect(Rect(CanvasPoint(0, y0), CanvasPoint(x0, y1)));
    overlap.addRect(Rect(CanvasPoint(x1, y0), CanvasPoint(D.x, y1)));
    return true;
}

// Queues a request for the part of the image that is on screen, or for all of it if the object was
// set up that way. The rectangle is expressed in pixels of the image imageForSize picks, the same
// choice requestImage makes again from D.
void LazyMultiLayeredImage::requestVisible(
    Canvas& canvas, const CanvasPoints& destination,
    const std::function<CanvasPoint(const CanvasPoint&)>& toSource, const Size& D,
    const Context& context) {
    const ImagePtr src = imageForSize(D);
    if (!src) {
        return;
    }
    const math::Vec2i size = src->size();
    if (_requestWholeImage) {
        requestImage(math::Recti(math::Vec2i(0, 0), size), D, context);
        return;
    }
    math::GuiRect unit;
    if (!_requestsEnabled || !visibleUnitRect(canvas, destination, toSource, unit)) {
        return;
    }
    const CanvasPoint& lo = unit.mins;
    const CanvasPoint& hi = unit.maxs;
    // Rounded outwards so that partly visible pixels are included: 0.25 to 0.75 of 250 pixels
    // becomes 62 to 188.
    requestImage(
        math::Recti(math::Vec2i(int(std::floor(lo.x * size.x)), int(std::floor(lo.y * size.y))),
                    math::Vec2i(int(std::ceil(hi.x * size.x)), int(std::ceil(hi.y * size.y)))),
        D, context);
}

void LazyMultiLayeredImage::suspendRequestsFor(const ImagePtr& image) {
    if (image) {
        // Held by source, so all images that share the source are affected. Requests already
        // queued or running go on.
        _suspended.insert(image->source());
    }
}

void LazyMultiLayeredImage::resumeRequestsFor(const ImagePtr& image) {
    if (image) {
        _suspended.erase(image->source());
    }
}

// Checks a request and queues it; no tile is computed from here. The rectangle is in pixels of the
// chosen image and is cut to its bounds. An empty rectangle is reported, while disabled or
// suspended requests are dropped silently.
void LazyMultiLayeredImage::requestImage(const math::Recti& rect, const Size& size,
                                         const Context& context) {
    LUMO_ASSERT(isGuiThread());
    if (rect.mins.x >= rect.maxs.x || rect.mins.y >= rect.maxs.y) {
        LUMO_FAIL_MSG("!rect_.empty()", "requestImage() ignored for empty rectangle!");
        return;
    }
    if (!_requestsEnabled || _layers.empty()) {
        return;
    }
    const ImagePtr chosen = imageForSize(size);
    if (!chosen || _suspended.count(chosen->source())) {
        return;
    }
    const math::Recti clipped = rect & math::Recti(math::Vec2i(0, 0), chosen->size());
    if (clipped.empty()) {
        return;
    }
    _pending.push_back(PendingRequest{
        chosen->subImage(clipped),
        math::Vec2i((clipped.mins.x + clipped.maxs.x) / 2, (clipped.mins.y + clipped.maxs.y) / 2),
        size, context});
}

void LazyMultiLayeredImage::processPendingRequests() {
    if (_pending.empty()) {
        return;
    }
    // Taken out first: the signals emitted below may queue requests for the next frame.
    std::vector<PendingRequest> queue;
    queue.swap(_pending);
    auto key = [](const PendingRequest& r) {
        const math::Vec2i s = r.image->size();
        // The squared diagonal, in 64 bits because a side of 50000 squared already exceeds 32
        // bits.
        return int64_t(s.x) * s.x + int64_t(s.y) * s.y;
    };
    // Large requests go first, so that a smaller one issued later can find a running request that
    // already matches its tiles.
    std::sort(queue.begin(), queue.end(),
              [&key](const PendingRequest& a, const PendingRequest& b) { return key(a) > key(b); });
    LUMO_ASSERT(isGuiThread());
    for (const PendingRequest& request : queue) {
        issueRequest(request);
    }
}

// Works out which tiles of the queued image are absent or outdated, and requests those unless a
// running request already matches. A request that starts is counted per source, and its handle is
// remembered for cancelling.
void LazyMultiLayeredImage::issueRequest(const PendingRequest& request) {
    const ImagePtr& image = request.image;
    const SourcePtr source = image->source();
    const math::Vec2i offset = image->tileOffset();
    const uint64_t version = source->version();
    const math::Vec2i count = image->tileLayout().tileCount;

    imaging::TileCoordinateSet all;
    for (int x = 0; x < count.x; ++x) {
        for (int y = 0; y < count.y; ++y) {
            all.insert(math::Vec2i(x, y));
        }
    }
    imaging::TileArray stored;
    imaging::VersionArray versions;
    image->getTiles(all, stored, true, &versions, imaging::HandleCallback());
    imaging::TileCoordinateSet missing;
    imaging::TileCoordinateSet missingInSource;
    for (const math::Vec2i& pos : all) {
        // The arrays may be smaller than the tile grid, so each position is checked before it is
        // read.
        const bool held = uint64_t(pos.x) < stored.columns() && uint64_t(pos.y) < stored.rows() &&
                          uint64_t(pos.x) < versions.columns() && uint64_t(pos.y) < versions.rows();
        const Tile tile = held ? stored(pos.x, pos.y) : Tile();
        // An outdated tile is requested again, yet still goes into the context below, so that
        // there is something to show meanwhile.
        if (!tile || versions(pos.x, pos.y) != version) {
            missing.insert(pos);
            // The request uses positions within the image, while the comparison with running
            // requests uses those of the source. With a tile offset of 2, 1 the first tile is 2, 1
            // there.
            missingInSource.insert(pos + offset);
        }
        if (request.context) {
            request.context->tiles.emplace(pos, tile);
        }
    }
    if (missing.empty()) {
        return;
    }
    bool merged = false;
    walkHandles([&](imaging::RequestHandle& handle) {
        merged = handle.matches(source, missingInSource, version);
        return merged ? Stop : Keep;
    });
    // A merged request is not counted and gets no handle of its own; the running one will deliver
    // the tiles.
    if (merged) {
        return;
    }
    // Two requests for one source raise the count to 2, but computationStarted is emitted for the
    // first alone. computationFinished follows when the count is back at 0.
    const auto counted = _computeTileMap.find(source);
    if (counted != _computeTileMap.end()) {
        ++counted->second;
    } else {
        _computeTileMap[source] = 1;
        computationStarted.emit(source);
    }
    // The callback holds weak references, so a running request keeps neither this object nor the
    // context alive.
    const util::WeakSharedPtr<LogicalImage> self = weakSelf();
    const Size size = request.requestedSize;
    const util::WeakSharedPtr<TileRequestContext> context(request.context);
    const util::SharedPtr<thread::JobScoreFunction> score(
        new imaging::DFSCenteredScoreFunction(request.centre));
    const util::SharedPtr<imaging::RequestHandle> handle = image->requestTiles(
        missing, score,
        imaging::TileCallback([self, size, context](const imaging::ComputedTileInfo& info) {
            onTilesComputed(self, size, context, info);
        }),
        imaging::ProgressCallback());
    if (request.context) {
        request.context->handles.push_back(util::WeakSharedPtr<imaging::RequestHandle>(handle));
    }
    // Locked only now, so that requestTiles runs without the mutex.
    Lock lock(_handleMutex);
    _handles.push_back(util::WeakSharedPtr<imaging::RequestHandle>(handle));
}

// Called by the tile request, possibly on another thread, so it changes no image state apart from
// the call list. It passes the result to onTileDelivered on the GUI thread, and drops it if the
// image or the application is gone.
void LazyMultiLayeredImage::onTilesComputed(const util::WeakSharedPtr<LogicalImage>& self,
                                            const Size& size,
                                            const util::WeakSharedPtr<TileRequestContext>& context,
                                            const imaging::ComputedTileInfo& info) {
    // Should this be the last reference, its release goes to the GUI thread (see create).
    const util::SharedPtr<LogicalImage> alive = self.lock();
    Application* app = hasApplication() ? application() : nullptr;
    if (!alive || !app) {
        return;
    }
    auto* image = static_cast<LazyMultiLayeredImage*>(alive.get());
    Lock lock(image->_callMutex);
    // The handle of the posted call is kept so that the destructor can cancel it. The call itself
    // captures the weak reference again and thus does not prolong the object's life.
    image->_mainThreadCalls.push_back(app->callInMainThread(util::Function0<void>([self, size,
                                                                                   context, info] {
        if (const util::SharedPtr<LogicalImage> target = self.lock()) {
            static_cast<LazyMultiLayeredImage*>(target.get())->onTileDelivered(size, context, info);
        }
    })));
    if (image->_mainThreadCalls.size() > kCallPruneThreshold) {
        image->_mainThreadCalls.remove_if(
            [](const util::SharedPtr<eos::CallHandle>& call) { return call->isFinished(); });
    }
}

// Handles one result on the GUI thread. The request count comes first, ahead of the early returns,
// so that it also goes down when the layers were cleared or another image has taken over.
void LazyMultiLayeredImage::onTileDelivered(const Size& size,
                                            const util::WeakSharedPtr<TileRequestContext>& context,
                                            const imaging::ComputedTileInfo& info) {
    using Info = imaging::ComputedTileInfo;
    if (info.kind == Info::RequestDone) {
        const auto it = _computeTileMap.find(info.source);
        if (it == _computeTileMap.end()) {
            if (info.status != Info::TileSetOutdated) {
                LUMO_FAIL(
                    "ci.status == ComputedTileInfo::TileSetOutdated || it != "
                    "sref->_computeTileMap.end()");
            }
        } else {
            if (it->second <= 0) {
                LUMO_FAIL("it->second >= 0");
            }
            if (--it->second <= 0) {
                // The source is copied because erasing destroys the key. Erasing before the signal
                // means that a handler asking isComputing already gets false.
                const SourcePtr source = it->first;
                _computeTileMap.erase(it);
                computationFinished.emit(source);
            }
        }
    }
    if (_layers.empty()) {
        return;
    }
    // The choice is repeated with the size of the original request. If the layers now lead to
    // another source, the tile is of no interest and no change is announced.
    const ImagePtr shown = imageForSize(size);
    if (!shown || shown->source() != info.source) {
        return;
    }
    if (const util::SharedPtr<TileRequestContext> ctx = context.lock()) {
        // An end notice carries no tile.
        if (info.kind == Info::TileReady) {
            ctx->tiles[info.pos] = info.tile;
        }
        // Handles that are gone or cancelled are cleared out on each delivery, so the list does
        // not grow with old requests.
        ctx->handles.remove_if([](const util::WeakSharedPtr<imaging::RequestHandle>& weak) {
            const util::SharedPtr<imaging::RequestHandle> handle = weak.lock();
            return !handle || handle->isCanceled();
        });
    }
    if (info.kind != Info::TileReady || info.status != Info::Success) {
        return;
    }
    changed.emit();
    const math::Recti r = info.source->tileRect(info.pos.x, info.pos.y);
    // Converts source pixels to those of the optimal size: with a source 4000 wide and an optimal
    // width of 1000, a tile from 512 to 1024 is reported as 128 to 256. Fractions are rounded
    // outwards so that no changed pixel is missed.
    const double sx = double(_optimalSize.x) / info.source->size().x;
    const double sy = double(_optimalSize.y) / info.source->size().y;
    areaChanged.emit(
        math::Recti(math::Vec2i(int(std::floor(r.mins.x * sx)), int(std::floor(r.mins.y * sy))),
                    math::Vec2i(int(std::ceil(r.maxs.x * sx)), int(std::ceil(r.maxs.y * sy)))));
}

// Leaves the counters in _computeTileMap as they are; they go down in onTileDelivered when the end
// notices arrive.
void LazyMultiLayeredImage::cancelHandles() {
    Lock lock(_handleMutex);
    for (const auto& weak : _handles) {
        const util::SharedPtr<imaging::RequestHandle> handle = weak.lock();
        if (handle && !handle->isCanceled()) {
            handle->cancel();
        }
    }
    _handles.clear();
}

// Requests still waiting in the queue are not affected and will be issued at the next trigger.
void LazyMultiLayeredImage::cancelRequests() {
    cancelHandles();
}

void LazyMultiLayeredImage::cancelRequestsFor(const ImagePtr& image) {
    if (!image) {
        return;
    }
    walkHandles([&image](imaging::RequestHandle& handle) {
        // Compared by source, so requests made through other images of the same source are
        // cancelled as well.
        if (handle.source() != image->source()) {
            return Keep;
        }
        handle.cancel();
        return Drop;
    });
}

// Visits the live handles with the mutex held and drops expired ones on the way. Keep moves on,
// Drop removes the entry, and Stop ends the walk with the current entry and all later ones in
// place.
void LazyMultiLayeredImage::walkHandles(
    const std::function<HandleStep(imaging::RequestHandle&)>& visit) {
    Lock lock(_handleMutex);
    for (auto it = _handles.begin(); it != _handles.end();) {
        const util::SharedPtr<imaging::RequestHandle> handle = it->lock();
        const HandleStep step = handle ? visit(*handle) : Drop;
        if (step == Stop) {
            return;
        }
        it = step == Drop ? _handles.erase(it) : std::next(it);
    }
}

bool LazyMultiLayeredImage::isComputing(const ImagePtr& image) const {
    // True from the moment a request is issued until the end notice of the last one for this
    // source has reached the GUI thread.
    return image && _computeTileMap.count(image->source()) > 0;
}

size_t LazyMultiLayeredImage::mainThreadCallCount() {
    Lock lock(_callMutex);
    // Includes finished calls that have not been pruned yet.
    return _mainThreadCalls.size();
}

}  // namespace lumo::gui
