// The preset browser's thumbnails: a 24-megapixel 16-bit picture is opened once (untimed), then
// 60 presets of a gamma filter ask for their thumbnails and the GUI loop runs until every one
// is delivered; the loop's pass times meanwhile show how long the GUI thread is held (p95).
// Beside it, in the same run and interleaved, 60 runs of `vips thumbnail` of the same picture
// saved as TIFF, to the 210 x 126 box.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "eos/src/Core/RunLoop.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "filters/GammaFilter.h"
#include "gui/Application.h"
#include "gui/testing/TestApplication.h"
#include "imaging/ImageData.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/base/tests/TestController.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/filtering/filterModule/tests/SerializerTestModules.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"
#include "plugin/common/stylebrowser/PresetImageCalculator.h"

namespace {

namespace pc = lumo::plugin_common;
namespace fm = lumo::filtermodule;
using String = lumo::text::FastString<char>;

// Sets up just enough of the application to let a preset calculator deliver thumbnails, and times
// that against an external command working on the same pixels. The synthetic picture goes to our
// side in memory through the image handler and to the command as a TIFF file. Before a measured
// rep, prepare() replaces the calculator and the presets; thumbnails() then issues the requests
// and drives the run loop on the main thread. Both vectors of GUI-thread times collect values
// across the reps and are evaluated at the end.
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kPresets = 60;

lumo::imaging::Image::Ptr picture() {
    auto data = lumo::imaging::ImageData<uint16_t, 3>::create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        uint16_t* row = data->line(y);
        for (int x = 0; x < kWidth; ++x) {
            // Red rises from left to right and green from top to bottom: x = 3000 gives 32767. The
            // products stay below 400 million, well within int.
            row[3 * x] = uint16_t(x * 65535 / kWidth);
            row[3 * x + 1] = uint16_t(y * 65535 / kHeight);
            // A fine pattern that repeats every 256 pixels; multiplying by 257 spreads 0..255 over
            // the full 16 bits, since 255 * 257 = 65535.
            row[3 * x + 2] = uint16_t(((x ^ y) & 255) * 257);
        }
    }
    return lumo::imaging::Image::create(data);
}

void writeTiff(const lumo::imaging::Image::Ptr& image, const std::string& path) {
    // One tile covers the entire picture, so every row can be read from the same data below.
    const auto tile =
        image->createTileFromRegion(lumo::math::Recti(lumo::math::Vec2i(0, 0), image->size()),
                                    false, lumo::imaging::HandleCallback());
    const auto data = tile->getDataRGB16();
    orvane::imagefile::ImageFile file;
    file.type = orvane::imagefile::FileType::Tiff;
    file.width = kWidth;
    file.height = kHeight;
    file.bitsPerSample = 16;
    file.samples.resize(file.rowBytes() * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        // Rows are copied one by one through line(y), so nothing is assumed about how the source
        // rows follow each other. The target offset counts 16-bit samples, not bytes: row 2 starts
        // at sample 36,000.
        std::copy(data->line(y), data->line(y) + 3 * kWidth,
                  reinterpret_cast<uint16_t*>(file.samples.data()) + size_t(y) * 3 * kWidth);
    }
    orvane::imagefile::writeImageFile(file, path);
}

// Builds a new filter, model and module on each call, so modules with different gammas share none
// of these objects.
fm::IFilterModule::Ptr gammaModule(float gamma) {
    const auto filter = lumo::filtering::Filter::makeSharedFilter(
        new lumo::filtering::GammaFilter(lumo::imaging::PfRGB16, true));
    const lumo::util::SharedPtr<fm::FilterModel> model(new fm::FilterModel(filter, true));
    model->addFilterParameter(String("gamma"), String("gamma"), String());
    model->setValue<float>(String("gamma"), gamma);
    return fm::IFilterModule::Ptr(new fm::modeltest::TestModule("Gamma", model));
}

// CPU seconds the calling thread has used: the GUI thread's own work, its waits left out.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The requests (each builds its preset's graph on the GUI thread), then the GUI loop until every
// preset has its thumbnail; the requests' time and each pass's GUI-thread time are kept.
void thumbnails(pc::PresetImageCalculator& calculator, const std::vector<pc::Preset::Ptr>& presets,
                std::vector<double>& requests, std::vector<double>& passes) {
    const double requested = threadSeconds();
    for (const pc::Preset::Ptr& preset : presets) {
        // Asks for all thumbnails before the loop turns once, so the first passes already face the
        // full set of requests.
        calculator.requestImage(preset);
    }
    requests.push_back(threadSeconds() - requested);
    size_t shown = 0;
    // The loop ends only when every preset reports a thumbnail. Presets that already had theirs
    // would end it without a single pass, which is why each rep needs new ones.
    while (shown < presets.size()) {
        const double start = threadSeconds();
        lumo::eos::RunLoop::current().runOnce(0.01);
        // Because this is CPU time of the thread, a pass that merely waits for workers adds almost
        // nothing.
        passes.push_back(threadSeconds() - start);
        // Counted afresh after each pass; adding to the old count would include the same preset
        // repeatedly and stop too early.
        shown = 0;
        for (const pc::Preset::Ptr& preset : presets) {
            shown += preset->hasThumbnail() ? 1 : 0;
        }
    }
}

}  // namespace

int main() {
    auto* app = new lumo::gui::testing::TestApplication;
    lumo::gui::setApplication(app);
    // Called for its effect alone; the matching release is near the end of main.
    lumo::eos::mainThreadCaller();
    const pc::WorkingColorSpaceManager::Ptr colors = pc::WorkingColorSpaceManager::create();
    colors->setUseInputAsWorkingColorSpace(true);
    pc::serializertest::TestController modules;
    // The registered name is the same "Gamma" that gammaModule gives its modules.
    modules.filterModuleManager().registerCreateFunction(
        fm::FilterModuleManager::CreateFunction([] { return gammaModule(1.0f); }), String("Gamma"));
    auto* controller = new plugin_base_testing::TestController;
    // The shared pointer owns the controller, while the raw pointer beside it gives access to the
    // test class's members; it must not be used after the last owner is gone.
    const lumo::util::SharedPtr<pc::ApplicationController> controllerRef(controller);
    pc::ApplicationController::setInstance(controllerRef);
    controller->filterModuleSerializer = pc::BaseFilterModuleSerializer::create();

    const lumo::imaging::Image::Ptr image = picture();
    const std::string folder = std::filesystem::temp_directory_path() / "orvane-bench-thumbs";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/24mp-16bit.tif";
    writeTiff(image, path);
    controller->imageHandler.set(
        lumo::util::SharedPtr<pc::BaseImageHandler>(new pc::BaseImageHandler(
            pc::ImageLoadResult::Ptr(new pc::ImageLoadResult(
                String(path.c_str()), image, lumo::util::SharedPtr<lumo::imgio::ImageMetaData>(),
                lumo::icc::ColorProfile::Ptr())),
            lumo::math::Vec2i(1280, 800), 1.0, 1.0)));

    std::vector<pc::Preset::Ptr> presets;
    std::vector<double> requests;
    std::vector<double> passes;
    std::unique_ptr<pc::PresetImageCalculator> calculator;
    // Passed to interleaved() as the preparation of our side, apart from the work being timed. A
    // new calculator and new presets keep results of one rep from answering the requests of the
    // next.
    const auto prepare = [&] {
        calculator.reset(new pc::PresetImageCalculator(
            lumo::util::SharedPtr<pc::IPresetImageProvider>(new pc::BasePresetImageProvider)));
        calculator->updateMiniImage();
        presets.clear();
        for (int i = 0; i < kPresets; ++i) {
            // The gammas run from 0.3 in steps of 0.05 up to 3.25 for i = 59, so no two presets
            // ask for the same picture.
            const auto configuration = controller->filterModuleSerializer->serializeModuleList(
                {gammaModule(0.3f + 0.05f * float(i))}, true);
            configuration->setProperty(String("general"), String("name"), String("Preset"), true);
            presets.push_back(pc::Preset::Ptr(new pc::TypedPreset<pc::User>(configuration)));
        }
    };
    // The paths are quoted for the shell, and each run overwrites the same output file. Its
    // messages are discarded, so a failure shows only in the exit status.
    const std::string vips =
        "vips thumbnail '" + path + "' '" + folder + "/thumb.v' 210 --height 126 > /dev/null 2>&1";
    const orvane::bench::Versus v =
        orvane::bench::interleaved([&] { thumbnails(*calculator, presets, requests, passes); },
                                   [&] {
                                       for (int i = 0; i < kPresets; ++i) {
                                           // A command that fails early would look very fast, so
                                           // the benchmark stops without printing a comparison.
                                           if (std::system(vips.c_str()) != 0) {
                                               std::fprintf(stderr, "vips thumbnail failed\n");
                                               std::exit(1);
                                           }
                                       }
                                   },
                                   3, prepare);
    orvane::bench::printInterleaved("60 thumbnails", "60 x vips thumbnail", v);
    // Median, percentile and maximum are read by position below, so both vectors must be sorted
    // first. With 200 passes the p95 is element 190.
    std::sort(passes.begin(), passes.end());
    std::sort(requests.begin(), requests.end());
    std::printf(
        "GUI thread: 60 requests (graphs built) median %.2f ms; loop passes meanwhile "
        "%zu, busy p95 %.3f ms, max %.3f ms\n",
        requests[requests.size() / 2] * 1e3, passes.size(), passes[passes.size() * 95 / 100] * 1e3,
        passes.back() * 1e3);

    // The calculator, the presets and the image handler are let go while the main thread caller
    // and the application still exist; those two are released last.
    calculator.reset();
    presets.clear();
    controller->imageHandler.set(lumo::util::SharedPtr<pc::BaseImageHandler>());
    std::filesystem::remove_all(folder);
    lumo::eos::releaseMainThreadCaller();
    lumo::gui::releaseApplication();
    return 0;
}
