/*
 * Renders the same random photo through several filter models and requires identical samples
 * however the input is tiled and however many threads run. For each graph, one render with a large
 * tile gives the reference, and every further render uses a newly made model, so no state can pass
 * from one render to the next. A new graph joins the check by adding a name and a factory to the
 * list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/testing/Samples.h"
#include "imaging/tests/TileInvariance.h"
#include "plugin/sorrel/src/common/filtering/BlurModels.h"
#include "plugin/sorrel/src/common/filtering/LensModels.h"
#include "plugin/sorrel/src/common/filtering/MultilensModel.h"
#include "plugin/sorrel/src/common/filtering/NewFilmTypeModel.h"

namespace lumo {
namespace sorrel {
namespace graphinvariancetest {

using lumo::filtering::kit::Flat;
using lumo::filtering::kit::randomFlat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::filtermodule::FilterModel;
using lumo::filtermodule::String;
using lumo::imaging::PfRGB16;

// The factory hands over a new, already configured model on each call; the name only labels
// failures.
struct Graph {
    const char* name;
    std::function<std::unique_ptr<FilterModel>()> make;
};

// Models whose graph reads the one input image, each set away from its defaults where that
// brings more of the graph into play.
std::vector<Graph> graphs() {
    // The lens vignette model stays at its defaults, so these alone must already alter the photo
    // for the test to pass.
    return {
        {"film type",
         [] {
             auto* m = new lumo::pluginfilter::NewFilmTypeModel();
             m->setValue<int>(String("filmTypePresets"), 6);
             m->setValue<float>(String("fade"), 30.0f);
             return std::unique_ptr<FilterModel>(m);
         }},
        {"lens vignette", [] { return std::unique_ptr<FilterModel>(new LensVignetteModel()); }},
        {"lens distortion",
         [] {
             auto* m = new LensDistortionModel();
             m->setValue<float>(String("defocus_radius"), 20.0f);
             return std::unique_ptr<FilterModel>(m);
         }},
        {"zoom and rotate",
         [] {
             auto* m = new MotionblurZoomrotateModel();
             m->setValue<float>(String("rotateStrength"), 30.0f);
             return std::unique_ptr<FilterModel>(m);
         }},
        {"multilens",
         [] {
             auto* m = new MultilensModel();
             m->setValue<int>(String("type"), 4);
             return std::unique_ptr<FilterModel>(m);
         }},
    };
}

// Tiles the photo, tells the model the full photo size and only then builds the result image. The
// result is flattened, so samples can be compared whatever the tiling was.
Flat<PfRGB16> render(FilterModel& model, const Flat<PfRGB16>& photo, int tile) {
    const auto image = toImage<PfRGB16>(photo, tile);
    model.setOriginalSize(photo.width, photo.height);
    return toFlat<PfRGB16>(lumo::filtering::computeImage(model.createResultImage(image)));
}

TEST(ModelGraphInvariance, TheSameBitsForEveryInputTilingAndThreadCount) {
    const Flat<PfRGB16> photo = randomFlat<PfRGB16>(61, 47, 21);
    for (const Graph& g : graphs()) {
        SCOPED_TRACE(g.name);
        std::vector<uint16_t> reference;
        {
            const std::unique_ptr<FilterModel> model = g.make();
            // A tile of 256 is larger than the 61 by 47 photo, so the reference comes from an
            // input held in a single tile.
            reference = render(*model, photo, 256).samples;
        }
        // A graph that passed its input straight through would agree with itself under every
        // tiling and prove nothing.
        EXPECT_NE(reference, photo.samples);  // the graph does something
        lumo::imaging::testing::forEveryTilingAndThreadCount([&](const lumo::math::Vec2i& tile) {
            const std::unique_ptr<FilterModel> model = g.make();
            // Only the x size of the tiling is used. The samples must match exactly, with no
            // tolerance for rounding.
            EXPECT_EQ(render(*model, photo, tile.x).samples, reference);
        });
    }
}

}  // namespace graphinvariancetest
}  // namespace sorrel
}  // namespace lumo
