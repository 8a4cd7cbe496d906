/*
 * Checks how a ParameterModel owns its parameters, finds them by name and gathers their signals
 * into its own. A value set through the model goes to the named parameter, whose change then
 * appears as the model's parameterValueChanged followed by changed. Further tests cover bulk
 * updates from a cloned list and links that keep parameters of two models equal. Rejected input is
 * checked on three sides: the value stays, no signal is sent and a message is logged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/ParameterModel.h"
#include "filtermodule/tests/ModelTestSupport.h"

namespace lumo::filtermodule {
namespace parametermodeltest {

using modeltest::str;

// Counts how often it is destroyed.
class CountedParameter : public IntParameter {
public:
    // `deaths` is written from the destructor, so the counter must outlive the parameter.
    CountedParameter(const char* name, int* deaths)
        : IntParameter(String(name), ParameterDescription(), 0), _deaths(deaths) {}
    ~CountedParameter() override { ++*_deaths; }

private:
    int* _deaths;
};

// The signal handlers hold a pointer to this object, so it must not be copied or moved. Parameters
// are added before the handlers are connected, which keeps setup out of `log`.
struct Model {
    Model() {
        model.addParameter(new FloatParameter(String("strength"), ParameterDescription(), 0.5f));
        model.addParameter(new IntParameter(String("mode"), ParameterDescription(), 1));
        model.parameterValueChanged.connect(lumo::util::Function1<void, String>(
            [this](const String& name) { log.push_back("value " + str(name)); }));
        model.changed.connect(lumo::util::Function0<void>([this] { log.push_back("changed"); }));
    }
    ParameterModel model;
    std::vector<std::string> log;
};

TEST(ParameterModel, MergesEachValueChangeIntoItsSignalsOnce) {
    Model m;
    // Setting the value it already has is not a change and sends nothing.
    m.model.setValue<float>(String("strength"), 0.5f);
    EXPECT_TRUE(m.log.empty());
    m.model.setValue<float>(String("strength"), 0.8f);
    EXPECT_EQ(m.log, (std::vector<std::string>{"value strength", "changed"}));
    EXPECT_EQ(m.model.getValue<float>(String("strength"))->get(), 0.8f);

    int committed = 0;
    // The handler adds 1 only if the model passes on the very parameter that emitted, so another
    // pointer would leave the count at 0.
    m.model.changeCommitted.connect(lumo::util::Function1<void, ParameterBase*>(
        [&](ParameterBase* p) { committed += p == m.model.findParameter(String("mode")); }));
    ParameterBase* mode = m.model.findParameter(String("mode"));
    mode->changeCommitted.emit(mode);
    EXPECT_EQ(committed, 1);
}

TEST(ParameterModel, UnknownNamesAndWrongTypesChangeNothing) {
    Model m;
    LogCapture log;
    EXPECT_EQ(m.model.findParameter(String("none")), nullptr);
    EXPECT_FALSE(m.model.hasParam(String("none")));
    EXPECT_EQ(m.model.getValue(String("none")), nullptr);
    EXPECT_TRUE(log.contains("Value object for the parameter: none does not exist"));
    m.model.setValue<int>(String("strength"), 3);
    m.model.setValue<float>(String("none"), 3.0f);
    EXPECT_EQ(m.model.getValue<int>(String("strength")), nullptr);
    // A wrong type is reported like a missing name. The two messages come from setValue<int> and
    // getValue<int> on the float parameter; the call for "none" logs under its own name.
    EXPECT_EQ(log.count("Parameter not found: strength", lumo::debug::ERROR), 2);
    EXPECT_EQ(m.model.getValue<float>(String("strength"))->get(), 0.5f);
    EXPECT_TRUE(m.log.empty());
}

// The name lookup holds one entry per name and moves to the later parameter, while the list keeps
// both. That is why the end of the scope destroys two objects, though only one could be found by
// name.
TEST(ParameterModel, ADuplicateNameReplacesTheLookupAndBothAreOwned) {
    int deaths = 0;
    {
        LogCapture log;
        ParameterModel model;
        auto* first = new CountedParameter("same", &deaths);
        auto* second = new CountedParameter("same", &deaths);
        model.addParameter(first);
        model.addParameter(second);
        EXPECT_EQ(model.findParameter(String("same")), second);
        EXPECT_EQ(model.parameterList().size(), 2u);
        // The duplicate is logged but does not stop the parameter from being added.
        EXPECT_EQ(log.count("\"_parameters.count(parameter_name) == 0\""), 1);
    }
    EXPECT_EQ(deaths, 2);
}

TEST(ParameterModel, SetParameterValuesChecksTheWholeListBeforeChangingAnything) {
    Model m;
    // The clones belong to the caller: the test edits them, passes them in twice or more and
    // deletes them at the end.
    std::vector<ParameterBase*> clones = m.model.cloneParameterList();
    ASSERT_EQ(clones.size(), 2u);
    clones[0]->value()->fromString(String("0.125"));
    clones[1]->value()->fromString(String("3"));
    EXPECT_TRUE(m.model.setParameterValues(clones));
    EXPECT_EQ(m.model.getValue<float>(String("strength"))->get(), 0.125f);
    EXPECT_EQ(m.model.getValue<int>(String("mode"))->get(), 3);

    LogCapture log;
    // Drops the entries of the successful update, so that an empty log afterwards speaks for the
    // refused ones alone.
    m.log.clear();
    // The first entry would fit; the second has the wrong type, so neither is taken.
    FloatParameter wrong(String("mode"), ParameterDescription(), 9.0f);
    clones[0]->value()->fromString(String("0.75"));
    std::vector<ParameterBase*> mixed{clones[0], &wrong};
    EXPECT_FALSE(m.model.setParameterValues(mixed));
    EXPECT_EQ(m.model.getValue<float>(String("strength"))->get(), 0.125f);
    // One entry for a model of two parameters is refused because of its length, even though the
    // entry itself fits.
    EXPECT_FALSE(m.model.setParameterValues(std::vector<ParameterBase*>{clones[0]}));
    EXPECT_TRUE(m.log.empty());
    EXPECT_EQ(log.count("\"success\""), 1);
    EXPECT_EQ(log.count("\"paramList.size() == _parameterList.size()\""), 1);
    for (ParameterBase* p : clones) {
        delete p;
    }

    ParameterModel empty;
    EXPECT_TRUE(empty.cloneParameterList().empty());
    EXPECT_TRUE(empty.setParameterValues({}));
}

TEST(ParameterModel, LinkedParametersStayEqualInBothDirectionsWhileLinked) {
    Model inner;
    ParameterModel outer;
    int outerChanges = 0;
    outer.changed.connect(lumo::util::Function0<void>([&] { ++outerChanges; }));
    ParameterBase* source = inner.model.findParameter(String("strength"));
    // The link lasts as long as these connections are held, so the vector has to stay alive while
    // the parameters should follow each other.
    std::vector<lumo::util::SharedPtr<lumo::util::Connection>> links;
    ParameterBase* linked =
        outer.addLinkedParameter(links, String("strength"), source, source->uiinfo());
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(outer.findParameter(String("strength")), linked);

    inner.model.setValue<float>(String("strength"), 0.3f);
    EXPECT_EQ(outer.getValue<float>(String("strength"))->get(), 0.3f);
    outer.setValue<float>(String("strength"), 0.9f);
    EXPECT_EQ(inner.model.getValue<float>(String("strength"))->get(), 0.9f);
    // Each of the two edits changes the outer model once, with no echo coming back over the link.
    // The inner model logs two lines per edit, hence 4.
    EXPECT_EQ(outerChanges, 2);
    EXPECT_EQ(inner.log.size(), 4u);

    links.clear();
    // With the connections gone, the outer parameter keeps 0.9 while the inner one moves to 0.1.
    inner.model.setValue<float>(String("strength"), 0.1f);
    EXPECT_EQ(outer.getValue<float>(String("strength"))->get(), 0.9f);
}

}  // namespace parametermodeltest
}  // namespace lumo::filtermodule
