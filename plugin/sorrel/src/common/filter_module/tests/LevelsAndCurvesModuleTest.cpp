/*
 * Checks how the curves module keeps its editor and its model in step. The tests create the
 * module, build its panel, and then change curves through channelData() or through the model's
 * values and look at the other side. They also cover a second panel, reset, variation, and the
 * grouping of a mouse press with its drag into one interaction. The panels belong to the tests,
 * which hold them in unique pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "filtermodule/gui/PluginComboBox.h"
#include "guiext/widgets/LevelAndCurvesWidget.h"
#include "plugin/common/filtering/LacDataValue.h"
#include "plugin/sorrel/src/common/filter_module/levels_and_curves_module.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"

namespace film_module_test {

using lumo::sorrel::LevelsAndCurvesFilterModule;
using Point = lumo::filtering::LevelsAndCurvesData::Point;

namespace {

// The cast result is dereferenced unchecked, so `name` must be a curve parameter of the module.
// The reference points into the model, and writing through it changes the module.
lumo::pluginfilter::LacDataValue& curveValue(OrlenFilterModule& module, const char* name) {
    return *dynamic_cast<lumo::pluginfilter::LacDataValue*>(module.model()->getValue(L(name)));
}

}  // namespace

TEST_F(FilmModuleTest, CurvesFollowTheModelBothWaysFromTheLatestPanel) {
    const Ptr created = lumo::sorrel::createLevelsAndCurvesFilterModule(L("LevelsAndCurvesFilter"));
    auto& module = static_cast<LevelsAndCurvesFilterModule&>(*created);
    std::unique_ptr<lumo::gui::Widget> first(module.createUserInterface().panel);
    auto red = module.channelData(2);
    ASSERT_TRUE(red);

    // The editor's red curve is the model's "lacdataR", and back.
    red->setGamma(0.25f);
    EXPECT_EQ(curveValue(module, "lacdataR").get().gamma(), 0.25f);
    lumo::filtering::LevelsAndCurvesData blue;
    blue.setLowNode(Point(0.1f, 0.0f));
    curveValue(module, "lacdataB").set(blue);
    // Channel 4 is paired with "lacdataB", as channel 2 is with "lacdataR". This checks the way
    // from model to editor.
    EXPECT_EQ(module.channelData(4)->lowNode(), Point(0.1f, 0.0f));

    // A second panel shows the same curves; the first panel's links no longer act twice.
    std::unique_ptr<lumo::gui::Widget> second(module.createUserInterface().panel);
    EXPECT_EQ(module.channelData(2), red);
    int changes = 0;
    // Counts changes on the model's side once both panels have been built. A link left over from
    // the first panel could pass the one edit on twice and give 2.
    curveValue(module, "lacdataR").changed().connect([&] { ++changes; });
    red->setGamma(-0.5f);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(curveValue(module, "lacdataR").get().gamma(), -0.5f);
}

TEST_F(FilmModuleTest, ResetShowsRgbAgainAndVariationLeavesTheCurves) {
    const Ptr created = lumo::sorrel::createLevelsAndCurvesFilterModule(L("LevelsAndCurvesFilter"));
    auto& module = static_cast<LevelsAndCurvesFilterModule&>(*created);
    std::unique_ptr<lumo::gui::Widget> panel(module.createUserInterface().panel);
    auto* editor = descendants<lumo::guiext::LevelAndCurvesWidget>(panel.get()).front();
    auto* selector = descendants<lumo::filtermodule::PluginComboBox>(panel.get()).front();
    selector->setCurrentIndex(2);
    // The test emits the signal itself after setting the index, to act out a user's choice of the
    // red channel.
    selector->selectionChanged.emit(2);
    EXPECT_EQ(editor->channel(), 2u);
    module.channelData(2)->setGamma(0.5f);

    module.reset();
    EXPECT_EQ(editor->channel(), 0u);
    EXPECT_EQ(selector->currentIndex(), 0);
    // Compares the two sides with each other, not with a fixed number: after a reset the editor's
    // curve must still be the model's.
    EXPECT_EQ(module.channelData(2)->gamma(), curveValue(module, "lacdataR").get().gamma());

    // Moves the RGB curve to a known gamma first. The variation must then leave its text as it is,
    // while "strength" shows that something was varied at all.
    module.channelData(0)->setGamma(0.75f);
    const std::string curves = str(curveValue(module, "lacdataRGB").toString());
    const float strength = value(module, "strength");
    module.randomize(true, 0.2f);
    EXPECT_EQ(str(curveValue(module, "lacdataRGB").toString()), curves);
    EXPECT_NE(value(module, "strength"), strength);
}

// A press in the editor, from the button going down to its release, is one interaction that
// the last curve ends, whichever curve it changes: the press adds the point that the drag then
// moves, and both belong to the one step.
TEST_F(FilmModuleTest, APressInTheCurvesEditorIsOneInteractionEndedByTheLastCurve) {
    const Ptr created = lumo::sorrel::createLevelsAndCurvesFilterModule(L("LevelsAndCurvesFilter"));
    auto& module = static_cast<LevelsAndCurvesFilterModule&>(*created);
    std::unique_ptr<lumo::gui::Widget> panel(module.createUserInterface().panel);
    auto* editor = descendants<lumo::guiext::LevelAndCurvesWidget>(panel.get()).front();
    int started = 0;
    std::vector<std::string> finished;
    module.model()->changeStarted.connect([&] { ++started; });
    // Records the name of the parameter that closes an interaction, which shows both how often one
    // ends and which curve ends it.
    module.model()->changeCommitted.connect(
        [&](lumo::filtermodule::ParameterBase* p) { finished.push_back(str(p->name())); });
    const lumo::math::GenVec<int, 2> at(10, 10);
    editor->onMouseDown(lumo::gui::MouseButtonEvent(at, 0, lumo::gui::MbLeft, 1));
    EXPECT_EQ(started, 1) << "the press opens the interaction";
    // The drag lies inside the press and changes red, channel 2. Its end must not commit anything,
    // because the button is still down.
    editor->dragStarted.emit();
    module.channelData(2)->setGamma(0.1f);
    editor->dragFinished.emit();
    EXPECT_TRUE(finished.empty()) << "the drag ended the interaction before the release";
    editor->onMouseUp(lumo::gui::MouseButtonEvent(at, 0, lumo::gui::MbLeft, 1));
    EXPECT_EQ(started, 1);
    // The name is that of the last curve although red was the one changed, and it appears once for
    // the whole press.
    EXPECT_EQ(finished, std::vector<std::string>{"lacdataB"});
    // Another button neither opens nor ends one.
    editor->onMouseDown(lumo::gui::MouseButtonEvent(at, 0, lumo::gui::MbRight, 1));
    editor->onMouseUp(lumo::gui::MouseButtonEvent(at, 0, lumo::gui::MbRight, 1));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished.size(), 1u);
}

}  // namespace film_module_test
