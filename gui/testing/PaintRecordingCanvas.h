#pragma once

#include <string>
#include <vector>

#include "gui/testing/RecordingCanvas.h"

namespace lumo::gui::testing {

// A canvas that records the painting operations styles and drawers call, each with the
// canvas's colour multiplier and transform at that moment, instead of the primitives they are
// built from. Its scale factor is settable.
class PaintRecordingCanvas : public RecordingCanvas {
public:
    struct Paint {
        std::string what;
        math::GuiRect rect;
        CanvasColor color;       // the fill, line or text colour; white for images
        double radius = 0.0;     // rounded rectangles
        double width = 0.0;      // outlines
        int wrapMode = 0;        // texts
        int edgeMask = 0;        // images
        ImagePtr image;          // images
        std::string text;        // texts
        CanvasColor multiplier;  // the canvas colour in force
        GuiTransform transform;  // the transform in force
    };

    explicit PaintRecordingCanvas(double scaleFactor = 1.0) {
        setPixelScale(scaleFactor);
        if (scaleFactor != 1.0) {
            GuiTransform scale;
            scale.postScale(scaleFactor, scaleFactor);
            pushTransform(scale);
        }
    }

    void fillRectGradient(const math::GuiRect& rect, const CornerColors& colors) override {
        add("fillRect", rect, colors[0]);
    }
    void fillRoundedRect(const math::GuiRect& rect, const CanvasColor& c, double radius) override {
        add("fillRoundedRect", rect, c).radius = radius;
    }
    void drawRoundedRect(const math::GuiRect& rect, const Pen& pen, double radius) override {
        Paint& p = add("strokeRoundedRect", rect, pen.color);
        p.radius = radius;
        p.width = pen.width;
    }
    void drawRect(const math::GuiRect& rect, const Pen& pen) override {
        add("strokeRect", rect, pen.color).width = pen.width;
    }
    void drawImage(const math::GuiRect& rect, const CornerColors& colors, int edgeMask,
                   const ImagePtr& image, bool, int) override {
        Paint& p = add("drawImage", rect, colors[0]);
        p.edgeMask = edgeMask;
        p.image = image;
    }
    void drawTextWrapped(const text::FastString<char>& t, const TextStyle& style, int wrapMode,
                         const math::GuiRect& rect) override {
        Paint& p = add("drawText", rect, style.color);
        p.wrapMode = wrapMode;
        p.text = t.c_str();
    }

    std::vector<Paint> paints;

private:
    Paint& add(const char* what, const math::GuiRect& rect, const CanvasColor& c) {
        Paint p;
        p.what = what;
        p.rect = rect;
        p.color = c;
        p.multiplier = color();
        p.transform = transform();
        paints.push_back(p);
        return paints.back();
    }
};

}  // namespace lumo::gui::testing
