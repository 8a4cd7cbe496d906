/*
 * Drawing calls become entries in one list, in call order, each named after the method that
 * received it. Coordinates are stored as passed, without the current transform applied, and the
 * transform is not part of the entry. The transform stack works as on a real canvas, so code that
 * pushes, queries and pops gets consistent answers.
 */
#pragma once

#include <string>
#include <vector>

#include "gui/Canvas.h"

namespace lumo::gui::testing {

// A canvas that records its primitives.
class RecordingCanvas : public Canvas {
public:
    // The meaning of the points depends on the call: corners of a shape, ends of a line, or the
    // mins and maxs of rectangles. The image transform stays at its default except for images
    // drawn in polygons.
    struct Call {
        std::string what;
        CanvasPoints points;
        CanvasColors colors;
        GuiTransform imageTransform;
    };

    CanvasPoint targetSize() const override { return CanvasPoint(100, 100); }
    // The full product is kept in `_t` and the earlier one saved, so popping restores it exactly
    // without inverting anything. The new transform is multiplied on the right of the current one.
    void pushTransform(const GuiTransform& t) override {
        _stack.push_back(_t);
        _t = _t * t;
    }
    // Needs a matching push before it, since taking the back of an empty vector is undefined.
    void popTransform() override {
        _t = _stack.back();
        _stack.pop_back();
    }
    GuiTransform transform() const override { return _t; }
    void clear(const CanvasColor&) override { record("clear", {}, {}); }
    void setBlendMode(int32_t mode) override { _blendMode = mode; }
    void fillTriangles(const std::vector<uint32_t>& indices, const CanvasPoints& points,
                       const CanvasColor& color) override {
        CanvasPoints corners;
        // Indices are resolved into corners, so the entry can be read without them: 0, 1, 2, 0, 2,
        // 3 over four points records six corners, shared ones repeated. Each index must be below
        // the number of points.
        for (uint32_t i : indices) {
            corners.push_back(points[i]);
        }
        record("fillTriangles", corners, {color});
    }
    void drawTexture(const TexturePtr&, const math::GuiRect& source,
                     const math::GuiRect& destination, const CornerColors& colors, int) override {
        // Four points hold two rectangles: the first pair is the source, the second the
        // destination.
        record("drawTexture", {source.mins, source.maxs, destination.mins, destination.maxs},
               {colors.begin(), colors.end()});
    }
    void drawPolygonOutline(const CanvasPoints& points, const Pen& pen) override {
        record("drawPolygonOutline", points, {pen.color});
    }
    void drawLine(const Pen& pen, const CanvasPoint& from, const CanvasPoint& to) override {
        record("drawLine", {from, to}, {pen.color});
    }
    void fillRectGradient(const math::GuiRect& rect, const CornerColors& colors) override {
        record("fillRectGradient", {rect.mins, rect.maxs}, {colors.begin(), colors.end()});
    }

    std::vector<Call> calls;

protected:
    void fillPolygonImpl(const CanvasPoints& points, const CanvasColor& color) override {
        record("fillPolygonImpl", points, {color});
    }
    void drawImageInPolygonImpl(const CanvasPoints& points, const ImagePtr&,
                                const GuiTransform& imageTransform, bool,
                                const CanvasColors& pointColors) override {
        record("drawImageInPolygonImpl", points, pointColors);
        // The entry just appended is the last one, so the transform is filled in there after
        // recording.
        calls.back().imageTransform = imageTransform;
    }

private:
    void record(const char* what, const CanvasPoints& points, const CanvasColors& colors) {
        calls.push_back(Call{what, points, colors, GuiTransform()});
    }

    GuiTransform _t;
    std::vector<GuiTransform> _stack;
};

}  // namespace lumo::gui::testing
