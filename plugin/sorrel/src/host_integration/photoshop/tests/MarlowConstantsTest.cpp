/*
 * Checks the product's constants as the store hands them out, and the helper that carries progress
 * values to the main thread. Both tests touch process-wide state: the settings locations, the
 * product facts, the host's action flag and the main thread caller. Each therefore puts back or
 * releases what it used before it ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "plugin/common/io/ProductFacts.h"
#include "plugin/common/io/SettingsLocations.h"
#include "plugin/sorrel/src/host_integration/photoshop/MarlowConstants.h"

namespace sorrel_constants_test {

using lumo::photoshop::BasePluginConstantsStore;

// Copies by length, so the comparison covers the whole text and gtest can print it.
std::string str(const lumo::text::FastString<char>& text) {
    return std::string(text.data(), text.length());
}

TEST(MarlowConstantsTest, TheStoreAnswersTheFilmProductsValues) {
    // Creating the store also sets the process-wide settings locations, as the check of
    // `productFileName` below shows. They are kept here and put back at the end, after the store's
    // block has closed.
    const auto savedLocations = lumo::plugin_common::settingsLocations();
    {
        const auto store = BasePluginConstantsStore::create(lumo::sorrel::marlowConstants());
        EXPECT_FALSE(store->isPhotoshopWithActionSupport()) << "no host object yet";
        const struct {
            lumo::text::FastString<char> value;
            const char* expected;
        } texts[] = {
            {store->PLUGINNAME(), "Marlow 2"},
            {store->PLUGINEDITIONNAME(), "Marlow 2"},
            {store->WINTITLE(), "Marlow 2"},
            {store->PLUGINNAMEINTERN(), "Marlow2"},
            {store->PLUGINPROJECTNAME(), "sorrel"},
            {store->PLUGIN_NAME_ABBREVIATION(), "mlw2"},
            {store->VERSION(), "2.0.12.10"},
            {store->ORVAFILEPATH(), "/Corvia/Orvane/"},
            {store->ORVACONFIGFILENAME(), "Orvane.cfg"},
            {store->PLUGINUSERFILESPATH(), "/Corvia/Marlow 2/"},
            {store->MAINCONFIGFILENAME(), "Marlow2.cfg"},
            {store->BUILDNUMBER(), "10"},
            {store->LANGUAGE(), "en"},
            {store->HOSTAPPLICATION(), "ps"},
            {store->GetStatsreportID(), "orvane-mlw"},
        };
        for (const auto& t : texts) {
            EXPECT_EQ(str(t.value), t.expected);
        }
        EXPECT_TRUE(store->isPhotoshop());
        EXPECT_FALSE(store->isDezoraza() || store->isLightroom() || store->isStandalone());
        EXPECT_EQ(std::string(lumo::sorrel::marlowConstants().bundleIdentifier),
                  "com.corvia.mlw2.ps");
        // The flag is static and reaches a store that already exists. It goes back to false so
        // that later tests start as this one did.
        BasePluginConstantsStore::setHostActionSupport(true);
        EXPECT_TRUE(store->isPhotoshopWithActionSupport());
        BasePluginConstantsStore::setHostActionSupport(false);
        EXPECT_EQ(str(lumo::plugin_common::productFacts().creatorTool),
                  "Corvia Marlow 2 2.0.12.10");
        EXPECT_EQ(str(lumo::plugin_common::settingsLocations().productFileName), "Marlow2.cfg");
    }
    lumo::plugin_common::setSettingsLocations(savedLocations);
    lumo::plugin_common::setProductFacts({});
}

TEST(MarlowConstantsTest, ProgressReachesTheMainThreadWithoutWaiting) {
    lumo::eos::JobBasedMainThreadCaller* caller = lumo::eos::mainThreadCaller();
    double seen = 0;
    lumo::sorrel::callOnMainThread([&seen](double v) { seen = v; }, 0.25);
    EXPECT_EQ(seen, 0.25) << "on the main thread at once";
    // An empty callable must be accepted and do nothing; `seen` keeps 0.25, which is checked again
    // after the worker has ended.
    lumo::sorrel::callOnMainThread({}, 0.5);

    std::atomic<bool> returned{false};
    std::atomic<bool> ranOnMain{false};
    std::thread worker([&] {
        lumo::sorrel::callOnMainThread(
            [&](double v) {
                seen = v;
                ranOnMain = caller->isMainThread();
            },
            0.75);
        returned = true;
    });
    // No jobs are processed while this thread waits here, so a helper that waited for the main
    // thread would hang the test at this point. The value still being 0.25 afterwards shows that
    // the job is only queued.
    worker.join();  // it returned without the main thread having run anything
    EXPECT_TRUE(returned);
    EXPECT_EQ(seen, 0.25);
    // The limit turns a lost job into a failure instead of an endless loop. The job writes `seen`
    // on this thread inside processJobs(), so the plain double needs no lock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ranOnMain && std::chrono::steady_clock::now() < deadline) {
        caller->processJobs();
        std::this_thread::yield();
    }
    EXPECT_TRUE(ranOnMain);
    EXPECT_EQ(seen, 0.75);
    lumo::eos::releaseMainThreadCaller();
}

}  // namespace sorrel_constants_test
