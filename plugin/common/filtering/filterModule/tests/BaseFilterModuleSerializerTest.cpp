/*
 * Checks how filter modules are written to a configuration and read back: which parameters are
 * stored and under which type names, in what order values are applied, how control points travel,
 * and what is refused or skipped. The cases either serialize a module made by a helper or fill a
 * configuration by hand, run the fixture's serializer and inspect the model through pointsOf. The
 * list round trip goes through text and parsed, so the stored document is tested along with the
 * objects. Where reading is expected to complain, a LogCapture counts the messages.
 */
#include "plugin/common/filtering/filterModule/BaseFilterModuleSerializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "plugin/common/filtering/filterModule/tests/SerializerTestModules.h"

namespace lumo::plugin_common {
namespace serializertest {

typedef BaseFilterModuleSerializer::ModulePtr ModulePtr;
typedef lumo::guiext::ControlPoint::Ptr PointPtr;

std::string str(const String& s) {
    return std::string(s.data(), s.length());
}

// The cast is unchecked, so this may only be used on modules whose model is a PointsModel, not on
// the one from modelessModule.
PointsModel& pointsOf(const ModulePtr& module) {
    return *static_cast<PointsModel*>(module->model().get());
}

// A points module with two grouped points and every parameter changed from its default.
ModulePtr editedModule() {
    const ModulePtr module = pointsModule();
    PointsModel& model = pointsOf(module);
    const PointPtr a = model.addControlPoint();
    const PointPtr b = model.addControlPoint();
    a->setCenter(0.1234567, 0.75);
    b->setParameterValue(String("brightness"), 12.345678f);
    // The second point is named as the parent, so after a round trip the point at index 1 must be
    // the group parent.
    PointPtr parent = b;
    model.group(parent, lumo::guiext::ControlPointSetOf{a, b});
    model.setValue<float>(String("amount"), 0.3333333f);
    model.setValue<int>(String("count"), -7);
    // A very small and a many-digit value show whether floats are written with enough digits to
    // come back exactly.
    model.setValue<FilterModel::Vec2>(String("offset"), FilterModel::Vec2(1e-7f, 123456.7f));
    model.setValue<bool>(String("enabled"), false);
    // The label mixes a two-byte UTF-8 character with characters XML has to escape, so both
    // encoding and escaping are exercised.
    model.setValue<String>(String("label"), String("caf\xC3\xA9 <&>\""));
    return module;
}

// A configuration as the text a preset file holds.
String text(const lumo::util::SharedPtr<Configuration>& config) {
    return config->serialize();
}

// A failed parse is recorded without stopping the test, and the configuration is returned all the
// same.
lumo::util::SharedPtr<Configuration> parsed(const String& stored) {
    lumo::util::SharedPtr<FilterModuleXMLConfiguration> config(new FilterModuleXMLConfiguration());
    EXPECT_TRUE(config->deserialize(stored));
    return config;
}

class BaseFilterModuleSerializerTest : public ::testing::Test {
protected:
    void SetUp() override { lumo::testkit::usePool(2); }

    TestController controller;
    // Must stay declared after controller, since members are initialized in declaration order and
    // this one calls it.
    BaseFilterModuleSerializer::Ptr serializer = controller.filterModuleSerializer();
};

// The model also has a parameter named hidden, which must not appear among the stored entries.
TEST_F(BaseFilterModuleSerializerTest, StoresEachSavedParameterWithItsTypeName) {
    FilterModuleXMLConfiguration config;
    serializer->serializeModule(pointsModule(), config, true);
    ASSERT_EQ(config.filterCount(), 1u);
    EXPECT_EQ(str(config.filterNames()[0]), "Points");
    std::vector<std::string> entries;
    for (const FilterParameterPtr& e : config.filterParameters(0)) {
        entries.push_back(str(e->name) + "=" + str(e->value) + ":" + str(e->valueType));
    }
    // Entries are joined as name=value:type. The vector's value has a colon of its own, so
    // offset=0.25:-1:unknown means the value 0.25:-1 with the type name unknown.
    EXPECT_EQ(entries,
              (std::vector<std::string>{"amount=1.5:float", "count=3:int", "offset=0.25:-1:unknown",
                                        "enabled=true:bool", "label=x:utf8string"}));
    EXPECT_TRUE(config.filterControlPoints(0).empty());
}

TEST_F(BaseFilterModuleSerializerTest, AModuleListReadsBackToTheSameDocument) {
    // Both modules carry the same identifier, so the list has to be read entry by entry and not by
    // looking identifiers up.
    const std::vector<ModulePtr> modules = {editedModule(), pointsModule()};
    const String stored = text(serializer->serializeModuleList(modules, true));
    const std::vector<ModulePtr> restored = serializer->deserializeModuleList(parsed(stored), true);
    ASSERT_EQ(restored.size(), 2u);
    // Comparing the two documents covers everything that is stored; the checks below add single
    // values, so that a loss in the first writing is noticed too.
    EXPECT_EQ(str(text(serializer->serializeModuleList(restored, true))), str(stored));

    PointsModel& model = pointsOf(restored[0]);
    ASSERT_EQ(model.numControlPoints(), 2);
    // The centre was set from a double but is kept to float precision, hence the expected value is
    // rounded to float first.
    EXPECT_EQ(model.controlPoint(0)->center()[0], double(0.1234567f));
    EXPECT_TRUE(model.controlPoint(1)->isGroupParent());
    EXPECT_EQ(model.getValue<float>(String("amount"))->get(), 0.3333333f);
    EXPECT_EQ(model.getValue<FilterModel::Vec2>(String("offset"))->get()[1], 123456.7f);
    EXPECT_EQ(str(model.getValue<String>(String("label"))->get()), "caf\xC3\xA9 <&>\"");
    // The untouched second module must not pick up points from the first.
    EXPECT_EQ(pointsOf(restored[1]).numControlPoints(), 0);
}

TEST_F(BaseFilterModuleSerializerTest, ControlPointsTravelOnlyWhenAskedAndAreRemovedUnlessKept) {
    FilterModuleXMLConfiguration without;
    serializer->serializeModule(editedModule(), without, false);
    EXPECT_TRUE(without.filterControlPoints(0).empty());

    // The target starts with two points of its own while the configuration has none. With both
    // flags true the two stay; with both false they are removed, and since the same target is
    // used, the final 0 is a real removal.
    const ModulePtr target = editedModule();
    EXPECT_TRUE(serializer->deserializeModule(target, without, true, true));
    EXPECT_EQ(pointsOf(target).numControlPoints(), 2);
    EXPECT_TRUE(serializer->deserializeModule(target, without, false, false));
    EXPECT_EQ(pointsOf(target).numControlPoints(), 0);
}

TEST_F(BaseFilterModuleSerializerTest, AppliesWholeNumbersFirstAndSkipsUnsavedParameters) {
    FilterModuleXMLConfiguration config;
    const auto entry = [](const char* name, const char* value, const char* type) {
        return FilterParameterPtr(
            new FilterParameterRecord{String(name), String(value), String(type)});
    };
    // The stored order is amount, count, offset. The expected order count, amount, offset shows
    // the int moved to the front while the others keep their places.
    config.addFilter(String("Points"),
                     {entry("amount", "2", "float"), entry("count", "9", "int"),
                      entry("offset", "1:1", "unknown"), entry("hidden", "1", "float")},
                     String());
    const ModulePtr module = pointsModule();
    LogCapture log;
    EXPECT_TRUE(serializer->deserializeModule(module, config, true, false));
    EXPECT_EQ(pointsOf(module).applied, (std::vector<std::string>{"count", "amount", "offset"}));
    // The stored 1 is ignored and the model's own 7 remains. As the model does have this
    // parameter, no warning about a missing one may appear either.
    EXPECT_EQ(pointsOf(module).getValue<float>(String("hidden"))->get(), 7.0f);
    EXPECT_EQ(log.count("was not found in the model"), 0);
}

TEST_F(BaseFilterModuleSerializerTest, WarnsOfStoredParametersTheModelLacksAndAppliesTheRest) {
    FilterModuleXMLConfiguration config;
    // The unknown parameter comes first, so amount reaching 4 proves that reading goes on after
    // the warning.
    config.addFilter(String("Points"),
                     {FilterParameterPtr(
                          new FilterParameterRecord{String("gone"), String("1"), String("float")}),
                      FilterParameterPtr(new FilterParameterRecord{String("amount"), String("4"),
                                                                   String("float")})},
                     String());
    const ModulePtr module = pointsModule();
    LogCapture log;
    EXPECT_TRUE(serializer->deserializeModule(module, config, true, false));
    EXPECT_EQ(log.count("The parameter 'gone' defined in the loaded XML config file '' was not "
                        "found in the model."),
              1);
    EXPECT_EQ(pointsOf(module).getValue<float>(String("amount"))->get(), 4.0f);
}

// Unknown fails because no module can be created for it; Empty is created but has no model to read
// into.
TEST_F(BaseFilterModuleSerializerTest, AListEndsBeforeAModuleThatCannotBeMadeOrHasNoModel) {
    struct Case {
        const char* second;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"Unknown", "Can not create filter module 'Unknown'!"},
        {"Empty", "Could not deserialze conf to filter module 'Empty'!"},
    };
    for (const Case& c : cases) {
        lumo::util::SharedPtr<FilterModuleXMLConfiguration> config(
            new FilterModuleXMLConfiguration());
        config->addFilter(String("Points"), {}, String());
        config->addFilter(String(c.second), {}, String());
        // A valid entry after the bad one tells stopping from skipping: skipping would give two
        // modules, stopping gives one.
        config->addFilter(String("Points"), {}, String());
        LogCapture log;
        const std::vector<ModulePtr> modules = serializer->deserializeModuleList(config, true);
        ASSERT_EQ(modules.size(), 1u) << c.second;
        EXPECT_EQ(str(modules[0]->name().identifier), "Points");
        EXPECT_EQ(log.count(c.warning), 1) << c.second;
    }

    FilterModuleXMLConfiguration written;
    LogCapture log;
    // On the writing side a module without a model and a null module are both left out, so no
    // filter is added.
    serializer->serializeModule(modelessModule(), written, true);
    serializer->serializeModule(ModulePtr(), written, true);
    EXPECT_EQ(written.filterCount(), 0u);
    // A plain Configuration, not the XML kind, reads as an empty list.
    EXPECT_TRUE(
        serializer
            ->deserializeModuleList(lumo::util::SharedPtr<Configuration>(new Configuration()), true)
            .empty());
}

TEST_F(BaseFilterModuleSerializerTest, ReadsIntoAModuleOnlyWhenItsIdentifierIsStoredOnce) {
    FilterModuleXMLConfiguration twice;
    // The stored 9 differs from the default 1.5, so applying it in either refused call would show
    // in the last check.
    const FilterParameterPtr amount(
        new FilterParameterRecord{String("amount"), String("9"), String("float")});
    twice.addFilter(String("Points"), {amount}, String());
    twice.addFilter(String("Points"), {amount}, String());
    const ModulePtr module = pointsModule();
    // Two entries with the module's identifier are refused, and so is a configuration that has
    // none.
    EXPECT_FALSE(serializer->deserializeModule(module, twice, true, false));
    FilterModuleXMLConfiguration other;
    other.addFilter(String("Other"), {amount}, String());
    EXPECT_FALSE(serializer->deserializeModule(module, other, true, false));
    EXPECT_EQ(pointsOf(module).getValue<float>(String("amount"))->get(), 1.5f);
}

TEST_F(BaseFilterModuleSerializerTest,
       StoredControlPointsThatCannotBeReadLeaveThePointsAsTheyWere) {
    // Three ways to fail: text that is not XML, two points sharing the id 1, and a document
    // version other than the 1.0 used above.
    const std::vector<std::string> broken = {
        "not xml at all <",
        "<cp_serialization version=\"1.0\" new-group-id=\"1\">"
        "<cp parent=\"0\" group-id=\"0\" id=\"1\" center=\"0;0\"/>"
        "<cp parent=\"0\" group-id=\"0\" id=\"1\" center=\"0;0\"/></cp_serialization>",
        "<cp_serialization version=\"7\"/>",
    };
    for (const std::string& points : broken) {
        FilterModuleXMLConfiguration config;
        config.addFilter(String("Points"),
                         {FilterParameterPtr(new FilterParameterRecord{
                             String("amount"), String("5"), String("float")})},
                         String(points.c_str()));
        const ModulePtr module = editedModule();
        LogCapture log;
        // Unreadable points do not fail the module: the call succeeds and amount becomes 5, while
        // the two points and the first one's centre stay as editedModule set them.
        EXPECT_TRUE(serializer->deserializeModule(module, config, true, false)) << points;
        EXPECT_EQ(pointsOf(module).numControlPoints(), 2) << points;
        EXPECT_EQ(pointsOf(module).controlPoint(0)->center()[1], 0.75) << points;
        EXPECT_EQ(pointsOf(module).getValue<float>(String("amount"))->get(), 5.0f) << points;
    }
}

TEST_F(BaseFilterModuleSerializerTest, CopiesSettingsOnlyBetweenModulesOfOneIdentifier) {
    const ModulePtr source = editedModule();
    // This module has the same kind of model as the source, so the identifier alone is the reason
    // for the refusal.
    const ModulePtr other(new TestModule("Other", SharedPtr<FilterModel>(new PointsModel)));
    EXPECT_FALSE(serializer->copyModuleSettings(source, other));
    EXPECT_EQ(pointsOf(other).getValue<float>(String("amount"))->get(), 1.5f);

    const ModulePtr target = pointsModule();
    // With matching identifiers both parameter values and control points are carried over.
    EXPECT_TRUE(serializer->copyModuleSettings(source, target));
    EXPECT_EQ(pointsOf(target).getValue<int>(String("count"))->get(), -7);
    EXPECT_EQ(pointsOf(target).numControlPoints(), 2);
}

}  // namespace serializertest
}  // namespace lumo::plugin_common
