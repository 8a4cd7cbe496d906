// Times what the user waits for after moving a slider of Tessel's tone mapping on a 24-megapixel
// merged image (6,000 x 4,000; --small for 1,500 x 1,000): the model takes the new exposure
// value, and the preview's tiles are computed until the picture is complete. At fit the
// preview is the merged image reduced to fit a 1,280 x 800 view, drawn at that size; at 100 %
// it is the 1,280 x 800 of the full-size result in the middle of the image. The CPU path and the
// path with the blend stage on the GPU (Mesa's llvmpipe) run interleaved rep by rep; prints both
// times, their ratio and busy cores. No other tool tone-maps a preview this way, so the two
// paths are each other's comparison. The graph's inputs are made once, untimed: the HDR filter
// keeps them for every render.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>

#include "bench/BenchTiming.h"
#include "bench/filters/BenchImages.h"
#include "bench/kelda/KeldaBench.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "imaging/ImageSource.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/KeldaHDRModel.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapScene.h"

namespace {

using lumo::filtering::ImagePtr;
using lumo::kelda::KeldaHDRModel;
using lumo::kelda::tonemap::testing::ToneMapRun;
using lumo::kelda::tonemap::testing::ToneMapScene;
using lumo::math::Vec2i;
using String = KeldaHDRModel::String;

const Vec2i kView(1280, 800);

// One preview: the scene's graph inputs, the model over them and the part of the result the
// view shows.
class Preview {
public:
    Preview(int w, int h, bool atFit) : _scene(w, h, 7), _run(_scene) {
        using lumo::filtering::kit::toImage;
        _inputs = {toImage(_run.lab, 256),   _run.histograms,        _run.statistics,
                   toImage(_run.small, 256), toImage(_run.lum, 256), toImage(_run.small, 256)};
        _model = std::make_unique<KeldaHDRModel>(toImage(_run.lab, 256));
        const int sw = atFit ? w : std::min(w, kView.x), sh = atFit ? h : std::min(h, kView.y);
        _shown = lumo::math::Recti((w - sw) / 2, (h - sh) / 2, sw, sh);
    }

    // The slider moves between two exposures, so that every run renders a changed setting.
    void moveSlider() {
        _up = !_up;
        _model->setValue<float>(String("ec"), _up ? 0.2f : -0.2f);
    }
    // Every tile the view shows, computed; throws when one is missing.
    void complete() const {
        const ImagePtr result = _model->getFilter()->writeLock()->createResultImage(_inputs);
        const auto& source = result->source();
        const lumo::imaging::TileLayout layout = source->tileLayout();
        lumo::imaging::TileArray tiles(uint64_t(layout.tileCount.x), uint64_t(layout.tileCount.y));
        lumo::imaging::TileCoordinateSet shown;
        layout.tilesInRect(_shown, shown);
        source->getTiles(tiles, shown, false, nullptr, lumo::imaging::HandleCallback());
        for (const Vec2i& pos : shown) {
            if (!tiles(pos.x, pos.y) || !tiles(pos.x, pos.y)->valid()) {
                throw std::runtime_error("a preview tile was not computed");
            }
        }
    }
    int64_t shownPixels() const { return int64_t(_shown.width()) * _shown.height(); }

private:
    ToneMapScene _scene;
    ToneMapRun _run;
    std::vector<ImagePtr> _inputs;
    std::unique_ptr<KeldaHDRModel> _model;
    lumo::math::Recti _shown;
    bool _up = false;
};

}  // namespace

int main(int argc, char** argv) {
    // Each line as it is measured: a full run takes minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool small = argc > 1 && std::strcmp(argv[1], "--small") == 0;
    const int w = small ? 1500 : 6000, h = small ? 1000 : 4000;
    const double fitScale = std::min(double(kView.x) / w, double(kView.y) / h);
    const int fitW = int(w * fitScale), fitH = int(h * fitScale);
    const int cores = int(std::thread::hardware_concurrency());
    std::printf("%d x %d merged image (%.1f MP), fit preview %d x %d, view %d x %d, %d cores\n", w,
                h, double(w) * h / 1e6, fitW, fitH, kView.x, kView.y, cores);
    kelda_bench::usePool(cores);
    const int reps = small ? 7 : 5;

    using lumo::filtering::GPUAutoSwitchFilter;
    orvane::bench::withRenderer("preview", ORVANE_SHADER_DIR, [&] {
        struct Case {
            const char* what;
            int w, h;
            bool atFit;
        };
        for (const Case& c : {Case{"slider to preview, fit", fitW, fitH, true},
                              Case{"slider to preview, 100%", w, h, false}}) {
            // One preview for both paths: the switch picks the blend stage's graph at every
            // render, and each run moves the slider, so that neither reuses the other's tiles.
            Preview preview(c.w, c.h, c.atFit);
            const auto onCPU = [&] {
                GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
                preview.moveSlider();
                preview.complete();
            };
            const auto onGPU = [&] {
                GPUAutoSwitchFilter::setGPUFilteringGlobally(true);
                preview.moveSlider();
                orvane::bench::withGLThread([&] { preview.complete(); });
            };
            const orvane::bench::Versus v = orvane::bench::interleaved(onCPU, onGPU, reps);
            orvane::bench::printInterleaved(c.what, "GPU blend", v);
            const double shown = double(preview.shownPixels()) / 1e6;
            std::printf("%-24s %.2f MP shown; CPU %.1f MP/s, GPU blend %.1f MP/s\n", "", shown,
                        shown / v.ours, shown / v.peer);
        }
        GPUAutoSwitchFilter::setGPUFilteringGlobally(true);
    });
    return 0;
}
