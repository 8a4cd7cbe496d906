#include <gtest/gtest.h>

#include <boost/weak_ptr.hpp>
#include <memory>

#include "classic/params/DynamicParametersCommon.h"
#include "classic/params/tests/FakeControl.h"

namespace {

TEST(ControlHandle, OneCellPerControlAndASecondHandleIsRefused) {
    FakeControl control;
    DynamicControlInterface::Handle first = control.GetSharedPtr();
    DynamicControlInterface::Handle second = control.GetSharedPtr();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(*first, &control);
    EXPECT_EQ(first.use_count(), 3);  // the control's own share and the two copies

    // An empty handle changes nothing; another cell is refused and the first kept.
    control.SetSharedPtr(DynamicControlInterface::Handle());
    DynamicControlInterface::Handle other(new DynamicControlInterface*(nullptr));
    EXPECT_THROW(
        try { control.SetSharedPtr(other); } catch (int code) {
            EXPECT_EQ(code, 1);
            throw;
        },
        int);
    EXPECT_EQ(control.GetSharedPtr().get(), first.get());
    EXPECT_EQ(*other, nullptr);

    FakeControl unbound;
    unbound.SetSharedPtr(DynamicControlInterface::Handle());
    EXPECT_NE(unbound.GetSharedPtr().get(), first.get());
}

TEST(ControlHandle, AParameterReachesTheControlThatAdoptedItsCell) {
    DynamicParametersCommon store;
    store.SetIntParam("F.Handle[0].Structure", 5L, false);
    EXPECT_FALSE(store.SetParamControl("F.missing", DynamicControlInterface::Handle(), false));

    DynamicControlInterface::Handle kept;
    {
        auto before = std::make_unique<FakeControl>();
        kept = before->GetSharedPtr();
        EXPECT_FALSE(store.SetParamControl("F.missing", kept, false));
        ASSERT_TRUE(store.SetParamControl("F.Handle[0].Structure", kept, false));
        store.SetIntParam("F.Handle[0].Structure", 6L, true);
        ASSERT_EQ(before->pushes.size(), 1u);
        EXPECT_EQ(before->pushes[0].value, "6");
    }
    // The control is gone: its cell lives on, holding no control, and nothing is pushed.
    EXPECT_EQ(*kept, nullptr);
    EXPECT_EQ(store.GetParamControl("F.Handle[0].Structure"), nullptr);
    store.SetIntParam("F.Handle[0].Structure", 7L, true);
    store.EnableParamControl("F.Handle[0].Structure", false);

    // A control made again adopts the cell; the parameter reaches it without a new binding.
    FakeControl after;
    after.SetSharedPtr(kept);
    EXPECT_EQ(store.GetParamControl("F.Handle[0].Structure"), &after);
    store.SetIntParam("F.Handle[0].Structure", 8L, true);
    ASSERT_EQ(after.pushes.size(), 1u);
    EXPECT_EQ(after.pushes[0].value, "8");
    store.EnableParamControl("F.Handle[0].Structure", false);
    EXPECT_FALSE(after.enabled);

    // Releasing every holder frees the cell but never the control.
    boost::weak_ptr<DynamicControlInterface*> cell = kept;
    kept.reset();
    store.ResetParamControl("F.Handle[0].Structure");
    EXPECT_FALSE(cell.expired());  // the control's own share
    EXPECT_EQ(after.GetSharedPtr().get(), cell.lock().get());
}

}  // namespace
