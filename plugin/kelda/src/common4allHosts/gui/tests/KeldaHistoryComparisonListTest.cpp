#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "plugin/common/base/app/tests/AppTestKit.h"
#include "plugin/common/filtering/filterModule/tests/SerializerTestModules.h"
#include "plugin/kelda/src/common4allHosts/gui/KeldaHistoryComparisonList.h"

namespace kelda_history_comparison_list_test {

using namespace app_testing;
namespace st = lumo::plugin_common::serializertest;
using Modules = pc::ApplicationController::ModuleList;
using String = lumo::text::FastString<char>;

class KeldaHistoryListTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app->setResourcePath(String(folder.path()));
        controller->filterModuleSerializer = registry.filterModuleSerializer();
    }
    void TearDown() override {
        controller->filterModuleSerializer = pc::BaseFilterModuleSerializer::Ptr();
        AppTest::TearDown();
    }

    TempFolder folder;
    st::TestController registry;
};

TEST_F(KeldaHistoryListTest, TheFirstStateIsRecordedOnceWithoutNamingTheStartState) {
    KeldaHistoryComparisonList list;
    const size_t s = list.numberOfStaticEntries();
    ASSERT_EQ(s, 1u);  // no preset folder: one empty state

    list.initFirstEntry();  // no modules yet: nothing to record
    EXPECT_EQ(list.stateCount(), s);

    controller->filterModuleList.set(Modules{st::pointsModule()});
    list.initFirstEntry();
    EXPECT_EQ(list.stateCount(), s + 1);
    EXPECT_TRUE(list.state(s));
    EXPECT_TRUE(controller->startStateLabel.get().empty());

    LogCapture log;
    list.initFirstEntry();
    EXPECT_EQ(log.count("initFirstEntry should be called exactly ONCE"), 1);
    EXPECT_EQ(list.stateCount(), s + 1);
    EXPECT_TRUE(controller->startStateLabel.get().empty());
}

}  // namespace kelda_history_comparison_list_test
