// The side-panel sections of the film product's modules, built one whole stack at a time, beside
// the same modules' float sliders built bare into one frame (p50 and p95 of 200 stacks, the
// two sides in turn), and one Vary of the stack: every module varied once at amount 0.2.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "filtermodule/gui/ParameterSlider.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleTable.h"

namespace {

using film_module_test::L;
using lumo::sorrel::OrlenFilterModule;

// The film module test set-up (application, controller, control factory, history, viewport)
// outside a test run.
class Environment : public film_module_test::FilmModuleTest {
public:
    // GoogleTest leaves this pure virtual; the empty body only lets main create the fixture as an
    // ordinary object.
    void TestBody() override {}
    // main calls these two by hand, since no test runner is there to do it: up() before the first
    // module is created, down() after the last one is gone.
    void up() { SetUp(); }
    void down() { TearDown(); }
};

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy, so the caller's samples keep their order. The index is q times the count,
// cut to an integer: with 200 samples, 0.5 reads index 100 and 0.95 reads index 190. The min keeps
// q = 1 on the last element. At least one sample is required.
double quantile(std::vector<double> times, double q) {
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, size_t(q * double(times.size())))];
}

}  // namespace

int main() {
    Environment environment;
    environment.up();
    std::vector<lumo::filtermodule::IFilterModule::Ptr> stack;
    for (const auto& entry : film_module_test::kFilmModules) {
        stack.push_back(entry.create(L(entry.id)));
    }
    // Each panel is deleted at the end of its turn, so the time covers building and tearing down,
    // and only one panel exists at a time.
    const auto sections = [&] {
        for (const auto& module : stack) {
            std::unique_ptr<lumo::gui::Widget> panel(
                static_cast<OrlenFilterModule&>(*module).createUserInterface().panel);
        }
    };
    // The float parameters the sections show as sliders, module by module.
    std::vector<std::vector<lumo::filtermodule::FloatParameter*>> shown;
    size_t sliderCount = 0;
    for (const auto& module : stack) {
        std::unique_ptr<lumo::gui::Widget> panel(
            static_cast<OrlenFilterModule&>(*module).createUserInterface().panel);
        // Added even when a module turns out to have no sliders, so bare() builds exactly one
        // frame per module, as sections() builds one panel.
        shown.emplace_back();
        for (auto* slider :
             film_module_test::descendants<lumo::filtermodule::detail::LabeledSlider>(
                 panel.get())) {
            // The parameter pointers are kept after this panel is deleted; the modules in the
            // stack have to stay alive for as long as bare() uses them.
            shown.back().push_back(
                dynamic_cast<lumo::filtermodule::FloatParameter*>(slider->parameter()));
            ++sliderCount;
        }
    }
    const auto bare = [&] {
        for (const auto& parameters : shown) {
            lumo::gui::FrameLayout frame(false, true);
            for (auto* p : parameters) {
                const auto* info =
                    dynamic_cast<const lumo::filtermodule::SliderControlInfo*>(p->controlInfo());
                frame.addOwnedWidget(new lumo::filtermodule::detail::LabeledSlider(*info, p),
                                     lumo::gui::FrameLayout::Top, 0, 0, 0, 0, 0);
            }
        }
    };
    // One untimed pass of each side keeps first-use costs out of the samples.
    sections();
    bare();
    std::vector<double> ours, peer;
    for (int rep = 0; rep < 200; ++rep) {
        // The order flips on each repetition, so neither side always runs on the caches the other
        // has just filled.
        if (rep % 2 == 0) {
            ours.push_back(secondsOf(sections));
            peer.push_back(secondsOf(bare));
        } else {
            peer.push_back(secondsOf(bare));
            ours.push_back(secondsOf(sections));
        }
    }
    std::printf(
        "film sections x%zu (%zu sliders)  p50 %8.3f ms  p95 %8.3f ms   bare sliders (%zu) p50 "
        "%8.3f ms  "
        "p95 %8.3f ms  sections/bare p50 %5.2f\n",
        stack.size(), sliderCount, quantile(ours, 0.5) * 1e3, quantile(ours, 0.95) * 1e3,
        sliderCount, quantile(peer, 0.5) * 1e3, quantile(peer, 0.95) * 1e3,
        quantile(ours, 0.5) / quantile(peer, 0.5));
    std::vector<double> vary;
    for (int rep = 0; rep < 200; ++rep) {
        // Nothing resets the modules between samples, so each pass starts from the state the
        // previous one left.
        vary.push_back(secondsOf([&] {
            for (const auto& module : stack) {
                static_cast<OrlenFilterModule&>(*module).randomize(false, 0.2f);
            }
        }));
    }
    std::printf("film stack vary    p50 %8.3f ms  p95 %8.3f ms  (no peer: the models' own work)\n",
                quantile(vary, 0.5) * 1e3, quantile(vary, 0.95) * 1e3);
    // The modules go while the fixture is still set up; the pointers in shown must not be used
    // from here on.
    stack.clear();
    environment.down();
    return 0;
}
