// Times frames of skin-painted widget trees on a headless context (Mesa's llvmpipe), each from
// the first change to the end of the paint plus glFinish, beside the same skin parts drawn by
// the style's drawers alone, without widgets, into the same canvas, frame by frame in turn:
//   - a grid layout of 1,000 push buttons after a resize of the view: the grid's relayout and
//     the full repaint, beside the same cell arithmetic and the buttons' parts drawn at the
//     cells;
//   - a tree of 501 widgets (a background holding 50 panels of 3 push buttons, 3 check boxes
//     and 3 framed cells): a damage repaint after the hover moved from one button to the next,
//     each of the redraw requests' rectangles, merged as the desktop view merges them, painted
//     clipped to it, beside the parts under the same rectangles; and a full repaint, beside
//     every part drawn.
// The skin is that of the widget render tests, its captions in DejaVu Sans.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/gui/FrameTiming.h"
#include "bench/gui/SkinBench.h"
#include "gpu/Renderer.h"
#include "gpu/TextureTarget.h"
#include "gui/FontManager.h"
#include "gui/XmlStyle.h"
#include "gui/gpu/CanvasGPU.h"
#include "gui/mac/FontMac.h"
#include "gui/mac/RepaintRegion.h"
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/testing/FakeViewport.h"
#include "gui/testing/TestApplication.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/GridLayout.h"
#include "gui/widgets/HyperlinkCtrl.h"
#include "platform/gl/HeadlessContext.h"

namespace {

using lumo::gui::CanvasColor;
using lumo::gui::CanvasGPU;
using lumo::gui::Style;
using lumo::gui::Widget;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using String = Widget::String;
using Rect = Widget::Rect;
using Vec = Widget::Vec;

const int kFrames = 120;

String literal(const std::string& s) {
    return String(s);
}

// One skin part as the drawers-alone side draws it: where, which part, state and caption.
struct PartDraw {
    Rect rect;
    String part;
    String state;
    String caption;
};

// The whole pixels a rectangle touches.
Recti covering(const Rect& r) {
    return Recti(Vec2i(int(std::floor(r.mins.x)), int(std::floor(r.mins.y))),
                 Vec2i(int(std::ceil(r.maxs.x)), int(std::ceil(r.maxs.y))));
}

// The parts that touch the clip, in order.
void drawParts(Style& style, CanvasGPU& canvas, const std::vector<PartDraw>& parts,
               const Recti& clip) {
    for (const PartDraw& p : parts) {
        if (!(covering(p.rect) & clip).empty()) {
            style.drawPart(canvas, p.rect, p.part, p.state, p.caption);
        }
    }
}

// A frame into the target: the clip, the clear, then `draw`.
template <class F>
void paintFrame(CanvasGPU& canvas, const SharedPtr<lumo::gpu::TextureTarget>& target,
                const Recti& clip, const F& draw) {
    canvas.begin(target);
    canvas.setClipRect(clip);
    canvas.clear(CanvasColor(1, 1, 1, 1));
    draw();
    canvas.end();
}

// A viewport with the widget skin whose root holds the benchmark's tree.
struct Scene {
    explicit Scene(const SharedPtr<Style>& style, const Vec2i& size) {
        viewport.currentStyle = style;
        viewport.resize(size);
    }
    ~Scene() {
        // Children before their parents.
        while (!widgets.empty()) {
            widgets.pop_back();
        }
    }
    template <class W>
    W* add(Widget* parent, W* w) {
        widgets.emplace_back(w);
        parent->addChild(w);
        w->updateStyle();
        return w;
    }
    void paint(CanvasGPU& canvas, const SharedPtr<lumo::gpu::TextureTarget>& target,
               const Recti& clip) {
        paintFrame(canvas, target, clip, [&] { viewport.paint(lumo::gui::PaintEvent(&canvas)); });
    }

    lumo::gui::testing::FakeViewport viewport;
    std::vector<std::unique_ptr<Widget>> widgets;
};

// The 1,000-button grid: 25 columns of 40 rows, resized every frame between 1,800 x 1,000 and
// 1,920 x 1,080 (the cells stay above the buttons' minimum of 64 x 22).
const int kColumns = 25;
const int kButtons = 1000;
const double kGridMargin = 4;
const double kGridSpacing = 2;
const Vec2i kGridLargest(1920, 1080);

Vec2i gridFrameSize(int frame) {
    return Vec2i(1800 + (frame * 37) % 121, 1000 + (frame * 23) % 81);
}

// The cells of the grid in a view of that size, as the grid layout computes them.
std::vector<PartDraw> gridCells(const Vec2i& size, const std::vector<String>& captions) {
    const int rows = (kButtons - 1) / kColumns + 1;
    const double cellW = (size.x - 2 * kGridMargin - (kColumns - 1) * kGridSpacing) / kColumns;
    const double cellH = (size.y - 2 * kGridMargin - (rows - 1) * kGridSpacing) / rows;
    const Vec cell(std::floor(cellW + 0.5), std::floor(cellH + 0.5));
    std::vector<PartDraw> cells;
    cells.reserve(kButtons);
    double x = kGridMargin, y = kGridMargin;
    for (int i = 0; i < kButtons; ++i) {
        if (i > 0 && i % kColumns == 0) {
            x = kGridMargin;
            y = std::floor(y + cellH + kGridSpacing + 0.5);
        }
        cells.push_back(PartDraw{Rect(Vec(x, y), Vec(x + cell.x, y + cell.y)),
                                 literal("PushButton"), literal("normal"), captions[i]});
        x = std::floor(x + cellW + kGridSpacing + 0.5);
    }
    return cells;
}

void benchButtonGrid(const SharedPtr<Style>& style, CanvasGPU& canvas,
                     const SharedPtr<lumo::gpu::TextureTarget>& target) {
    Scene scene(style, kGridLargest);
    auto* grid = scene.add(scene.viewport.rootWidget(), new lumo::gui::GridLayout);
    grid->setColumns(kColumns);
    grid->setMargin(kGridMargin).setSpacing(kGridSpacing);
    std::vector<String> captions;
    for (int i = 0; i < kButtons; ++i) {
        captions.push_back(literal("B" + std::to_string(i)));
        scene.add(grid, new lumo::gui::Button(captions.back(), literal("PushButton"), true));
    }
    const auto oursFrame = [&](int i) {
        const Vec2i size = gridFrameSize(i);
        scene.viewport.resize(size);
        scene.paint(canvas, target, Recti(Vec2i(0, 0), size));
    };
    const auto peerFrame = [&](int i) {
        const Vec2i size = gridFrameSize(i);
        const std::vector<PartDraw> cells = gridCells(size, captions);
        const Recti all(Vec2i(0, 0), size);
        paintFrame(canvas, target, all, [&] { drawParts(*style, canvas, cells, all); });
    };
    orvane::bench::FrameRun run;
    run.alternate(10, kFrames, oursFrame, peerFrame);
    // The relayout alone, beside the cell arithmetic alone.
    orvane::bench::FrameRun layout;
    layout.alternate(
        0, kFrames, [&](int i) { scene.viewport.resize(gridFrameSize(i)); },
        [&](int i) { benchmark::DoNotOptimize(gridCells(gridFrameSize(i), captions)); });
    // The two sides draw the same cells.
    const std::vector<PartDraw> cells = gridCells(gridFrameSize(kFrames - 1), captions);
    size_t same = 0;
    size_t k = 0;
    for (Widget* c = grid->firstChild(); c; c = c->nextSibling(), ++k) {
        const Vec at = c->viewportPosition();
        same += at == cells[k].rect.mins && at + c->size() == cells[k].rect.maxs ? 1 : 0;
    }
    std::printf(
        "1,000-button grid of %d columns, views of 1800..1920 x 1000..1080 (%zu of %zu "
        "cells where the drawers-alone side puts them)\n",
        kColumns, same, k);
    run.print("grid resize", "drawers alone");
    layout.print("grid relayout", "cell sums");
}

// The 500-widget tree: 50 panels of 128 x 216 in a 1,280 x 1,080 view, ten a row, each framed
// and holding 3 push buttons, 3 check boxes and 3 cells, one above the other.
const Vec2i kTreeView(1280, 1080);

struct Tree {
    Scene scene;
    std::vector<PartDraw> parts;
    std::vector<lumo::gui::Pusher*> buttons;

    Tree(const SharedPtr<Style>& style) : scene(style, kTreeView) {
        Widget* root = scene.add(scene.viewport.rootWidget(), new Widget(false, false));
        root->setStylePart(literal("Background"));
        parts.push_back(PartDraw{Rect(Vec(0, 0), Vec(kTreeView.x, kTreeView.y)),
                                 literal("Background"), literal("normal"), String()});
        for (int p = 0; p < 50; ++p) {
            const Vec origin(double(p % 10) * 128, double(p / 10) * 216);
            Widget* panel = scene.add(root, new Widget(false, false));
            panel->setStylePart(literal("LayoutFrame"));
            panel->setGeometry(origin.x + 2, origin.y + 2, 124, 212);
            parts.push_back(PartDraw{Rect(origin + Vec(2, 2), origin + Vec(126, 214)),
                                     literal("LayoutFrame"), literal("normal"), String()});
            for (int i = 0; i < 9; ++i) {
                const std::string caption = "w" + std::to_string(p * 9 + i);
                const Vec at(6, 6 + i * 23);
                Widget* w = nullptr;
                String part;
                if (i < 3) {
                    auto* b = new lumo::gui::Button(literal(caption), literal("PushButton"), true);
                    buttons.push_back(b);
                    w = b;
                    part = literal("PushButton");
                } else if (i < 6) {
                    w = new lumo::gui::Checkbox(literal(caption), literal("CheckBox"),
                                                literal("Checkbox"), true);
                    part = literal("CheckBox");
                } else {
                    auto* cell = new lumo::gui::StaticWidget(literal("Cell"), false, false);
                    cell->setCaption(literal(caption));
                    w = cell;
                    part = literal("Cell");
                }
                scene.add(panel, w);
                w->setGeometry(at.x, at.y, 112, 22);
                parts.push_back(
                    PartDraw{Rect(origin + Vec(2, 2) + at, origin + Vec(2, 2) + at + Vec(112, 22)),
                             part, literal("normal"), literal(caption)});
            }
        }
    }

    size_t widgetCount() const { return scene.widgets.size(); }
};

// Rectangles merged as the desktop view merges a pass's dirty rectangles.
std::vector<Recti> merged(const std::vector<Recti>& rects) {
    std::vector<lumo::math::GenRect<float>> dirty;
    for (const Recti& r : rects) {
        dirty.emplace_back(r);
    }
    std::vector<Recti> out;
    for (const auto& r : lumo::gui::mergeDirtyRects(dirty)) {
        out.emplace_back(r);
    }
    return out;
}

// The rectangles the viewport was asked to redraw since the last call, merged.
std::vector<Recti> takeDamage(lumo::gui::testing::FakeViewport& viewport) {
    const std::vector<Recti> requested(viewport.redrawRects.begin(), viewport.redrawRects.end());
    viewport.redrawRects.clear();
    return merged(requested);
}

void benchWidgetTree(const SharedPtr<Style>& style, CanvasGPU& canvas,
                     const SharedPtr<lumo::gpu::TextureTarget>& target) {
    Tree tree(style);
    const Recti all(Vec2i(0, 0), kTreeView);
    lumo::gui::MouseEvent pointer({0, 0}, 0);
    // Frame i moves the hover from one button to the next: both repaint.
    const auto hover = [&](int i) {
        const size_t n = tree.buttons.size();
        tree.buttons[size_t(i) % n]->onMouseLeave();
        tree.buttons[size_t(i + 1) % n]->onMouseEnter(pointer);
        return takeDamage(tree.scene.viewport);
    };
    // The drawers-alone side flips the same two parts' states.
    const auto peerHover = [&](int i) {
        const size_t n = tree.buttons.size();
        // Each panel adds its frame and 9 widgets; its buttons are the first three.
        const auto partOf = [&](size_t b) -> PartDraw& {
            return tree.parts[1 + (b / 3) * 10 + 1 + b % 3];
        };
        PartDraw& left = partOf(size_t(i) % n);
        PartDraw& entered = partOf(size_t(i + 1) % n);
        left.state = literal("normal");
        entered.state = literal("normal.hover");
        return merged({covering(left.rect), covering(entered.rect)});
    };
    tree.scene.paint(canvas, target, all);
    takeDamage(tree.scene.viewport);
    orvane::bench::FrameRun damage, full;
    int64_t damagePixels = 0;
    // Each merged rectangle is a frame of its own, as in the desktop view's pass.
    damage.alternate(
        10, kFrames,
        [&](int i) {
            for (const Recti& d : hover(i)) {
                damagePixels += int64_t(d.width()) * d.height();
                tree.scene.paint(canvas, target, d);
            }
        },
        [&](int i) {
            for (const Recti& d : peerHover(i)) {
                paintFrame(canvas, target, d, [&] { drawParts(*style, canvas, tree.parts, d); });
            }
        });
    full.alternate(
        10, kFrames, [&](int) { tree.scene.paint(canvas, target, all); },
        [&](int) {
            paintFrame(canvas, target, all, [&] { drawParts(*style, canvas, tree.parts, all); });
        });
    std::printf(
        "tree of %zu widgets (%zu skin parts) in %d x %d; damage of %lld pixels a "
        "frame on average\n",
        tree.widgetCount(), tree.parts.size(), kTreeView.x, kTreeView.y,
        static_cast<long long>(damagePixels / (kFrames + 10)));
    damage.print("tree damage", "drawers alone");
    full.print("tree full", "drawers alone");
}

}  // namespace

int main() {
    return orvane::bench::runSkinBench(ORVANE_WIDGETS_SKIN, kGridLargest,
                                       [](const SharedPtr<Style>& style, CanvasGPU& canvas,
                                          const SharedPtr<lumo::gpu::TextureTarget>& target) {
                                           benchButtonGrid(style, canvas, target);
                                           benchWidgetTree(style, canvas, target);
                                       });
}
