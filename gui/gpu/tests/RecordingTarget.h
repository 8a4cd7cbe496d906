/*
 * Doubles for a render target and its drawer that note what a canvas does with them. Every
 * beginRender hands out the same drawer, so the calls of successive frames pile up in it, and
 * nothing is cleared between frames: a test clears what it wants to count anew. Two counters tell
 * whether begins and ends balance.
 */
#pragma once

#include <vector>

#include "gpu/RenderTarget.h"
#include "gpu/tests/RecordingDrawer.h"

namespace lumo::gui::testing {

using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

// Keeps the rectangles of scissors and read-backs besides the draws.
class ScissorRecordingDrawer : public lumo::gpu::RecordingDrawer {
public:
    void setScissor(const Recti& r) override {
        scissors.push_back(r);
        RecordingDrawer::setScissor(r);
    }
    // Leaves the image's pixels as they were and does not reach the base class. The data pointer
    // is kept for comparing addresses; it says nothing about how long the image lives.
    void readPixels(const Recti& r, RGBAImage& image) override {
        reads.push_back(r);
        readSizes.push_back(Vec2i(image.width(), image.height()));
        readOrigins.push_back(image.data());
    }
    std::vector<Recti> scissors;
    std::vector<Recti> reads;
    std::vector<Vec2i> readSizes;
    std::vector<const uint8_t*> readOrigins;
};

class RecordingTarget : public lumo::gpu::RenderTarget {
public:
    explicit RecordingTarget(Vec2i size) : _size(size), drawer(new ScissorRecordingDrawer()) {}
    void resize(const Vec2i& size) override { _size = size; }
    Vec2i size() const override { return _size; }
    SharedPtr<lumo::gpu::Drawer> beginRender() override {
        ++renders;
        return drawer;
    }
    void endRender() override { ++ends; }
    bool isOffscreen() const override { return true; }

    Vec2i _size;
    SharedPtr<ScissorRecordingDrawer> drawer;
    int renders = 0;
    int ends = 0;
};

}  // namespace lumo::gui::testing
