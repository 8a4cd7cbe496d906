/*
 * Checks the lookup of actions by name: a registered name yields the shared registered object,
 * while null and the unregistered names tried here yield the very pointer the caller passed as
 * fallback.
 */
#include <gtest/gtest.h>

#include <string>

#include "plugin/common/base/AfterOKAction.h"

namespace plugin_after_ok_action_test {

using lumo::plugin_common::AfterOKAction;

TEST(AfterOKActionTest, NamesLeadToTheRegisteredValuesOrToTheFallback) {
    // This copy has an address of its own, so comparing pointers tells the registered object from
    // the fallback, although both stand for the same action.
    const AfterOKAction fallback = AfterOKAction::toSeparateLayer();
    const AfterOKAction* separate = AfterOKAction::fromName("FILTER_TO_SEPERATE_LAYER", &fallback);
    EXPECT_EQ(separate, &AfterOKAction::toSeparateLayer());
    EXPECT_EQ(separate->number, 1);
    EXPECT_EQ(AfterOKAction::fromName("FILTER_TO_CURRENT_LAYER", &fallback)->number, 0);
    for (const char* other : {"", "FILTER_TO_SEPARATE_LAYER", "filter_to_current_layer"}) {
        EXPECT_EQ(AfterOKAction::fromName(other, &fallback), &fallback) << other;
    }
    EXPECT_EQ(AfterOKAction::fromName(nullptr, &fallback), &fallback);
    // A name that only starts with a registered one is another name.
    const std::string longer = std::string("FILTER_TO_CURRENT_LAYER") + std::string(100, 'x');
    EXPECT_EQ(AfterOKAction::fromName(longer.c_str(), &fallback), &fallback);
}

}  // namespace plugin_after_ok_action_test
