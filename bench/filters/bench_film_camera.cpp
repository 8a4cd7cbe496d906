// The film product's camera of its twenty modules with 64 control points: storing it as the
// filter configuration's XML text and restoring it from that text (p50 and p95 of 100 runs),
// beside copying the same text; and creating all twenty modules through the registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "plugin/common/filtering/WrapperFilterModule.h"
#include "plugin/common/io/FilterModuleXMLConfiguration.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_serializer.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"

namespace {

using Module = lumo::filtermodule::IFilterModule::Ptr;

// The film module test set-up (application, controller, control factory, history, viewport)
// outside a test run.
class Environment : public film_module_test::FilmModuleTest {
public:
    // GoogleTest declares this pure virtual, so the empty body is what lets main() create the
    // fixture as a plain object.
    void TestBody() override {}
    void up() { SetUp(); }
    // Drops the registry set by useRegistry() while the fixture is still up, and only then tears
    // it down.
    void down() {
        films->filterModuleManager = {};
        TearDown();
    }
    void useRegistry(const lumo::util::SharedPtr<lumo::filtermodule::FilterModuleManager>& r) {
        films->filterModuleManager = r;
    }
};

// Returns the seconds of each run in ascending order, which report() relies on to pick percentiles
// by index.
std::vector<double> timesOf(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times;
}

// Expects a sorted, non-empty list of seconds and prints milliseconds. For 100 runs the p50 is
// element 50 and the p95 element 95, counted from zero.
void report(const char* what, const std::vector<double>& sorted) {
    std::printf("%-44s p50 %9.3f ms  p95 %9.3f ms\n", what, sorted[sorted.size() / 2] * 1e3,
                sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)] * 1e3);
}

}  // namespace

int main() {
    Environment environment;
    environment.up();
    const auto registry = lumo::sorrel::OrlenFilterModuleManager::create();
    environment.useRegistry(registry);
    const auto serializer = OrlenFilterModuleSerializer::create();

    std::vector<Module> camera;
    for (const auto& id : registry->registeredIds()) {
        camera.push_back(registry->createModule(id));
    }
    // 64 control points over the modules that take them, in turn.
    int points = 0;
    // Each pass offers every module one more point, so the points spread evenly. If five modules
    // accept, twelve passes place 60 and the thirteenth stops adding after four.
    while (points < 64) {
        const int before = points;
        for (const Module& m : camera) {
            auto* wrapper = dynamic_cast<lumo::plugin_common::WrapperFilterModule*>(m.get());
            if (points < 64 && wrapper->WrappedModule()->model()->addControlPoint()) {
                ++points;
            }
        }
        // A whole pass without a new point means that no module takes more. Without this exit the
        // loop would never end, and the camera is then measured with fewer than 64.
        if (points == before) {
            break;
        }
    }

    std::string text;
    const auto store = [&] {
        text = serializer->serializeModuleList(camera, true)->serialize().c_str();
    };
    // Fills the text once untimed, since the size printed below is read before the timed store
    // runs.
    store();
    size_t restored = 0;
    const auto restore = [&] {
        lumo::plugin_common::FilterModuleXMLConfiguration config;
        config.deserialize(lumo::text::FastString<char>(text));
        restored = serializer->deserializeModules(config, true, -1).size();
    };
    std::string copy;
    // Builds a new string each run, so the baseline pays for allocation as well as for copying the
    // bytes.
    const auto copyText = [&] { copy = std::string(text.data(), text.size()); };
    const auto create = [&] {
        for (const auto& id : registry->registeredIds()) {
            registry->createModule(id);
        }
    };

    std::printf("camera: %zu modules, %d control points, %zu bytes of XML\n", camera.size(), points,
                text.size());
    report("store (modules to XML text)", timesOf(100, store));
    report("restore (XML text to modules)", timesOf(100, restore));
    report("copy of the same XML text", timesOf(100, copyText));
    report("create the twenty modules by the registry", timesOf(100, create));
    std::printf("restored %zu modules\n", restored);
    environment.down();
    // Compares the count from the last restore only; the restored modules' contents are not
    // checked.
    return restored == camera.size() ? 0 : 1;
}
