/*
 * Tests the comparison list on two sides: recording the first state while the application runs,
 * and loading the states that ship with the product. The fixture points the application at a
 * temporary resource folder and gives the controller a serializer for test modules. The second
 * test swaps both for the real thing, so that a shipped state which no longer fits the
 * tone-mapping module is noticed here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "plugin/common/base/app/tests/AppTestKit.h"
#include "plugin/common/filtering/filterModule/tests/SerializerTestModules.h"
#include "plugin/kelda/src/common4allHosts/fgraph/editing/KeldaHDRModule.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"
#include "plugin/kelda/src/common4allHosts/gui/KeldaHistoryComparisonList.h"

namespace kelda_history_comparison_list_test {

using namespace app_testing;
using gui_test_kit::str;
namespace st = lumo::plugin_common::serializertest;
using Modules = pc::ApplicationController::ModuleList;
using String = lumo::text::FastString<char>;

class KeldaHistoryListTest : public AppTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the lines after it work on `app` and `controller`.
        AppTest::SetUp();
        app->setResourcePath(String(folder.path()));
        controller->filterModuleSerializer = registry.filterModuleSerializer();
    }
    void TearDown() override {
        // The controller lets go of the serializer before the base class tears down; `registry`,
        // which supplied it, is a member and lives until the fixture itself is destroyed.
        controller->filterModuleSerializer = pc::BaseFilterModuleSerializer::Ptr();
        AppTest::TearDown();
    }

    TempFolder folder;
    st::TestController registry;
};

TEST_F(KeldaHistoryListTest, TheFirstStateIsRecordedOnceWithoutNamingTheStartState) {
    KeldaHistoryComparisonList list;
    // Static entries come first in the list, so `s` is also the index at which the first recorded
    // state appears.
    const size_t s = list.numberOfStaticEntries();
    ASSERT_EQ(s, 1u);  // no preset folder: one empty state

    // This call does not use up the single permitted one: the next call, with a module present,
    // still records.
    list.initFirstEntry();  // no modules yet: nothing to record
    EXPECT_EQ(list.stateCount(), s);

    controller->filterModuleList.set(Modules{st::pointsModule()});
    list.initFirstEntry();
    EXPECT_EQ(list.stateCount(), s + 1);
    EXPECT_TRUE(list.state(s));
    EXPECT_TRUE(controller->startStateLabel.get().empty());

    // The capture starts after the successful call, so the one message counted belongs to the
    // repeated call, which must also leave the list unchanged.
    LogCapture log;
    list.initFirstEntry();
    EXPECT_EQ(log.count("initFirstEntry should be called exactly ONCE"), 1);
    EXPECT_EQ(list.stateCount(), s + 1);
    EXPECT_TRUE(controller->startStateLabel.get().empty());
}

// The comparison states the product ships: all of them load, in file-name order, and each
// sets a fresh tone-mapping module to exactly what it stores, every value inside its range.
TEST_F(KeldaHistoryListTest, TheShippedStatesLoadInOrderAndSetTheToneMappingAsStored) {
    // The path has to be replaced before the list is constructed, because the static entries are
    // already counted right afterwards. The log capture also starts earlier, so that messages from
    // loading are caught.
    app->setResourcePath(String(ORVANE_KELDA_RESOURCES));
    LogCapture log;
    KeldaHistoryComparisonList list;
    ASSERT_EQ(list.numberOfStaticEntries(), 3u);
    const std::vector<std::string> names = {"Natural", "Vivid", "Dramatic"};
    const auto input =
        lumo::filtering::kit::toImage(lumo::kelda::tonemap::testing::GraphInputs().hdr, 64);
    // This is the product's own serializer, not the test registry's that `SetUp` installed.
    const auto serializer = pc::BaseFilterModuleSerializer::create();
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(str(list.stateName(i)), names[i]);
        pc::FilterModuleXMLConfiguration& state = *list.state(i);
        ASSERT_EQ(state.filterCount(), 1u);
        EXPECT_EQ(str(state.filterNames()[0]), "ToneMappingFilter");
        // Each state gets a new module, so a value left over from the previous state cannot hide
        // one that failed to load.
        const lumo::filtermodule::IFilterModule::Ptr module =
            lumo::kelda::createKeldaHDRModule(input);
        ASSERT_TRUE(serializer->deserializeModule(module, state, false, false));
        // An empty state would pass the loop below without checking anything.
        ASSERT_FALSE(state.filterParameters(0).empty());
        for (const pc::FilterParameterPtr& stored : state.filterParameters(0)) {
            const std::string name = str(stored->name);
            const auto* p = module->model()->findParameter(stored->name);
            // A stored name that the module does not know stops the test here, before `p` is
            // dereferenced.
            ASSERT_TRUE(p) << name;
            EXPECT_TRUE(p->uiinfo().serializable) << name;
            // Read back as numbers: a value outside its range comes back clamped.
            EXPECT_FLOAT_EQ(std::strtof(str(p->value()->toString()).c_str(), nullptr),
                            std::strtof(str(stored->value).c_str(), nullptr))
                << name;
        }
    }
    EXPECT_FALSE(log.contains("", lumo::debug::WARNING));
    EXPECT_EQ(log.count("assertion failed"), 0);
}

}  // namespace kelda_history_comparison_list_test
