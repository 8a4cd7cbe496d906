#include <gtest/gtest.h>

#include <stdexcept>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/host_integration/photoshop/FilterEntry.h"
#include "plugin/common/host_integration/photoshop/tests/HostSession.h"

namespace photoshop_filter_entry_test {

using lumo::photoshop::FilterEntry;
using lumo::photoshop::PhotoshopFilterInterface;
using lumo::photoshop::PhotoshopFilterRecord;
using photoshop_host_session::document;
using photoshop_host_session::HostSession;

// Counts what the entry does with its host objects; the silent run may throw.
struct Counts {
    int made = 0;
    int deleted = 0;
    int abouts = 0;
    bool withRecord = false;
    bool throwInRun = false;
};

class CountingHost : public PhotoshopFilterInterface {
public:
    CountingHost(const PhotoshopFilterRecord::Ptr& record, intptr_t* data, int16_t* result,
                 Counts& counts)
        : PhotoshopFilterInterface(record, data, result), counts(counts) {
        ++counts.made;
        counts.withRecord = static_cast<bool>(record);
    }
    ~CountingHost() override { ++counts.deleted; }
    int32_t runAbout() override {
        ++counts.abouts;
        return 7;
    }
    int32_t runInteractive() override { return 0; }
    int32_t runScripted() override {
        if (counts.throwInRun) {
            throw std::runtime_error("disk on fire");
        }
        return 0;
    }
    bool isImageModeSupported(int16_t mode) const override { return mode == 3; }

    Counts& counts;
};

FilterEntry entryFor(Counts& counts) {
    return FilterEntry([&counts](const PhotoshopFilterRecord::Ptr& record, intptr_t* data,
                                 int16_t* result) -> std::unique_ptr<PhotoshopFilterInterface> {
        return std::make_unique<CountingHost>(record, data, result, counts);
    });
}

struct Call {
    int16_t selector;
    int16_t result;
    bool hostAfter;
};

void play(HostSession& run, FilterEntry& entry, intptr_t& data, const std::vector<Call>& calls) {
    for (const Call& c : calls) {
        int16_t result = 99;
        entry.call(c.selector, run.record, &data, &result);
        EXPECT_EQ(result, c.result) << "selector " << c.selector;
        EXPECT_EQ(entry.hasHostObject(), c.hostAfter) << "selector " << c.selector;
    }
}

TEST(FilterEntryTest, OneHostObjectLivesFromParametersToFinish) {
    HostSession run(document(8, 8));
    Counts counts;
    FilterEntry entry = entryFor(counts);
    intptr_t data = 0;
    LogCapture log;
    play(run, entry, data,
         {{1, 0, true}, {2, 0, true}, {3, 0, true}, {6, 0, true}, {4, 0, true}, {5, 0, false}});
    EXPECT_EQ(counts.made, 1);
    EXPECT_EQ(counts.deleted, 1);
    EXPECT_TRUE(counts.withRecord);
    EXPECT_EQ(log.count("Photoshop: deleting filter instance (Err = 0)"), 1);
    EXPECT_EQ(log.count("Photoshop: Selector 3"), 1);

    // Start without a host object is skipped.
    play(run, entry, data, {{3, -128, false}});
    EXPECT_EQ(log.count("Photoshop: deleting filter instance (Err = -128)"), 1);
    EXPECT_FALSE(run.session->failed()) << run.session->failure();
}

TEST(FilterEntryTest, FailuresEndTheRunAndReplaysOfFourAreSkipped) {
    {
        HostSession run(document(8, 8));
        Counts counts;
        counts.throwInRun = true;
        FilterEntry entry = entryFor(counts);
        intptr_t data = 0;
        LogCapture log;
        play(run, entry, data, {{2, 0, true}, {3, -30100, false}, {5, 0, false}});
        EXPECT_EQ(counts.deleted, 1);
        EXPECT_TRUE(log.contains("Photoshop: an exception occured (disk on fire)"));
        EXPECT_TRUE(log.contains("\"0\"", lumo::debug::CRITICAL));
        run.record->imageMode = 1;
        play(run, entry, data, {{1, 0, true}, {3, -30101, false}});
    }
    HostSession replay(document(8, 8), "dRes long 4\n");
    Counts counts;
    FilterEntry entry = entryFor(counts);
    intptr_t data = 0;
    play(replay, entry, data, {{2, 0, false}, {3, -128, false}});
    EXPECT_EQ(counts.made, 0);
    EXPECT_EQ(replay.recorded(), "dRes long 5100\n");
}

TEST(FilterEntryTest, AboutMakesAndDeletesItsOwnHostObject) {
    Counts counts;
    FilterEntry entry = entryFor(counts);
    intptr_t data = 0;
    int16_t result = 5;
    AboutRecord about{};
    entry.call(0, &about, &data, &result);
    EXPECT_EQ(result, 0) << "whatever the About box answers";
    EXPECT_EQ(counts.abouts, 1);
    EXPECT_EQ(counts.made, 1);
    EXPECT_EQ(counts.deleted, 1);
    EXPECT_FALSE(counts.withRecord);
    EXPECT_FALSE(entry.hasHostObject());
}

}  // namespace photoshop_filter_entry_test
