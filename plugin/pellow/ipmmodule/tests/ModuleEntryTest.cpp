/*
 * Takes the module through open, creation of a filter, close and a second open. createInstance
 * works from the list of entries, which zuzOpen fills and zuzClose empties, so it returns null
 * before the first open and after a close. Created filters do not depend on that list: they are
 * released through their own entry, even once the module is closed.
 */
#include <gtest/gtest.h>

#include "plugin/pellow/ipmmodule/zuzTolvar.h"
#include "plugin/pellow/src/filtermodule/testing/TestHost.h"

namespace {

TEST(PellowModuleEntry, OpensListsCreatesAndCloses) {
    pellow_test::TestHost host;
    _zuzFunctions* functions = IPMGETFUNCTIONS();
    EXPECT_EQ(functions, zuzGetFunctions());
    EXPECT_EQ(functions->version, 1);
    EXPECT_EQ(functions->getInfo()->entries, nullptr);
    EXPECT_EQ(functions->createInstance(host.record(), "lumo::Velm"), nullptr);

    EXPECT_EQ(zuzOpen(), 0);
    _zuzModuleInfo* info = functions->getInfo();
    EXPECT_STREQ(info->vendor, "Lumo Software, Inc.");
    ASSERT_NE(info->entries, nullptr);
    EXPECT_STREQ(info->entries->id, "lumo::Velm");
    EXPECT_STREQ(info->entries->name, "Tolvar-Plugin");
    EXPECT_EQ(info->entries->version, 2);
    EXPECT_EQ(info->entries->next, nullptr);

    // The id must match in full and in case; a prefix or a trailing space is refused as well.
    for (const char* other : {"lumo::velm", "lumo::Velm ", "", "lumo::Vel"}) {
        EXPECT_EQ(functions->createInstance(host.record(), other), nullptr) << other;
    }
    EXPECT_EQ(functions->createInstance(host.record(), nullptr), nullptr);

    _zuzEntryInstance* entry = functions->createInstance(host.record(), "lumo::Velm");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->version, 3);
    // The pointer is taken as zuzFilter first and the outer cast steps down from that base, so any
    // offset between the two classes is applied.
    auto* tolvar = static_cast<zuzTolvar*>(static_cast<zuzFilter*>(entry->instance));
    EXPECT_EQ(tolvar->entry(), entry);
    // The new filter starts its host with no control points.
    EXPECT_EQ(host.get<int32_t>("HandleCount"), 0);

    // A second open without a close lists the filter twice.
    zuzOpen();
    EXPECT_NE(info->entries->next, nullptr);
    zuzClose();
    // One close undoes both opens, so opens and closes need not be paired.
    EXPECT_EQ(info->entries, nullptr);
    EXPECT_EQ(functions->createInstance(host.record(), "lumo::Velm"), nullptr);
    // Closing leaves created filters alone.
    EXPECT_EQ(entry->releaseInstance(entry), 0);

    zuzOpen();
    _zuzEntryInstance* again = functions->createInstance(host.record(), "lumo::Velm");
    ASSERT_NE(again, nullptr);
    again->releaseInstance(again);
    zuzClose();
}

}  // namespace
