// The host record a filter calls back through: its result codes, the names it stores under
// and its answers to the services it only stands in for.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/VUZUzaz.h"
#include "plugin/pellow/src/filtermodule/lumoHostInterface.h"

namespace {

using pellow::ParameterStore;

// Joins a store and a host for one test. The FilterRecord is null, so tests that need progress
// build their own host. Without a store the host gets a null pointer, although the member still
// exists and can be checked.
struct Bridge {
    explicit Bridge(const wxString& prefix = "lumo::Velm", bool withStore = true)
        : host(nullptr, prefix, withStore ? &store : nullptr) {}
    _lumoHost* record() { return host.Host(); }
    const lumoParameterMethods& p() { return *record()->parameters; }

    // Must stay ahead of host, which keeps a pointer to it: members are built in this order and
    // destroyed in reverse, so the store outlives the host.
    ParameterStore store;
    VUZUzaz host;
};

// Every parameter entry with its answer for a live host, a host without a store and a
// record whose host is gone; the live answers are those for names that are not held.
TEST(PellowVUZUzaz, ParameterEntriesAnswerZeroTwoOrSixteen) {
    using Call = int32_t (*)(_lumoHost*);
    // Static because the lambdas in the table become plain function pointers and cannot capture
    // locals. They start zeroed, so setBinary is called with a null pointer and a length of 0.
    static int32_t i;
    static double d;
    static lumoColor c;
    static lumoPoint pt;
    static lumoVelmHandle vh;
    static const char* text;
    static const unsigned char* bytes;
    static unsigned long size;
    static const _lumoBitmapHandle* bitmap;
    // The getters answer 16 because "n" is not held. The setters answer 0, apart from setLUT and
    // setBitmapHandle, which answer 16.
    const struct {
        const char* entry;
        Call call;
        int32_t live;
    } rows[] = {
        {"getInt", [](_lumoHost* h) { return h->parameters->getInt(h, "n", &i); }, 16},
        {"setInt", [](_lumoHost* h) { return h->parameters->setInt(h, "n", 1); }, 0},
        {"getDouble", [](_lumoHost* h) { return h->parameters->getDouble(h, "n", &d); }, 16},
        {"setDouble", [](_lumoHost* h) { return h->parameters->setDouble(h, "n", 1); }, 0},
        {"getBool", [](_lumoHost* h) { return h->parameters->getBool(h, "n", &i); }, 16},
        {"setBool", [](_lumoHost* h) { return h->parameters->setBool(h, "n", 1); }, 0},
        {"getColor", [](_lumoHost* h) { return h->parameters->getColor(h, "n", &c); }, 16},
        {"setColor", [](_lumoHost* h) { return h->parameters->setColor(h, "n", &c); }, 0},
        {"getPoint", [](_lumoHost* h) { return h->parameters->getPoint(h, "n", &pt); }, 16},
        {"setPoint", [](_lumoHost* h) { return h->parameters->setPoint(h, "n", &pt); }, 0},
        {"getCurve", [](_lumoHost* h) { return h->parameters->getCurve(h, "n", nullptr); }, 16},
        {"setCurve", [](_lumoHost* h) { return h->parameters->setCurve(h, "n", nullptr); }, 0},
        {"getHistogram", [](_lumoHost* h) { return h->parameters->getHistogram(h, "n", nullptr); },
         16},
        {"setHistogram", [](_lumoHost* h) { return h->parameters->setHistogram(h, "n", nullptr); },
         0},
        {"getLUT", [](_lumoHost* h) { return h->parameters->getLUT(h, "n", nullptr); }, 16},
        {"setLUT", [](_lumoHost* h) { return h->parameters->setLUT(h, "n", nullptr); }, 16},
        {"getBitmapHandle",
         [](_lumoHost* h) { return h->parameters->getBitmapHandle(h, "n", &bitmap); }, 16},
        {"setBitmapHandle",
         [](_lumoHost* h) { return h->parameters->setBitmapHandle(h, "n", nullptr); }, 16},
        {"getString", [](_lumoHost* h) { return h->parameters->getString(h, "n", &text); }, 16},
        {"setString", [](_lumoHost* h) { return h->parameters->setString(h, "n", "x"); }, 0},
        {"getVelmHandle", [](_lumoHost* h) { return h->parameters->getVelmHandle(h, "n", &vh); },
         16},
        {"setVelmHandle", [](_lumoHost* h) { return h->parameters->setVelmHandle(h, "n", &vh); },
         0},
        {"getBinary", [](_lumoHost* h) { return h->parameters->getBinary(h, "n", &bytes, &size); },
         16},
        {"setBinary", [](_lumoHost* h) { return h->parameters->setBinary(h, "n", bytes, 0); }, 0},
        {"getStringArray",
         [](_lumoHost* h) { return h->parameters->getStringArray(h, "n", nullptr); }, 16},
        {"setStringArray",
         [](_lumoHost* h) { return h->parameters->setStringArray(h, "n", nullptr); }, 0},
    };
    // Builds new bridges for every row. With a shared store, "n" from one setter would still be
    // there for the next getter and change its 16.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry);
        Bridge live;
        EXPECT_EQ(row.call(live.record()), row.live);
        Bridge storeless("lumo::Velm", false);
        EXPECT_EQ(row.call(storeless.record()), 2);
        Bridge gone;
        // Clearing self is how the record looks once its host is gone. The entry must answer 2 and
        // leave the store empty, even for a setter.
        gone.record()->self = nullptr;
        EXPECT_EQ(row.call(gone.record()), 2);
        EXPECT_EQ(gone.store.GetParamCount(), 0);
    }
    Bridge any;
    EXPECT_EQ(any.p().getImageInfoData(nullptr, nullptr), 0);
    EXPECT_EQ(any.p().removeParameter, nullptr);
    // The reserved slots stay null, as does removeParameter, so a caller has to test an entry
    // before using it. The wrapper below does so and answers 2 itself.
    for (auto slot : any.p().empty) {
        EXPECT_EQ(slot, nullptr);
    }
    EXPECT_EQ(lumoHostInterface(any.record()).removeParameter("n"), 2);
}

// Names given by the filter are stored with its prefix: "HandleCount" becomes
// "lumo::Velm.HandleCount". The test goes in through the record and checks in the store, or the
// other way round, for each kind of value.
TEST(PellowVUZUzaz, ValuesLandUnderTheFiltersNames) {
    Bridge bridge;
    const lumoHostInterface module(bridge.record());
    EXPECT_EQ(module.setIntParameter("HandleCount", 2), 0);
    EXPECT_EQ(bridge.store.GetIntParam("lumo::Velm.HandleCount"), 2);

    bridge.store.SetDoubleParam("lumo::Velm.d", 1.5, false);
    int32_t number = 42;
    // The name is held, but as a double. That counts as not found, and the output keeps its 42. A
    // missing point also answers 16 but sets the output to zero, so the two getters differ in what
    // they leave behind.
    EXPECT_EQ(bridge.p().getInt(bridge.record(), "d", &number), 16);
    EXPECT_EQ(number, 42);
    lumoPoint point{5, 5};
    EXPECT_EQ(bridge.p().getPoint(bridge.record(), "missing", &point), 16);
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.y, 0);

    // A part is multiplied by 255 and cut to a whole number: 0.5 gives 127.5 and is stored as 127.
    // Reading back returns 127 / 255, about 0.498, so colours do not round-trip exactly. Alpha is
    // set to 255.
    lumoColor colour{{1.0, 0.5, 0.0}};
    EXPECT_EQ(bridge.p().setColor(bridge.record(), "c", &colour), 0);
    EXPECT_EQ(bridge.store.GetColorParam("lumo::Velm.c"), wxColour(255, 127, 0, 255));
    lumoColor back{};
    EXPECT_EQ(bridge.p().getColor(bridge.record(), "c", &back), 0);
    EXPECT_DOUBLE_EQ(back.c[1], 127 / 255.0);
    // Input outside the range must not break the conversion: not-a-number and 1e300 become 0, and
    // -1.0 / 255.0 becomes -1, which is 255 in 8 bits.
    lumoColor wild{{std::nan(""), 1e300, -1.0 / 255.0}};
    EXPECT_EQ(bridge.p().setColor(bridge.record(), "c", &wild), 0);
    EXPECT_EQ(bridge.store.GetColorParam("lumo::Velm.c"), wxColour(0, 0, 255, 255))
        << "-1 keeps its low 8 bits";

    std::vector<unsigned char> forty(40);
    for (size_t k = 0; k < forty.size(); ++k) {
        forty[k] = static_cast<unsigned char>(k * 3);
    }
    EXPECT_EQ(bridge.p().setBinary(bridge.record(), "b", forty.data(), 40), 0);
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    EXPECT_EQ(bridge.p().getBinary(bridge.record(), "b", &data, &size), 0);
    ASSERT_EQ(size, 40u);
    EXPECT_EQ(std::vector<unsigned char>(data, data + size), forty);

    lumoVelmHandle handle{};
    handle.kind = 1;
    handle.handle.x = 12;
    // The filter's own spelling "Handle[3]" must meet the name that HandleName builds for index 3,
    // or filter and application would work on different handles.
    EXPECT_EQ(module.setVelmHandleParameter("Handle[3]", &handle), 0);
    lumoVelmHandle read{};
    EXPECT_EQ(module.getVelmHandleParameter("Handle[3]", &read), 0);
    EXPECT_EQ(read.handle.x, 12);
    EXPECT_EQ(bridge.store.GetVelmHandleParam(pellow::HandleName("lumo::Velm", 3)).handle.x, 12);

    // A non-zero value is stored as true and comes back as 1, not as the 5 that was passed.
    EXPECT_EQ(bridge.p().setBool(bridge.record(), "flag", 5), 0);
    int32_t flag = 0;
    EXPECT_EQ(bridge.p().getBool(bridge.record(), "flag", &flag), 0);
    EXPECT_EQ(flag, 1);
    // Text from the filter is read as UTF-8, so these two bytes become one character.
    EXPECT_EQ(bridge.p().setString(bridge.record(), "s", "\xc3\xa9"), 0);
    EXPECT_EQ(bridge.store.GetStringParam("lumo::Velm.s"), wxString::FromUTF8("\xc3\xa9"));

    Bridge bare("");
    bare.p().setInt(bare.record(), "HandleCount", 1);
    EXPECT_EQ(bare.store.GetIntParam("HandleCount"), 1);
}

// Services without a real implementation give fixed answers that a filter can carry on with. A
// result of 0 does not mean the work was done: getFreeSpace answers 0 and leaves the figure at -1.
TEST(PellowVUZUzaz, StandInServicesAnswerAndTheRecordIsItsOwn) {
    Bridge bridge;
    _lumoHost* host = bridge.record();
    EXPECT_EQ(host->version, 1);
    EXPECT_STREQ(host->id, "LUMO.ZUZ.IN.PS");
    EXPECT_EQ(host->memory->allocate(host, 10), nullptr);
    EXPECT_EQ(host->memory->free(host, nullptr), 0);
    EXPECT_EQ(host->files->open(host, "/etc/passwd", lumoAccessRead), 0);
    double space = -1;
    EXPECT_EQ(host->files->getFreeSpace(host, "/", &space), 0);
    EXPECT_EQ(space, -1);
    EXPECT_EQ(host->colorManagement->getOriginalProfile(host), nullptr);
    EXPECT_EQ(host->colorManagement->getWorkingProfile(host), nullptr);
    EXPECT_EQ(host->checkAbort(host), 0);
    // With its host gone the record answers 1 to checkAbort, which tells the filter to stop.
    host->self = nullptr;
    EXPECT_EQ(host->checkAbort(host), 1);

    lumoRect rect{0, 0, 4, 4};
    // Works although self is null by now, since the call takes no host. The image has to be given
    // back through release of the same table.
    _lumoImage* image = host->images->create4Params(4, 4, lumoColorModeRGB, 24, &rect);
    ASSERT_NE(image, nullptr);
    host->images->release(image);
}

// At file level because progressProc is a plain function pointer and has nowhere to carry state.
// The -1 shows that nothing has been reported yet.
int32_t reportedDone = -1;
int32_t reportedTotal = -1;
void RecordProgress(int32 done, int32 total) {
    reportedDone = done;
    reportedTotal = total;
}

// Progress of the filter is scaled into the part of the bar it was given: step 1 of 4 between 100
// and 200 is 100 + 100 * 1 / 4 = 125, out of 1000. A total of 0 cannot be divided by and needs its
// own case.
TEST(PellowVUZUzaz, ProgressIsMappedIntoItsRange) {
    FilterRecord record{};
    record.progressProc = RecordProgress;
    ParameterStore store;
    VUZUzaz host(&record, "f", &store);
    host.InitProgress(100, 200, 1000);
    host.Host()->progress(host.Host(), 1, 4);
    EXPECT_EQ(reportedDone, 125);
    EXPECT_EQ(reportedTotal, 1000);
    host.Host()->progress(host.Host(), 3, 0);
    EXPECT_EQ(reportedDone, 100) << "no total reports the start";
}

// The preview threads call the filter, and through it the store, while the main thread
// edits the store.
TEST(PellowVUZUzaz, FilterThreadsAndTheMainThreadShareTheStore) {
    constexpr int kThreads = 4;
    Bridge bridge;
    std::atomic<bool> stop{false};
    std::atomic<int> threadsThatWorked{0};
    std::vector<std::thread> filters;
    for (int t = 0; t < kThreads; ++t) {
        // Takes t by value because the loop variable changes while the threads start. The rest is
        // taken by reference and stays alive until the threads are joined.
        filters.emplace_back([&, t] {
            const lumoHostInterface module(bridge.record());
            lumoVelmHandle handle{};
            handle.kind = 1;
            // The results are not checked here, because another thread may change the count or
            // delete the handle between two calls.
            for (int k = 1; !stop.load(); ++k) {
                module.setIntParameter("HandleCount", k);
                int32_t count = 0;
                module.getIntParameter("HandleCount", &count);
                handle.handle.x = k;
                // Odd threads write "Handle[0]", which the main thread keeps deleting, and even
                // threads write "Handle[1]". All of them then read "Handle[0]", so reads meet
                // writes and deletions.
                module.setVelmHandleParameter(t % 2 ? "Handle[0]" : "Handle[1]", &handle);
                module.getVelmHandleParameter("Handle[0]", &handle);
                // k passes 20 once per thread, so the counter reaches kThreads exactly when every
                // thread has got that far.
                if (k == 20) {
                    ++threadsThatWorked;
                }
            }
        });
    }
    // The main thread keeps editing until every filter thread has been through the store
    // a number of times, however the threads were scheduled.
    for (int round = 0; round < 300 || threadsThatWorked.load() < kThreads; ++round) {
        // Held for the whole round. Without it a value set by a filter thread between StoreParams
        // and LoadParams would be overwritten with the older one from the block.
        const auto lock = bridge.store.Lock();
        bridge.store.SetDoubleParam("lumo::Velm.GlobalHue", round, false);
        bridge.store.Delete("lumo::Velm.Handle[0]");
        ParamBlockBytes block;
        bridge.store.StoreParams("lumo::Velm", &block);
        bridge.store.LoadParams(&block, false);
    }
    // Set after the loop has seen every thread at work. The joins must come before the final read
    // and before the bridge is destroyed.
    stop = true;
    for (std::thread& thread : filters) {
        thread.join();
    }
    long count = 0;
    EXPECT_TRUE(bridge.store.GetIntParam("lumo::Velm.HandleCount", &count));
    // Whichever thread wrote last had reached at least 20 by then, since the loop above waited for
    // all of them.
    EXPECT_GE(count, 20);
}

}  // namespace
