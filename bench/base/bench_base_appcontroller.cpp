// The application controller's two costs that grow with an edit: walking an image's history
// (1,000 parameter changes undone, then redone, through the command manager) beside setting the
// same values straight into the parameters, and copying a 15-module stack for a render or a new
// image (`cloneFilterModules`) beside the settings' round trip through the module serializer
// into fresh modules.
#include <cstdio>
#include <vector>

#include "bench/BenchTiming.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "plugin/common/base/app/BaseApplicationController.h"
#include "plugin/common/base/app/FilterModuleListControllerBase.h"
#include "plugin/common/base/app/tests/StackTestModules.h"
#include "plugin/common/undo/FilterModuleUndoAdapter.h"

namespace {

namespace pc = lumo::plugin_common;
using stack_testing::floatOf;
using stack_testing::setFloat;

// The values cycle through 97 levels, and 999 % 97 is 29, so the last step leaves "amount" at
// 29/97, printed as 0.299.
constexpr int kSteps = 1000;
constexpr int kStackSize = 15;

// Every override does nothing or returns null, zero or an empty value, so none of these calls
// opens a window or waits for a user while the benchmark runs.
class QuietApplication : public pc::BaseApplication {
public:
    void exitApplication(int) override {}
    void showErrorMessage(const String&) override {}
    void openSettings() override {}
    lumo::gui::Window* mainWindow() override { return nullptr; }
    uint32_t runMode() const override { return 0; }
    std::vector<String> askForImageFiles(const FileFilters&) override { return {}; }
    String askForImageFile(const FileFilters&, const String&) override { return String(); }
    void takeScreenshot(const String&) override {}
};

}  // namespace

int main() {
    lumo::thread::defaultThreadPool(2, lumo::thread::ThreadPriorityNormal);
    QuietApplication application;
    stack_testing::StackModules modules;
    {
        const pc::BaseApplicationController::Ptr controller(new pc::BaseApplicationController(
            application, lumo::util::SharedPtr<pc::BaseFactory>()));
        pc::ApplicationController::setInstance(controller);
        modules.install(*controller);
        // Not used by name again; it is built before the list is filled and lives until the end of
        // the block, where it is destroyed before the controller it refers to.
        const pc::FilterModuleUndoAdapter undo(*controller);
        pc::ApplicationController::ModuleList stack;
        for (int i = 0; i < kStackSize; ++i) {
            // Even positions are "Levels" and odd ones "Tone": 8 and 7 of the 15, with a "Levels"
            // in front.
            stack.push_back(modules.make(i % 2 ? "Tone" : "Levels"));
        }
        controller->filterModuleList.set(stack);
        controller->imageAvailable.set(true);
        const auto& module = stack.front();

        const auto history = controller->commandManager.get();
        for (int i = 0; i < kSteps; ++i) {
            // Neighbouring steps differ even at the wrap from 96/97 to 0, so after the first one
            // no step sets the value that is already there.
            setFloat(module, "amount", float(i % 97) / 97.0f);
        }
        // Each run goes back to the start of the history and forward to its end, so the next run
        // finds the same history to walk.
        const double walked = orvane::bench::medianSeconds([&] {
            while (history->canUndo()) {
                history->undo();
            }
            while (history->canRedo()) {
                history->redo();
            }
        });
        // Computed ahead so that the timed loops hold no arithmetic for the values.
        std::vector<float> values(kSteps);
        for (int i = 0; i < kSteps; ++i) {
            values[i] = float(i % 97) / 97.0f;
        }
        controller->imageAvailable.set(false);
        // Mirrors the walk: 1,000 values backwards, then 1,000 forwards, ending on the same last
        // value.
        const double direct = orvane::bench::medianSeconds([&] {
            for (int i = kSteps - 1; i >= 0; --i) {
                setFloat(module, "amount", values[i]);
            }
            for (int i = 0; i < kSteps; ++i) {
                setFloat(module, "amount", values[i]);
            }
        });
        std::printf("history of %d steps (%zu commands), last amount %.3f\n", kSteps,
                    history->numCommands(), floatOf(module, "amount"));
        // The ratio is direct time over history time: 2 ms walked against 1 ms direct prints 0.50.
        orvane::bench::printVersus("undo+redo", walked, "values set directly", direct);

        // One untimed run, then up to nine timed ones, with no new run once their total reaches 30
        // seconds.
        const orvane::bench::Runs runs{9, 30.0, true};
        const double cloned =
            orvane::bench::medianSeconds([&] { pc::cloneFilterModules(stack); }, runs);
        const double serialized = orvane::bench::medianSeconds(
            [&] {
                // Making the fresh target module is part of the timed work, as a clone has to
                // create its modules too.
                for (const auto& source : stack) {
                    controller->filterModuleSerializer->copyModuleSettings(
                        source, modules.make(source->name().identifier.c_str()));
                }
            },
            runs);
        orvane::bench::printVersus("clone 15", cloned, "serializer round trip", serialized);
        controller->filterModuleList.set({});
    }
    return 0;
}
