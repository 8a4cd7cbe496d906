/*
 * Checks the panel that turns a model or a list of parameters into a column of control rows. The
 * fixture owns one panel at a time and attaches it to the scene root; the tests then inspect its
 * rows, send it keys or move a row's slider and read the parameter back. Log captures count the
 * messages left by a parameter that gets no row and by a null control factory. The last test
 * covers the base module that creates such a panel.
 */
#include "filtermodule/gui/ParameterListWidget.h"

#include <memory>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/gui/BaseFilterModule.h"
#include "filtermodule/gui/PropertySlider.h"
#include "filtermodule/gui/tests/GuiFixture.h"
#include "guiext/velm/ControlPointOverlay.h"

namespace filtermodule_gui_testing {

using lumo::filtermodule::BaseFilterModule;
using lumo::filtermodule::FloatParameter;
using lumo::filtermodule::ParameterBase;
using lumo::filtermodule::ParameterDescription;
using lumo::filtermodule::ParameterListWidget;
using lumo::filtermodule::ParameterModel;
using lumo::filtermodule::PropertySlider;
using lumo::util::SharedPtr;

// One component from the default minimum up to 1; a slider position of 30 then writes 0.3.
inline ParameterDescription unitRange() {
    ParameterDescription d;
    d.components = 1;
    d.maximum[0] = 1;
    return d;
}

// A model of float parameters by name, in this order.
inline SharedPtr<ParameterModel> modelOf(std::initializer_list<const char*> names) {
    SharedPtr<ParameterModel> model(new ParameterModel);
    for (const char* n : names) {
        model->addParameter(new FloatParameter(str(n), unitRange(), 0.5f));
    }
    return model;
}

class ParameterListWidgetTest : public widgets_testing::WidgetsTest {
protected:
    // Taking a new panel destroys the one before, so pointers to the old panel and its rows end
    // here.
    ParameterListWidget* attach(ParameterListWidget* w) {
        panel.reset(w);
        root->addChild(w);
        w->updateStyle();
        return w;
    }
    void TearDown() override {
        panel.reset();
        WidgetsTest::TearDown();
    }
    // The cast is unchecked: it holds for rows of float parameters, which get a PropertySlider.
    // Focus sits on the slider's thumb, not on the row.
    lumo::gui::Widget* thumbOf(size_t row) {
        return &static_cast<PropertySlider*>(panel->rows()[row].get())->slider().thumb();
    }
    std::unique_ptr<ParameterListWidget> panel;
};

TEST_F(ParameterListWidgetTest, RowsFollowTheRegistrationOrderWithoutTheNamesLeftOut) {
    ParameterListWidget* w =
        attach(new ParameterListWidget(modelOf({"a", "b", "c"}), {str("b")}, 0, 0, 0, 0, 0));
    ASSERT_EQ(w->rows().size(), 2u);
    auto* first = dynamic_cast<PropertySlider*>(w->rows()[0].get());
    auto* second = dynamic_cast<PropertySlider*>(w->rows()[1].get());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(text(first->parameter()->name()), "a");
    EXPECT_EQ(text(second->parameter()->name()), "c");
    EXPECT_LT(first->position().y, second->position().y);
}

TEST_F(ParameterListWidgetTest, UpAndDownMoveTheFocusAndEveryKeyStaysInThePanel) {
    ParameterListWidget* w = attach(
        new ParameterListWidget(modelOf({"a", "b", "c"}), std::vector<String>(), 0, 0, 0, 0, 0));
    std::vector<int> unhandled;
    viewport.OnKeyDown.connect(
        [&](const lumo::gui::KeyEvent& e) { unhandled.push_back(e.keyCode); });
    // Up without a focused row is consumed but focuses nothing, whereas Down goes to the second
    // row, as if the first had the focus.
    EXPECT_TRUE(w->onKeyDown(key(lumo::gui::KcUp)));
    EXPECT_EQ(viewport.focus, nullptr);
    EXPECT_TRUE(w->onKeyDown(key(lumo::gui::KcDown)));
    EXPECT_EQ(viewport.focus, thumbOf(1));
    w->onKeyDown(key(lumo::gui::KcDown));
    EXPECT_EQ(viewport.focus, thumbOf(2));
    EXPECT_TRUE(w->onKeyDown(key(lumo::gui::KcDown)));
    EXPECT_EQ(viewport.focus, thumbOf(2));
    w->onKeyDown(key(lumo::gui::KcUp));
    EXPECT_EQ(viewport.focus, thumbOf(1));
    // The panel hands a key it has no use for to the viewport's signal and still returns true; Up
    // and Down are absent from that list.
    EXPECT_TRUE(w->onKeyDown(key('A')));
    EXPECT_EQ(unhandled, std::vector<int>{'A'});
}

TEST_F(ParameterListWidgetTest, ThePanelKeepsItsModelAndSkipsParametersWithoutAControl) {
    LogCapture log;
    SharedPtr<ParameterModel> model = modelOf({"a"});
    // A text parameter has no control here, so the panel logs one message and builds a row for the
    // float alone.
    model->addParameter(
        new lumo::filtermodule::StringParameter(str("text"), unitRange(), String()));
    ParameterListWidget* w =
        attach(new ParameterListWidget(model, std::vector<String>(), 0, 0, 0, 0, 0));
    EXPECT_EQ(w->rows().size(), 1u);
    EXPECT_EQ(log.count("false"), 1);
    ParameterBase* a = model->parameterList()[0];
    // Drops the test's own reference; a stays valid because the panel holds another.
    model = SharedPtr<ParameterModel>();
    // The model lives on in the panel: its row still writes it.
    static_cast<PropertySlider*>(w->rows()[0].get())->slider().setValueByUser(30);
    EXPECT_FLOAT_EQ(static_cast<FloatParameter*>(a)->value()->get(), 0.3f);

    // With a null factory no row can be built: the panel logs the failed check once and stays
    // empty.
    ParameterListWidget* empty = attach(new ParameterListWidget(
        modelOf({"a"}), SharedPtr<lumo::filtermodule::PropertyControlFactory>(), 0, 0, 0, 0, 0));
    EXPECT_TRUE(empty->rows().empty());
    EXPECT_EQ(log.count("_ctrlFac"), 1);
}

TEST_F(ParameterListWidgetTest, SingleParametersAndListsGetARowEach) {
    // Both parameters are locals, so they are gone before TearDown() drops the second panel.
    FloatParameter one(str("one"), unitRange(), 0.1f);
    FloatParameter two(str("two"), unitRange(), 0.2f);
    EXPECT_EQ(attach(new ParameterListWidget(&one, 0, 0, 0, 0, 0))->rows().size(), 1u);
    EXPECT_EQ(
        attach(new ParameterListWidget(std::vector<ParameterBase*>{&one, &two}, 0, 0, 0, 0, 0))
            ->rows()
            .size(),
        2u);
}

class PanelModule : public BaseFilterModule {
public:
    explicit PanelModule(const SharedPtr<lumo::filtermodule::FilterModel>& model) {
        _model = model;
    }
};

TEST_F(ParameterListWidgetTest, TheBaseModuleIsNamedDefaultAndPresentsItsModelAsAList) {
    BaseFilterModule module;
    EXPECT_EQ(text(module.name().identifier), "Default");
    EXPECT_EQ(text(module.name().displayName), "Default");
    EXPECT_TRUE(module.model().isNull());
    // The module has no model here, yet it returns a list without rows rather than null. The
    // caller owns the widget it gets.
    std::unique_ptr<lumo::gui::Widget> widget(module.createParameterWidget());
    auto* list = dynamic_cast<ParameterListWidget*>(widget.get());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->rows().empty());
    const lumo::filtermodule::ParameterPanel panel = module.createParameterPanel();
    std::unique_ptr<lumo::gui::Widget> owned(panel.widget);
    EXPECT_NE(dynamic_cast<ParameterListWidget*>(panel.widget), nullptr);
    EXPECT_TRUE(panel.extras.empty());
    std::unique_ptr<lumo::guiext::ControlPointOverlay> overlay(module.createControlPointOverlay());
    EXPECT_NE(overlay, nullptr);
    EXPECT_EQ(module.createAuxiliaryObject(), nullptr);
}

}  // namespace filtermodule_gui_testing
