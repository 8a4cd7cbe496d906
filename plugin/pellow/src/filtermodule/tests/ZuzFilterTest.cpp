/*
 * Checks the filter base class through its C record, and the host interface against an in-memory
 * host. The first test calls the slots as a host would: the overridden operations, then the
 * defaults, then the release that destroys the filter. The second takes one interface through a
 * working host, an aborting one and a detached one, and ends with an interface over no host. Its
 * steps share the host and the output variables, so their order matters.
 */
#include <gtest/gtest.h>

#include "plugin/pellow/src/filtermodule/testing/TestHost.h"
#include "plugin/pellow/src/filtermodule/zuzFilter.h"

namespace {

using pellow_test::TestHost;

// Records which virtual each slot reached; counts destructions.
class RecordingFilter : public zuzFilter {
public:
    // The counter belongs to the test, because it is read after the filter has been destroyed.
    RecordingFilter(_lumoHost* host, int* destroyed) : zuzFilter(host), destroyed_(destroyed) {}
    ~RecordingFilter() override { ++*destroyed_; }
    // Each override returns its own number, so two slots wired the wrong way round would show up
    // as swapped results.
    int32_t PreFilter(ZUZ_CALL_PREFILTER*) override { return last = 11; }
    int32_t Filter(ZUZ_CALL_FILTER*) override { return last = 12; }
    int32_t PostFilter(ZUZ_CALL_POSTFILTER*) override { return last = 13; }
    int32_t UpdateParameter(ZUZ_CALL_UPDATEPARAMETER*) override { return last = 14; }
    int last = 0;

private:
    int* destroyed_;
};

TEST(PellowZuzFilter, SlotsReachTheirOwnVirtualAndReleaseDeletesOnce) {
    TestHost host;
    int destroyed = 0;
    // Must come from new, since releaseInstance deletes it.
    auto* filter = new RecordingFilter(host.record(), &destroyed);
    _zuzEntryInstance* entry = filter->entry();
    EXPECT_EQ(entry->version, 3);
    EXPECT_EQ(entry->instance, filter);
    EXPECT_EQ(entry->reserved, nullptr);

    ZUZ_CALL_PREFILTER pre{};
    ZUZ_CALL_FILTER call{};
    ZUZ_CALL_POSTFILTER post{};
    ZUZ_CALL_UPDATEPARAMETER update{};
    EXPECT_EQ(entry->prefilter(entry, &pre), 11);
    EXPECT_EQ(entry->filter(entry, &call), 12);
    EXPECT_EQ(entry->postfilter(entry, &post), 13);
    EXPECT_EQ(entry->updateParameter(entry, &update), 14);

    // The defaults of the operations a filter keeps.
    ZUZ_CALL_GETFILTERBOUNDS bounds{};
    bounds.outputRect = {3, 4, 5, 6};
    EXPECT_EQ(entry->getFilterBounds(entry, &bounds), 0);
    EXPECT_EQ(bounds.inputRect.x, 3);
    EXPECT_EQ(bounds.inputRect.height, 6);
    ZUZ_CALL_GETOUTPUTFORMAT format{};
    format.input = {7, {1, 2, 3, 4}, 9};
    EXPECT_EQ(entry->getOutputFormat(entry, &format), 0);
    EXPECT_EQ(format.output.word0, 7u);
    EXPECT_EQ(format.output.values[3], 4);
    EXPECT_EQ(format.output.word1, 9u);
    ZUZ_CALL_ISPARAMETERENABLED enabled{};
    EXPECT_EQ(entry->isParameterEnabled(entry, &enabled), 0);
    EXPECT_EQ(enabled.enabled, 1);
    // A null call is fine for this default and the next, as neither reads its argument.
    EXPECT_EQ(entry->getInputPixel(entry, nullptr), 1);
    EXPECT_EQ(entry->convertParameters(entry, nullptr), 0);
    ZUZ_CALL_GETPREFILTERTYPE type{};
    EXPECT_EQ(entry->getPrefilterType(entry, &type), 0);
    EXPECT_EQ(type.type, 1);
    // Starts non-null, so the null found afterwards proves that the default wrote the field.
    ZUZ_CALL_GETUIDESCRIPTION description{"x"};
    EXPECT_EQ(entry->getUIDescription(entry, &description), 0);
    EXPECT_EQ(description.description, nullptr);

    // The record is embedded in the filter, so both `filter` and `entry` dangle after this call.
    EXPECT_EQ(entry->releaseInstance(entry), 0);
    EXPECT_EQ(destroyed, 1);

    // A record without an instance has nothing to delete and still answers 0.
    _zuzEntryInstance empty{};
    EXPECT_EQ(zuzFilter::releaseInstance(&empty), 0);
}

TEST(PellowZuzFilter, HostInterfaceForwardsAndAnswersTwoWithoutAHost) {
    TestHost host;
    host.set("Count", int32_t(5));
    host.set("Ratio", 0.25);
    host.set("Pos", lumoPoint{7, 8});
    lumoHostInterface wrap(host.record());

    int32_t i = -1;
    double d = -1;
    lumoPoint p{-1, -1};
    lumoVelmHandle h{};
    // A marker value: the failed read below must leave it at 42.
    h.active = 42;
    EXPECT_EQ(wrap.getIntParameter("Count", &i), 0);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(wrap.getDoubleParameter("Ratio", &d), 0);
    EXPECT_EQ(d, 0.25);
    EXPECT_EQ(wrap.getPointParameter("Pos", &p), 0);
    EXPECT_EQ(p.y, 8);
    // Missing, or of another type: 16 and the output untouched.
    EXPECT_EQ(wrap.getIntParameter("Ratio", &i), 16);
    EXPECT_EQ(wrap.getVelmHandleParameter("Handle[0]", &h), 16);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(h.active, 42);

    lumoColor c{{0.1, 0.2, 0.3}};
    EXPECT_EQ(wrap.setColorParameter("UserColor[0]", &c), 0);
    EXPECT_EQ(host.get<lumoColor>("UserColor[0]").c[2], 0.3);
    EXPECT_EQ(wrap.setIntParameter("HandleCount", 0), 0);
    EXPECT_EQ(host.calls().back(), "setInt HandleCount");
    EXPECT_FALSE(wrap.checkAbort());
    // One check has already been made above, yet the next still passes: the allowance of 1 counts
    // from this call.
    host.abortAfter(1);
    EXPECT_FALSE(wrap.checkAbort());
    EXPECT_TRUE(wrap.checkAbort());

    lumoRect r{0, 0, 4, 4};
    _lumoImage* image = wrap.imageCreate4Params(4, 4, lumoColorModeRGB, 96, &r);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(host.liveImages(), 1);
    wrap.imageRelease(image);
    // Releasing null must not be counted, or the live count would end at -1.
    wrap.imageRelease(nullptr);
    EXPECT_EQ(host.liveImages(), 0);

    host.detach();
    EXPECT_EQ(wrap.getIntParameter("Count", &i), 2);
    EXPECT_EQ(wrap.setIntParameter("Count", 1), 2);
    // With no host left to ask, the answer is to abort, so a long-running loop would stop.
    EXPECT_TRUE(wrap.checkAbort());

    lumoHostInterface none(nullptr);
    EXPECT_EQ(none.getIntParameter("Count", &i), 2);
    EXPECT_EQ(none.imageCreate4Params(4, 4, lumoColorModeRGB, 96, &r), nullptr);
    EXPECT_TRUE(none.checkAbort());
}

}  // namespace
