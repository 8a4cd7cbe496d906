// Times scroll frames of a list of 100,000 virtual rows on a headless context (Mesa's
// llvmpipe), each from the scroll to the end of the paint plus glFinish, beside drawing only
// the texts of the rows in view straight on the same canvas with the same font, frame by frame
// in turn. The list is a `ListCtrl` whose rows, 20 high, come from its items through the
// pane's provider; the skin is the panel skin of the widget render tests, its captions in
// DejaVu Sans.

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
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/testing/FakeViewport.h"
#include "gui/testing/TestApplication.h"
#include "gui/widgets/ListCtrl.h"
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

const int kFrames = 200;
const size_t kRows = 100000;
const Vec2i kView(400, 600);
const double kRowHeight = 20;

String literal(const std::string& s) {
    return String(s);
}

// Where frame i is scrolled to: on through the whole list in uneven steps.
double scrollOf(int frame, double range) {
    return std::fmod(frame * 9973.0 + (frame % 7) * 13.0, range);
}

void bench(const SharedPtr<Style>& style, CanvasGPU& canvas,
           const SharedPtr<lumo::gpu::TextureTarget>& target) {
    lumo::gui::testing::FakeViewport viewport;
    viewport.currentStyle = style;
    viewport.resize(kView);
    lumo::gui::ListCtrl list(false, literal("List"), literal("Row"));
    viewport.rootWidget()->addChild(&list);
    list.updateStyle();
    std::vector<String> texts;
    texts.reserve(kRows);
    for (size_t i = 0; i < kRows; ++i) {
        texts.push_back(literal("Row " + std::to_string(i) + " of the history"));
        list.items().push_back(lumo::gui::ListItem(texts.back(), {}));
    }
    list.syncItemCount();
    list.setGeometry(0, 0, kView.x, kView.y);
    const double range = kRows * kRowHeight - kView.y;

    lumo::gui::TextStyle text;
    text.font = style->font(literal("Default"));
    text.color = CanvasColor(0.1f, 0.1f, 0.15f, 1);
    text.flags = 4 | 8;  // left, middle
    const Recti all(Vec2i(0, 0), kView);
    const auto frame = [&](const auto& draw) {
        canvas.begin(target);
        canvas.setClipRect(all);
        canvas.clear(CanvasColor(1, 1, 1, 1));
        draw();
        canvas.end();
    };
    size_t painted = 0;
    orvane::bench::FrameRun run;
    run.alternate(
        20, kFrames,
        [&](int i) {
            list.setVerticalScrollValueNow(scrollOf(i, range));
            frame([&] { viewport.paint(lumo::gui::PaintEvent(&canvas)); });
        },
        [&](int i) {
            const double y = scrollOf(i, range);
            frame([&] {
                const size_t first = size_t(std::floor(y / kRowHeight));
                const size_t last = size_t(std::ceil((y + kView.y) / kRowHeight));
                for (size_t r = first; r <= last && r < kRows; ++r) {
                    const double top = double(r) * kRowHeight - y;
                    canvas.drawText(texts[r], text,
                                    Rect(Vec(6, top), Vec(kView.x, top + kRowHeight)));
                    ++painted;
                }
            });
        });
    std::printf("list of %zu virtual rows in %d x %d, %zu texts a frame on the plain side\n", kRows,
                kView.x, kView.y, painted / size_t(kFrames + 20));
    run.print("list scroll frame", "visible texts on the canvas");
    viewport.rootWidget()->removeChild(&list);
}

}  // namespace

int main() {
    return orvane::bench::runSkinBench(ORVANE_PANELS_SKIN, kView, bench);
}
