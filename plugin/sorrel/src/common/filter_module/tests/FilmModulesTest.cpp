/*
 * Checks the film modules through their public calls: the on/off wrapper, reset and undo, inking,
 * variation, and the panels with their on-image controls. Tests that hold for the whole set loop
 * over kFilmModules, while the rest build one or two modules and look at their particular widgets
 * or signals. The helpers read the model's parameters as text, the filter's values and a rendered
 * preview, so a change can be followed from the model to the pixels. recordUndo has to run before
 * the edits that should enter the fixture's history.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/ComputeImage.h"
#include "filtermodule/gui/ParameterSlider.h"
#include "filters/testing/Samples.h"
#include "gui/widgets/ToggleButtonGroup.h"
#include "plugin/common/filtering/LacDataValue.h"
#include "plugin/common/gui/ToolButtons.h"
#include "plugin/sorrel/src/common/filter_module/bokeh_module.h"
#include "plugin/sorrel/src/common/filter_module/double_exposure_module.h"
#include "plugin/sorrel/src/common/filter_module/global_adjustments_module.h"
#include "plugin/sorrel/src/common/filter_module/lens_distortion_module.h"
#include "plugin/sorrel/src/common/filter_module/lens_vignette_module.h"
#include "plugin/sorrel/src/common/filter_module/levels_and_curves_module.h"
#include "plugin/sorrel/src/common/filter_module/motionblur_zoomrotate_module.h"
#include "plugin/sorrel/src/common/filter_module/multi_directional_blur_module.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleTable.h"
#include "plugin/sorrel/src/common/filtering/GlobalAdjustmentsModel.h"

namespace film_module_test {

using lumo::sorrel::OnOffWrapperModel;

namespace {

// Reads from the filter and not from the model, so it shows that a value set on the model has
// arrived there. The temporary read lock lasts until the first component has been copied into the
// returned float.
float filterValue(lumo::filtermodule::FilterModel& model, const char* name) {
    return model.getFilter()->readLock()->parameterValues(L(name))[0];
}

// The labels of a panel's sliders, top to bottom.
std::vector<std::string> sliderLabels(lumo::gui::Widget* panel) {
    std::vector<std::string> labels;
    for (auto* s : descendants<lumo::filtermodule::detail::LabeledSlider>(panel)) {
        labels.push_back(str(s->parameter()->label()));
    }
    return labels;
}

// Every parameter's value as text, in the model's order.
std::vector<std::string> valuesOf(OrlenFilterModule& module) {
    // Text lets floats, integers and curves stand in one list, so two states of a module compare
    // with a single ==.
    std::vector<std::string> values;
    for (auto* p : module.model()->parameterList()) {
        values.push_back(str(p->value()->toString()));
    }
    return values;
}

using PreviewPixels = lumo::filtering::kit::Flat<lumo::imaging::PfRGB16>;

// The module's filter over a fixed 40 x 24 picture, given to every source it takes; no pixels
// for a filter that renders texture pyramids only.
PreviewPixels previewOf(OrlenFilterModule& module) {
    // Seed 71 is fixed, so every call builds the same pixels and two previews of a module differ
    // only through the module's own state.
    const auto picture = lumo::filtering::kit::toImage<lumo::imaging::PfRGB16>(
        lumo::filtering::kit::randomFlat<lumo::imaging::PfRGB16>(40, 24, 71), 16);
    const lumo::filtering::SharedFilter filter = module.model()->getFilter();
    const auto locked = filter->readLock();
    // A filter that reports no sources still gets one picture, and one that reports two gets the
    // same picture twice.
    const std::vector<lumo::filtering::ImagePtr> sources(
        std::max<uint64_t>(locked->sourceCount(), 1), picture);
    try {
        return lumo::filtering::kit::toFlat<lumo::imaging::PfRGB16>(
            lumo::filtering::computeImage(locked->createResultImage(sources)));
    } catch (const std::exception& e) {
        // The message text is what tells a pyramid-only filter from a real failure. Any other
        // exception goes on to the test and fails it, so it can't pass as a preview that draws
        // nothing.
        if (std::string(e.what()).find("pyramid") == std::string::npos) {
            throw;
        }
        // An empty sample list marks a preview that could not be drawn. The reset test collects
        // such modules by this mark.
        return PreviewPixels(0, 0);
    }
}

}  // namespace

TEST_F(FilmModuleTest, EveryModuleComesWrappedWithItsParametersThenTheSwitch) {
    lumo::filtermodule::FilterModuleManager registry;
    for (const FilmModuleEntry& e : kFilmModules) {
        registerWrapped(registry, e.id, e.create);
    }
    for (const FilmModuleEntry& e : kFilmModules) {
        const Ptr module = registry.createModule(L(e.id));
        auto* wrapper = dynamic_cast<OnOffWrapperModule*>(module.get());
        ASSERT_NE(wrapper, nullptr) << e.id;
        const auto inner = wrapper->WrappedModule()->model();
        const auto& outer = wrapper->model()->parameterList();
        // Stops here on a mismatch, because the loop below uses an index of the outer list on the
        // inner one.
        ASSERT_EQ(outer.size(), inner->parameterList().size() + 1) << e.id;
        // The wrapper's model lists the inner parameters first and in the same order. With four
        // inner parameters the outer list has five, so the loop compares indexes 0 to 3 and leaves
        // the last to the checks below.
        for (size_t i = 0; i + 1 < outer.size(); ++i) {
            EXPECT_EQ(outer[i]->name(), inner->parameterList()[i]->name());
        }
        EXPECT_EQ(str(outer.back()->name()), "DisableFilter");
        EXPECT_EQ(str(outer.back()->label()), "Filter State");
        EXPECT_EQ(module->name().identifier, L(e.id));
    }
}

TEST_F(FilmModuleTest, ResetRestoresEveryValueAndOneUndoBringsTheEditsBack) {
    std::vector<std::string> unrendered;
    for (const FilmModuleEntry& e : kFilmModules) {
        const Ptr created = e.create(L(e.id));
        auto& module = static_cast<OrlenFilterModule&>(*created);
        // Recorders go on before the edits, so the history already holds commands that the single
        // undo at the end must leave alone.
        recordUndo(module);
        const std::vector<std::string> defaults = valuesOf(module);
        const PreviewPixels before = previewOf(module);
        if (before.samples.empty()) {
            unrendered.push_back(e.id);
        }
        // Every float moves to another value of its range, every curve gets a gamma.
        for (auto* p : module.model()->parameterList()) {
            // Parameters that are neither float nor curve, such as the integer ChromaType, keep
            // their defaults in this loop.
            if (auto* f = dynamic_cast<lumo::filtermodule::FloatParameter*>(p)) {
                const auto* info =
                    dynamic_cast<const lumo::filtermodule::SliderControlInfo*>(p->controlInfo());
                const float lo = info ? info->valueMinimum : p->uiinfo().minimum[0];
                const float hi = info ? info->valueMaximum : p->uiinfo().maximum[0];
                if (hi > lo) {
                    // Guarantees a change: in a range from 0 to 1 a value of 0.3 goes to 1, while
                    // a value already at 1 goes to 0.5.
                    f->value()->set(f->value()->get() == hi ? 0.5f * (lo + hi) : hi);
                }
            } else if (auto* curve = dynamic_cast<lumo::pluginfilter::LacDataValue*>(p->value())) {
                lumo::filtering::LevelsAndCurvesData bent;
                bent.setGamma(0.3f);
                curve->set(bent);
            }
        }
        auto* points = module.model().get();
        // The number of points is read back below rather than taken as 64, so a model may stop
        // adding them earlier.
        for (int i = 0; i < 64; ++i) {
            points->addControlPoint();
        }
        const int pointCount = points->numControlPoints();
        const std::vector<std::string> edited = valuesOf(module);
        EXPECT_NE(edited, defaults) << e.id;
        // The history grows with the edits and is shared by all modules of the loop, so only the
        // difference across reset is meaningful.
        const size_t commandsBefore = history().numCommands();

        module.reset();
        EXPECT_EQ(valuesOf(module), defaults) << e.id;
        EXPECT_EQ(points->numControlPoints(), 0) << e.id;
        EXPECT_TRUE(previewOf(module).samples == before.samples) << e.id;
        // However many parameters it changes, reset has to arrive as one command. Otherwise the
        // test stops here, since the single undo below would not match the whole reset.
        ASSERT_EQ(history().numCommands(), commandsBefore + 1) << e.id;
        history().undo();
        EXPECT_EQ(valuesOf(module), edited) << e.id;
        EXPECT_EQ(points->numControlPoints(), pointCount) << e.id;
        // The recorders were made from pointers to this module's parameters, and the module goes
        // at the end of the iteration. As fixture members they would outlive it.
        recorders.clear();
    }
    // Only the texture blend draws from pyramids alone; every other preview is compared.
    EXPECT_EQ(unrendered, std::vector<std::string>{"DoubleExposure"});
}

TEST_F(FilmModuleTest, TheSwitchAndTheInkingSuspensionReachTheFilterApart) {
    OnOffWrapperModule wrapper;
    ASSERT_TRUE(
        wrapper.Initialize(lumo::sorrel::createLensDistortionModule(L("OrlenLensDistortion"))));
    OnOffWrapperModel& model = *wrapper.onOffModel();
    model.setValue<float>(L("DisableFilter"), 1.0f);
    EXPECT_EQ(filterValue(model, "DisableFilter"), 1.0f);
    // The suspension begins between two changes of the switch, so the filter must hold 0 for the
    // switch and 1 for the suspension at once. One shared flag could not do that.
    model.setDisabledDueToInking();
    model.setValue<float>(L("DisableFilter"), 0.0f);
    EXPECT_EQ(filterValue(model, "DisableFilter"), 0.0f);
    EXPECT_EQ(filterValue(model, "DisableFilterDueToInking"), 1.0f);
    model.clearDisabledDueToInking();
    EXPECT_EQ(filterValue(model, "DisableFilterDueToInking"), 0.0f);
    // The suspension is no parameter, so no preset carries it.
    EXPECT_EQ(model.findParameter(L("DisableFilterDueToInking")), nullptr);
}

TEST_F(FilmModuleTest, TheWrapperForwardsResetAndInkingOnlyToFilmModules) {
    const Ptr inner = lumo::sorrel::createGlobalAdjustmentsModule(L("OrlenGlobalAdjustments"));
    OnOffWrapperModule wrapper;
    ASSERT_TRUE(wrapper.Initialize(inner));
    auto* points = inner->model().get();
    points->addControlPoint()->setParameterValue(L("inking"), 1.0f);
    // Clears the inking flag but keeps the point, which is why index 0 can still be read. Removing
    // the points is left to reset.
    wrapper.clearControlPointInking();
    EXPECT_EQ(points->controlPoint(0)->parameterValue(L("inking")), 0.0f);
    wrapper.reset();
    EXPECT_EQ(points->numControlPoints(), 0);

    // A plain plug-in module behind the wrapper: reported, nothing done.
    lumo::util::SharedPtr<lumo::plugin_common::PluginFilterModule> plain(
        new lumo::plugin_common::PluginFilterModule);
    // The model is of the type that the film module above uses, so the wrapper's different answer
    // comes from the module's class and not from its model.
    plain->setModel(lumo::util::SharedPtr<lumo::filtermodule::FilterModel>(
        new lumo::sorrel::GlobalAdjustmentsModel));
    OnOffWrapperModule other;
    ASSERT_TRUE(other.Initialize(plain));
    // Capturing starts after Initialize, so only the three calls below are counted.
    LogCapture log;
    other.reset();
    other.clearControlPointInking();
    other.showWrappedOnImageControls();
    EXPECT_EQ(log.count("orlen_module"), 2);
    EXPECT_EQ(log.count("plugin_module"), 1);
}

TEST_F(FilmModuleTest, InkingIsForwardedWhileTheModuleLivesAndNeverAfter) {
    // Declared outside the block, as are the collected flags, so that both outlive the module
    // whose end is tested.
    lumo::util::SharedPtr<lumo::sorrel::GlobalAdjustmentsModel> model;
    std::vector<bool> seen;
    {
        const Ptr created =
            lumo::sorrel::createGlobalAdjustmentsModule(L("OrlenGlobalAdjustments"));
        auto& module = static_cast<OrlenFilterModule&>(*created);
        module._inkingChangedSignal.connect([&](const bool& on) { seen.push_back(on); });
        model =
            lumo::util::dynamicPointerCast<lumo::sorrel::GlobalAdjustmentsModel>(module.model());
        ASSERT_TRUE(model);
        model->inkingChanged.emit(true);
        model->inkingChanged.emit(false);
    }
    // The model outlives the module: a flag now must reach nothing.
    model->inkingChanged.emit(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(FilmModuleTest, BasicAdjustmentsPanelListsItsSlidersAndOneOverlay) {
    const Ptr created = lumo::sorrel::createGlobalAdjustmentsModule(L("OrlenGlobalAdjustments"));
    auto& module = static_cast<OrlenFilterModule&>(*created);
    EXPECT_EQ(module.registeredIds(), std::vector<String>{L("control_point_overlay")});
    OrlenFilterModule::UserInterface first = module.createUserInterface();
    // The second call gives a new panel but must give the same on-image control, so two panels of
    // one module never work on separate overlays.
    OrlenFilterModule::UserInterface second = module.createUserInterface();
    // The caller owns the panels. Declared after the module, they are destroyed before it.
    std::unique_ptr<lumo::gui::Widget> a(first.panel);
    std::unique_ptr<lumo::gui::Widget> b(second.panel);
    ASSERT_EQ(first.controls.size(), 1u);
    EXPECT_EQ(first.controls, second.controls);
    EXPECT_EQ(sliderLabels(a.get()), (std::vector<std::string>{"Detail Extraction", "Brightness",
                                                               "Contrast", "Saturation"}));
}

TEST_F(FilmModuleTest, ColourPairButtonsFollowTheModelAndSetIt) {
    const Ptr created = lumo::sorrel::createLensDistortionModule(L("OrlenLensDistortion"));
    auto& module = static_cast<lumo::sorrel::LensDistortionModule&>(*created);
    auto* pair = module.model()->getValue<int>(L("ChromaType"));
    // Set before the panel exists, so the first check covers the state a new group takes from the
    // model and not a later update.
    pair->set(2);
    std::unique_ptr<lumo::gui::Widget> panel(module.createUserInterface().panel);
    const auto groups = descendants<lumo::gui::MultiToggleButtonGroup>(panel.get());
    ASSERT_EQ(groups.size(), 1u);
    lumo::gui::MultiToggleButtonGroup& group = *groups.front();
    auto checked = [&] {
        std::vector<bool> c;
        for (size_t i = 0; i < 3; ++i) {
            c.push_back(group.isButtonChecked(i));
        }
        return c;
    };
    EXPECT_EQ(checked(), (std::vector<bool>{false, false, true}));
    group.button(1)->setChecked(true);
    EXPECT_EQ(pair->get(), 1);
    EXPECT_EQ(checked(), (std::vector<bool>{false, true, false}));
    pair->set(0);
    EXPECT_EQ(checked(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(sliderLabels(panel.get()),
              (std::vector<std::string>{"Distortion", "Chromatic Shift", "Defocus"}));
    // With the panel gone the model reaches no widget.
    panel.reset();
    // A connection left behind would call into destroyed buttons here. The new panel then shows
    // that the module can still build one, and that it offers no on-image control.
    pair->set(2);
    OrlenFilterModule::UserInterface again = module.createUserInterface();
    std::unique_ptr<lumo::gui::Widget> owned(again.panel);
    EXPECT_TRUE(again.controls.empty());
}

TEST_F(FilmModuleTest, VariationKeepsDiscreteParametersUnlessAskedAndZeroChangesNothing) {
    for (const FilmModuleEntry& e : kFilmModules) {
        const Ptr created = e.create(L(e.id));
        auto& module = static_cast<OrlenFilterModule&>(*created);
        std::vector<std::string> before;
        for (auto* p : module.model()->parameterList()) {
            before.push_back(str(p->value()->toString()));
        }
        // Strength 0 must change nothing, whether or not discrete parameters may vary. The two
        // modules named below are left out of the comparison, as the second call may still pick
        // another discrete value for them.
        module.randomize(false, 0.0f);
        module.randomize(true, 0.0f);
        std::vector<std::string> after;
        for (auto* p : module.model()->parameterList()) {
            after.push_back(str(p->value()->toString()));
        }
        // Only the lens distortion's colour pair and the bokeh's dezoraza type are discrete.
        if (std::string(e.id) != "OrlenLensDistortion" &&
            std::string(e.id) != "OrlenBokehEllipse") {
            EXPECT_EQ(after, before) << e.id;
        }
    }
    const Ptr lens = lumo::sorrel::createLensDistortionModule(L("OrlenLensDistortion"));
    auto& module = static_cast<OrlenFilterModule&>(*lens);
    auto* pair = module.model()->getValue<int>(L("ChromaType"));
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 60; ++i) {
        module.randomize(false, 0.2f);
        EXPECT_EQ(pair->get(), 0);
    }
    for (int i = 0; i < 60; ++i) {
        module.randomize(true, 0.2f);
        // The range is asserted before the value is used as an index, because seen has just three
        // places.
        ASSERT_GE(pair->get(), 0);
        ASSERT_LE(pair->get(), 2);
        ++seen[pair->get()];
    }
    EXPECT_GT(seen[1] + seen[2], 0);
}

TEST_F(FilmModuleTest, OverlayModulesMakeTheirControlOnceAndTieTheSliders) {
    const struct {
        const char* id;
        Creator create;
        const char* control;
        std::vector<std::string> sliders;
    } cases[] = {{"OrlenMotionBlurZoomRotate",
                  lumo::sorrel::createMotionblurZoomrotateModule,
                  "blur_zoom_rotate_control",
                  {"Protect Center", "Zoom Strength", "Rotate Strength"}},
                 {"OrlenLensVignette",
                  lumo::sorrel::createLensVignetteModule,
                  "vignette_control",
                  {"Amount", "Shape", "Size"}}};
    for (const auto& c : cases) {
        const Ptr created = c.create(L(c.id));
        auto& module = static_cast<OrlenFilterModule&>(*created);
        EXPECT_EQ(module.registeredIds(), std::vector<String>{L(c.control)});
        // The counter runs on from one case to the next, so the test compares with its value just
        // before the panels. Two panels may raise it by one only, which shows that the second
        // reuses the first one's control.
        const int factories = films->count.made;
        OrlenFilterModule::UserInterface first = module.createUserInterface();
        OrlenFilterModule::UserInterface second = module.createUserInterface();
        std::unique_ptr<lumo::gui::Widget> a(first.panel);
        std::unique_ptr<lumo::gui::Widget> b(second.panel);
        ASSERT_EQ(first.controls.size(), 1u) << c.id;
        EXPECT_EQ(first.controls, second.controls);
        EXPECT_EQ(films->count.made, factories + 1);
        EXPECT_EQ(sliderLabels(a.get()), c.sliders);
    }
}

TEST_F(FilmModuleTest, AFactoryWithoutTheControlLeavesThePanelAndReportsOnce) {
    // The base test controller has no control factory.
    const lumo::util::SharedPtr<lumo::plugin_common::ApplicationController> bare(
        new plugin_base_testing::TestController);
    replaceController(bare);
    for (Creator create :
         {lumo::sorrel::createMotionblurZoomrotateModule, lumo::sorrel::createLensVignetteModule}) {
        const Ptr created = create(L("OrlenLensVignette"));
        auto& module = static_cast<OrlenFilterModule&>(*created);
        // A new capture for each module, so the count of one below means one report for two panels
        // of the same module.
        LogCapture log;
        OrlenFilterModule::UserInterface first = module.createUserInterface();
        OrlenFilterModule::UserInterface second = module.createUserInterface();
        std::unique_ptr<lumo::gui::Widget> a(first.panel);
        std::unique_ptr<lumo::gui::Widget> b(second.panel);
        EXPECT_TRUE(first.controls.empty());
        EXPECT_TRUE(second.controls.empty());
        EXPECT_EQ(sliderLabels(a.get()).size(), 3u);
        EXPECT_EQ(log.count("concrete_control"), 1);
    }
}

TEST_F(FilmModuleTest, TheBlurPointButtonCarriesItsCheckedStateFromEveryPanel) {
    const Ptr created = lumo::sorrel::createMultiDirectionalBlurModule(L("MultiDirectionalBlur"));
    auto& module = static_cast<lumo::sorrel::MultiDirectionalBlurModule&>(*created);
    std::vector<unsigned long> seen;
    module._addBlurPointSignal.connect([&](const unsigned long& v) { seen.push_back(v); });
    std::unique_ptr<lumo::gui::Widget> first(module.createUserInterface().panel);
    std::unique_ptr<lumo::gui::Widget> second(module.createUserInterface().panel);
    EXPECT_EQ(sliderLabels(first.get()).size(), 1u);
    auto a = descendants<lumo::plugin_common::DeactivateOnNextClickToggleButton>(first.get());
    auto b = descendants<lumo::plugin_common::DeactivateOnNextClickToggleButton>(second.get());
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0]->minimumSize(), lumo::gui::Widget::Vec(32, 27));
    EXPECT_EQ(a[0]->maximumSize(), lumo::gui::Widget::Vec(32, 27));
    // Checking sends 1 and unchecking sends 0. The second panel's button then sends 1 through the
    // same signal, which gives 1, 0, 1.
    a[0]->setChecked(true);
    a[0]->setChecked(false);
    b[0]->setChecked(true);
    EXPECT_EQ(seen, (std::vector<unsigned long>{1, 0, 1}));
}

}  // namespace film_module_test
