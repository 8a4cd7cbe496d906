/*
 * Collects draw calls in memory and passes them on to another drawer in fewer, larger calls. Each
 * draw method hands its data to add(), which either extends the pending batch or flushes it and
 * starts a new one; flush(Batch&) makes the actual call and empties the arrays. Calls that change
 * the target's settings, clear it or read it back flush first, so that earlier draws take effect
 * before them. The counters restart in beginDraw(), which expects nothing pending, and endDraw()
 * sends out what is left.
 */
#include "gpu/BatchDrawer.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo {
namespace gpu {

namespace {

// These modes use a fixed number of vertices per primitive, so appended vertices form new
// primitives. In a connected mode, such as a strip, the end of one draw would be joined to the
// start of the next.
bool concatenates(PrimitiveType mode) {
    return mode == Points || mode == Lines || mode == Triangles || mode == Quads;
}

}  // namespace

void BatchDrawer::setDrawer(const util::SharedPtr<Drawer>& drawer) {
    // Must come before the assignment, or pending draws would go to the new drawer. If no drawer
    // was set, they are discarded.
    flush();
    _drawer = drawer;
}

void BatchDrawer::flush() {
    flush(_tex2dBatch);
    flush(_tex4dBatch);
}

void BatchDrawer::beginDraw() {
    _drawRequests = 0;
    _flushCount = 0;
    // Checked rather than flushed: a draw still pending from before this call trips the asserts.
    LUMO_ASSERT(_tex2dBatch._flushed && _tex4dBatch._flushed);
    LUMO_ASSERT(_tex2dBatch._indices.empty() && _tex4dBatch._indices.empty());
    LUMO_ASSERT(_tex2dBatch._points.empty() && _tex4dBatch._points.empty());
}

void BatchDrawer::endDraw() {
    flush();
}

void BatchDrawer::setScissor(const math::Recti& rect) {
    // Pending draws were issued under the old scissor and must be sent before it changes. With no
    // drawer set, the new rectangle is dropped, not remembered for a later one.
    flush();
    if (_drawer) {
        _drawer->setScissor(rect);
    }
}

void BatchDrawer::clear(const ColorRGBA& color) {
    // Sent later, the pending draws would appear on top of the cleared surface instead of being
    // erased.
    flush();
    if (_drawer) {
        _drawer->clear(color);
    }
}

void BatchDrawer::setViewport(const math::Recti& rect) {
    flush();
    if (_drawer) {
        _drawer->setViewport(rect);
    }
}

void BatchDrawer::setOrtho(float left, float right, float bottom, float top, float nearZ,
                           float farZ) {
    // Pending points are stored untransformed, so they have to be drawn while the old projection
    // is still in place.
    flush();
    if (_drawer) {
        _drawer->setOrtho(left, right, bottom, top, nearZ, farZ);
    }
}

void BatchDrawer::readPixels(const math::Recti& rect, RGBAImage& image) {
    // Without this the pixels read back would lack the pending draws. With no drawer set, the
    // image is left as it was.
    flush();
    if (_drawer) {
        _drawer->readPixels(rect, image);
    }
}

void BatchDrawer::drawTex2D(PrimitiveType mode, uint32_t vertexCount, const float* points,
                            const float* imgCoords, const ColorRGBA* pointColors,
                            const DrawState& state) {
    // A null index pointer marks the draw as not indexed. The batch named first receives the data,
    // and the other is flushed.
    add(_tex2dBatch, _tex4dBatch, mode, 0, nullptr, vertexCount, points, imgCoords, pointColors,
        state);
}

void BatchDrawer::drawIndexedTex2D(PrimitiveType mode, uint32_t indexCount, const uint32_t* indices,
                                   uint32_t vertexCount, const float* points,
                                   const float* imgCoords, const ColorRGBA* pointColors,
                                   const DrawState& state) {
    add(_tex2dBatch, _tex4dBatch, mode, indexCount, indices, vertexCount, points, imgCoords,
        pointColors, state);
}

void BatchDrawer::drawTex4D(PrimitiveType mode, uint32_t vertexCount, const float* points,
                            const float* imgCoords, const ColorRGBA* pointColors,
                            const DrawState& state) {
    add(_tex4dBatch, _tex2dBatch, mode, 0, nullptr, vertexCount, points, imgCoords, pointColors,
        state);
}

void BatchDrawer::drawIndexedTex4D(PrimitiveType mode, uint32_t indexCount, const uint32_t* indices,
                                   uint32_t vertexCount, const float* points,
                                   const float* imgCoords, const ColorRGBA* pointColors,
                                   const DrawState& state) {
    add(_tex4dBatch, _tex2dBatch, mode, indexCount, indices, vertexCount, points, imgCoords,
        pointColors, state);
}

void BatchDrawer::add(Batch& batch, Batch& other, PrimitiveType mode, uint32_t indexCount,
                      const uint32_t* indices, uint32_t vertexCount, const float* points,
                      const float* imgCoords, const ColorRGBA* pointColors,
                      const DrawState& state) {
    ++_drawRequests;
    // Keeps the order of draws between the two batches: whatever waits in the other one was issued
    // earlier.
    flush(other);
    if (!batch._flushed) {
        if (state != batch._state) {
            flush(batch);
            batch._state = state;
        }
        // Tested again because a change of state may just have flushed the batch.
        if (!batch._flushed) {
            if (mode == batch._mode && concatenates(mode)) {
                // Each optional array must cover the whole batch or be absent. Joining 4 coloured
                // vertices with 3 uncoloured ones would leave 4 colours for 7 vertices.
                const bool sameKinds = (indices != nullptr) == !batch._indices.empty() &&
                                       (imgCoords != nullptr) == !batch._imgCoords.empty() &&
                                       (pointColors != nullptr) == !batch._pointColors.empty();
                if (!sameKinds) {
                    flush(batch);
                }
            } else {
                // Also reached when the mode is unchanged but cannot be concatenated, so two
                // strips in a row stay separate.
                flush(batch);
                batch._mode = mode;
            }
        }
    }
    if (batch._flushed) {
        batch._state = state;
        batch._mode = mode;
        batch._flushed = false;
    }
    // Taken before the new points are appended. Indices count from the start of their own draw, so
    // with 4 vertices pending, 0, 1, 2 become 4, 5, 6.
    const uint32_t base = static_cast<uint32_t>(batch._points.size() / 3);
    if (indices) {
        for (uint32_t i = 0; i < indexCount; ++i) {
            batch._indices.push_back(indices[i] + base);
        }
    }
    // The data is copied, so the caller's arrays need not outlive the call. Widening to size_t
    // keeps the product from overflowing 32 bits.
    batch._points.insert(batch._points.end(), points, points + 3 * size_t(vertexCount));
    if (imgCoords) {
        batch._imgCoords.insert(batch._imgCoords.end(), imgCoords,
                                imgCoords + size_t(batch.components) * vertexCount);
    }
    if (pointColors) {
        batch._pointColors.insert(batch._pointColors.end(), pointColors, pointColors + vertexCount);
    }
    // A draw with a shader goes out at once, so nothing that follows can be merged into it.
    if (state.shader()) {
        flush(batch);
    }
}

// Does nothing, and counts nothing, if the batch is not pending. Otherwise the batch ends up empty
// and is counted, even when it had no points or there was no drawer to receive it.
void BatchDrawer::flush(Batch& batch) {
    if (batch._flushed) {
        return;
    }
    batch._flushed = true;
    if (!batch._points.empty() && _drawer) {
        const uint32_t vertexCount = static_cast<uint32_t>(batch._points.size() / 3);
        // Absent arrays are passed on as null, just as the caller gave them.
        const float* coords = batch._imgCoords.empty() ? nullptr : batch._imgCoords.data();
        const ColorRGBA* colors = batch._pointColors.empty() ? nullptr : batch._pointColors.data();
        const bool twoD = batch.components == 2;
        if (batch._indices.empty()) {
            if (twoD) {
                _drawer->drawTex2D(batch._mode, vertexCount, batch._points.data(), coords, colors,
                                   batch._state);
            } else {
                _drawer->drawTex4D(batch._mode, vertexCount, batch._points.data(), coords, colors,
                                   batch._state);
            }
        } else {
            const uint32_t indexCount = static_cast<uint32_t>(batch._indices.size());
            if (twoD) {
                _drawer->drawIndexedTex2D(batch._mode, indexCount, batch._indices.data(),
                                          vertexCount, batch._points.data(), coords, colors,
                                          batch._state);
            } else {
                _drawer->drawIndexedTex4D(batch._mode, indexCount, batch._indices.data(),
                                          vertexCount, batch._points.data(), coords, colors,
                                          batch._state);
            }
        }
    }
    // Clearing keeps the vectors' capacity, so later batches can reuse the memory.
    batch._indices.clear();
    batch._points.clear();
    batch._imgCoords.clear();
    batch._pointColors.clear();
    ++_flushCount;
}

}  // namespace gpu
}  // namespace lumo
