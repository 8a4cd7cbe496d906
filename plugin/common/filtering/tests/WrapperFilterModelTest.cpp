/*
 * Exercises the wrapper model and the wrapper module around a small switch model: mirrored
 * parameters, forwarded signals and sizes, images routed by source name, and one-time
 * initialisation. A wrapper is built with an invert filter of its own and gets the model or module
 * to wrap through a later initialise call; some tests look at it on both sides of that call. The
 * helper classes make hidden effects visible by recording sizes, counting a protected step and
 * returning recognisable pointers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/tests/TestFilters.h"
#include "filtermodule/tests/ModelTestSupport.h"
#include "imaging/ImagingException.h"
#include "plugin/common/filtering/OnOffFilter.h"
#include "plugin/common/filtering/WrapperFilterModule.h"

namespace lumo::plugin_common {
namespace wrappertest {

using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::filtering::testing::InvertFilter;
using lumo::filtering::testing::PatternImage;
using lumo::filtering::testing::render;
using lumo::filtermodule::FilterModel;
using lumo::filtermodule::IFilterModule;
using lumo::filtermodule::ParameterDescription;
using lumo::filtermodule::String;
using lumo::filtermodule::modeltest::TestModule;
using lumo::util::SharedPtr;

// The model to wrap: the on/off switch with its two named sources, a mirrored filter
// parameter and a model-only float; it records the sizes it is given.
class SwitchModel : public FilterModel {
public:
    SwitchModel()
        : FilterModel(lumo::filtering::Filter::makeSharedFilter(new OnOffFilter()), true) {
        // Added before gain on purpose of indexing: the tests expect this parameter at position 0
        // of parameterList() and gain at position 1.
        addFilterParameter(String(OnOffFilter::DISABLE_FILTER), String("Filter State"), String());
        // The setter does nothing, so gain lives in the model alone and no filter sees it.
        addFloatParameter(String("gain"), lumo::util::Function1<void, float>([](float) {}), 2.5f,
                          ParameterDescription());
    }
    // Packs both sizes into one number: 640 x 480 becomes 640 * 10000 + 480 = 6400480. Width and
    // height stay apart for heights from 0 to 9999.
    void setOriginalSize(int32_t width, int32_t height) override {
        sizes.push_back(width * 10000 + height);
    }
    std::vector<int32_t> sizes;
};

// A wrapper over the invert filter that counts its finishing steps.
class CountingWrapper : public WrapperFilterModel {
public:
    CountingWrapper() : WrapperFilterModel(InvertFilter::create(false)) {}
    int finished = 0;

protected:
    // Counts first and then hands over to the real step, so the wrapper behaves as usual and a
    // call is counted whatever its result.
    bool finishInitialization(const SharedPtr<FilterModel>& wrapped) override {
        ++finished;
        return WrapperFilterModel::finishInitialization(wrapped);
    }
};

// A module whose widget operations answer marks that tell them apart; nothing is dereferenced.
class MarkedWidgetsModule : public TestModule {
public:
    MarkedWidgetsModule() : TestModule("Marked", SharedPtr<FilterModel>(new SwitchModel)) {}
    static lumo::gui::Widget* mark(uintptr_t n) { return reinterpret_cast<lumo::gui::Widget*>(n); }
    lumo::gui::Widget* createParameterWidget() override { return mark(0x10); }
    lumo::guiext::ControlPointOverlay* createControlPointOverlay() override {
        return reinterpret_cast<lumo::guiext::ControlPointOverlay*>(0x20);
    }
    void* createAuxiliaryObject() override { return reinterpret_cast<void*>(0x30); }
    // Fills both the widget and the extras, so a test can tell that the whole panel is handed on.
    lumo::filtermodule::ParameterPanel createParameterPanel() override {
        lumo::filtermodule::ParameterPanel panel;
        panel.widget = mark(0x40);
        panel.extras.push_back(mark(0x50));
        return panel;
    }
};

// The name must belong to a float parameter of the model, since the result is dereferenced.
float valueOf(FilterModel& model, const char* name) {
    return model.getValue<float>(String(name))->get();
}

TEST(WrapperFilterModel, MirrorsTheWrappedParametersBothWaysAndRefusesANaNOnBothSides) {
    const SharedPtr<SwitchModel> wrapped(new SwitchModel);
    CountingWrapper wrapper;
    ASSERT_TRUE(wrapper.InitializeFrom(wrapped));
    ASSERT_EQ(wrapper.parameterList().size(), 2u);
    EXPECT_EQ(std::string(wrapper.parameterList()[0]->name().c_str()), "DisableFilter");
    EXPECT_EQ(std::string(wrapper.parameterList()[1]->name().c_str()), "gain");
    // The wrapper starts with the wrapped model's value, here the 2.5 given in SwitchModel's
    // constructor.
    EXPECT_EQ(valueOf(wrapper, "gain"), 2.5f);

    // First a change on the wrapper has to reach the wrapped model, then a change on the wrapped
    // model has to reach the wrapper.
    wrapper.setValue<float>(String("gain"), 4.0f);
    EXPECT_EQ(valueOf(*wrapped, "gain"), 4.0f);
    wrapped->setValue<float>(String("DisableFilter"), 1.0f);
    EXPECT_EQ(valueOf(wrapper, "DisableFilter"), 1.0f);

    // A NaN never equals itself: were it stored, each side would copy it back to the other.
    LogCapture log;
    wrapper.setValue<float>(String("gain"), std::numeric_limits<float>::quiet_NaN());
    wrapped->setValue<float>(String("gain"), std::numeric_limits<float>::quiet_NaN());
    // Both sides keep the last ordinary value, 4.0, after a NaN was offered to either of them.
    EXPECT_EQ(valueOf(wrapper, "gain"), 4.0f);
    EXPECT_EQ(valueOf(*wrapped, "gain"), 4.0f);

    // The same model may be given again: the finishing step runs a second time, yet the list stays
    // at two parameters. A different model is refused.
    EXPECT_TRUE(wrapper.InitializeFrom(wrapped));
    EXPECT_EQ(wrapper.finished, 2);
    EXPECT_EQ(wrapper.parameterList().size(), 2u);
    const SharedPtr<SwitchModel> other(new SwitchModel);
    EXPECT_FALSE(wrapper.InitializeFrom(other));
}

TEST(WrapperFilterModel, ForwardsEditingSignalsAndSizesToTheWrappedModel) {
    const SharedPtr<SwitchModel> wrapped(new SwitchModel);
    WrapperFilterModel wrapper(InvertFilter::create(false));
    LogCapture log;
    wrapper.setOriginalSize(10, 10);
    // Nothing is wrapped yet, so the size goes nowhere and one message is logged instead of an
    // exception being thrown.
    EXPECT_EQ(log.count("\"false\""), 1);
    ASSERT_TRUE(wrapper.InitializeFrom(wrapped));
    int started = 0;
    int committed = 0;
    wrapper.changeStarted.connect(lumo::util::Function0<void>([&] { ++started; }));
    wrapper.changeCommitted.connect(lumo::util::Function1<void, lumo::filtermodule::ParameterBase*>(
        [&](lumo::filtermodule::ParameterBase*) { ++committed; }));
    // Emitted on the wrapped model, while the counters are connected to the wrapper's own signals.
    wrapped->changeStarted.emit();
    wrapped->changeCommitted.emit(wrapped->parameterList()[0]);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(committed, 1);
    wrapper.setOriginalSize(640, 480);
    // One entry only: the 10 x 10 given before initialisation, which would be 100010, is not
    // passed on afterwards.
    EXPECT_EQ(wrapped->sizes, std::vector<int32_t>{6400480});
}

TEST(WrapperFilterModel, FeedsTheWrappedModelItsSourcesByNameAndItsOwnFilterTheResult) {
    lumo::testkit::usePool(2);
    const SharedPtr<SwitchModel> wrapped(new SwitchModel);
    WrapperFilterModel wrapper(InvertFilter::create(false));
    ASSERT_TRUE(wrapper.InitializeFrom(wrapped));
    ASSERT_EQ(wrapper.sourceCount(), 2u);
    EXPECT_EQ(std::string(wrapper.getSourceName(0).c_str()), "inputImage");
    EXPECT_EQ(std::string(wrapper.getSourceName(1).c_str()), "processedImage");

    const ImagePtr first = PatternImage::create(lumo::math::Vec2i(19, 11), lumo::math::Vec2i(8, 8));
    // The second image is the first one inverted. If the sources were swapped, the switch would
    // pass on the first image and the result would come out inverted.
    const ImagePtr second = InvertFilter::create(false)->readLock()->createResultImage({first});
    const ImagePtr result = wrapper.createResultImage(std::vector<ImagePtr>{first, second});
    ASSERT_TRUE(result);
    // The switch passes "processedImage" through; the invert turns it back into the first.
    EXPECT_EQ(render(result), render(first));

    LogCapture log;
    // Two sources are named, so a single image is an error and not a reason to reuse it for both.
    EXPECT_THROW(wrapper.createResultImage(std::vector<ImagePtr>{first}),
                 lumo::imaging::ImagingException);
}

TEST(WrapperFilterModule, WrapsOneModuleOnceAndAnswersWithItsName) {
    LogCapture log;
    const SharedPtr<WrapperFilterModel> model(new WrapperFilterModel(InvertFilter::create(false)));
    WrapperFilterModule module(model);
    EXPECT_EQ(std::string(module.name().identifier.c_str()), "Default");
    EXPECT_EQ(std::string(module.name().displayName.c_str()), "Default");
    // A null module and a module without a model are both refused. Neither uses up the single
    // initialisation, as the success further down shows.
    EXPECT_FALSE(module.Initialize(IFilterModule::Ptr()));
    EXPECT_FALSE(
        module.Initialize(IFilterModule::Ptr(new TestModule("Switch", SharedPtr<FilterModel>()))));
    EXPECT_FALSE(module.IsInitialized());

    const IFilterModule::Ptr first(
        new TestModule("Switch", SharedPtr<FilterModel>(new SwitchModel)));
    ASSERT_TRUE(module.Initialize(first));
    EXPECT_EQ(std::string(module.name().identifier.c_str()), "Switch");
    // model() still answers with the wrapper's own model; the wrapped one does not replace it.
    EXPECT_EQ(module.model(), model);
    const IFilterModule::Ptr second(
        new TestModule("Switch", SharedPtr<FilterModel>(new SwitchModel)));
    // The second module has the same name but is another object, and the first one stays in place.
    EXPECT_FALSE(module.Initialize(second));
    EXPECT_EQ(module.WrappedModule(), first);
    // The capture covers the whole test, so the count of one also shows that the two earlier
    // refusals did not log this message.
    EXPECT_EQ(log.count("Can not initialize WrapperFilterModule more than once."), 1);
}

TEST(WrapperFilterModule, AnswersWithTheWrappedModulesWidgetsOnceInitialised) {
    LogCapture log;
    WrapperFilterModule module(
        SharedPtr<WrapperFilterModel>(new WrapperFilterModel(InvertFilter::create(false))));
    EXPECT_EQ(module.createParameterWidget(), nullptr);
    EXPECT_EQ(module.createControlPointOverlay(), nullptr);
    EXPECT_EQ(module.createAuxiliaryObject(), nullptr);
    const lumo::filtermodule::ParameterPanel empty = module.createParameterPanel();
    EXPECT_EQ(empty.widget, nullptr);
    EXPECT_TRUE(empty.extras.empty());
    // One message for each of the four operations called before initialisation, all of which
    // answer with null or an empty panel.
    EXPECT_EQ(log.count("false"), 4);

    ASSERT_TRUE(module.Initialize(IFilterModule::Ptr(new MarkedWidgetsModule)));
    // The marks differ from one operation to the next, so a call forwarded to the wrong one would
    // be noticed.
    EXPECT_EQ(module.createParameterWidget(), MarkedWidgetsModule::mark(0x10));
    EXPECT_EQ(module.createControlPointOverlay(),
              reinterpret_cast<lumo::guiext::ControlPointOverlay*>(0x20));
    EXPECT_EQ(module.createAuxiliaryObject(), reinterpret_cast<void*>(0x30));
    const lumo::filtermodule::ParameterPanel panel = module.createParameterPanel();
    EXPECT_EQ(panel.widget, MarkedWidgetsModule::mark(0x40));
    ASSERT_EQ(panel.extras.size(), 1u);
    EXPECT_EQ(panel.extras[0], MarkedWidgetsModule::mark(0x50));
}

}  // namespace wrappertest
}  // namespace lumo::plugin_common
