/*
 * Checks how the global constants store is registered and how other parts take their values from
 * it. The store is held weakly: getInstance finds it only while the pointer returned by create is
 * kept somewhere. The second test builds on this by holding one store while it reads the suite
 * version, the path of the product file and the product facts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/ProductFacts.h"
#include "plugin/common/io/tests/TempSettingsHome.h"

namespace plugin_constants_store_test {

using lumo::plugin_common::PluginConstantsStore;
using String = PluginConstantsStore::String;

String L(const char* text) {
    return String(text, lumo::text::MrmStatic);
}

// Copies by length, so the text can be compared and printed as a plain std::string.
std::string str(const String& text) {
    return std::string(text.data(), text.length());
}

// The film product's constants.
class MarlowConstants : public PluginConstantsStore {
public:
    // The caller has to keep the returned pointer; once the last owner drops it, the registration
    // is gone.
    static lumo::util::SharedPtr<PluginConstantsStore> create() {
        return storeInstance(lumo::util::SharedPtr<PluginConstantsStore>(new MarlowConstants()));
    }
    String PLUGINNAME() const override { return L("Marlow 2"); }
    String PLUGINEDITIONNAME() const override { return L("Marlow 2"); }
    String PLUGINNAMEINTERN() const override { return L("Marlow2"); }
    String PLUGINPROJECTNAME() const override { return L("sorrel"); }
    String PLUGIN_NAME_ABBREVIATION() const override { return L("mlw2"); }
    String VERSION() const override { return L("2.0.12.10"); }
    String ORVAFILEPATH() const override { return L("/Corvia/Orvane/"); }
    String ORVACONFIGFILENAME() const override { return L("Orvane.cfg"); }
    String PLUGINUSERFILESPATH() const override { return L("/Corvia/Marlow 2/"); }
    String WINTITLE() const override { return L("Marlow 2"); }
    String MAINCONFIGFILENAME() const override { return L("Marlow2.cfg"); }
    String BUILDNUMBER() const override { return L("10"); }
    String LANGUAGE() const override { return L("en"); }
    String HOSTAPPLICATION() const override { return L("ps"); }
    bool isDezoraza() const override { return false; }
    bool isPhotoshop() const override { return true; }
    bool isPhotoshopWithActionSupport() const override { return false; }
    bool isLightroom() const override { return false; }
    bool isStandalone() const override { return false; }
    String GetStatsreportID() const override { return L("orvane-mlw"); }
};

TEST(PluginConstantsStoreTest, RegistrationLivesWithItsOwner) {
    // Holds only if no earlier test has left a store registered.
    EXPECT_FALSE(PluginConstantsStore::getInstance());
    LogCapture log;
    {
        const auto store = MarlowConstants::create();
        EXPECT_EQ(PluginConstantsStore::getInstance().get(), store.get());
        // MarlowConstants doesn't override windowMinSize, so this is the value of the base class.
        EXPECT_EQ(store->windowMinSize(), std::make_pair(976, 600));
        // Registering while the first store is still alive is logged as critical, yet the new
        // store replaces it.
        const auto second = MarlowConstants::create();
        EXPECT_TRUE(log.contains("!_instance.lock()", lumo::debug::CRITICAL));
        EXPECT_EQ(PluginConstantsStore::getInstance().get(), second.get()) << "the new one wins";
    }
    // Both owners went out of scope with the block, so nothing is registered any more.
    EXPECT_FALSE(PluginConstantsStore::getInstance());
    // An empty pointer is logged as critical too, and leaves the registry empty.
    PluginConstantsStore::storeInstance(lumo::util::SharedPtr<PluginConstantsStore>());
    EXPECT_TRUE(log.contains("newInstance", lumo::debug::CRITICAL));
    EXPECT_FALSE(PluginConstantsStore::getInstance());
}

TEST(PluginConstantsStoreTest, TheSettingsFilesFollowTheStore) {
    // Starts with a folder and file name that differ from the store's, so the path checked below
    // can only match if the store's values have replaced them.
    TempSettingsHome home("/elsewhere/", "other.cfg");
    const auto store = MarlowConstants::create();
    {
        LogCapture log;
        // The suite file doesn't exist yet, so the version is empty and the failed check is
        // logged.
        EXPECT_EQ(str(store->orvaneVersion()), "");
        EXPECT_TRUE(log.contains("!orvaneVersion.empty()", lumo::debug::CRITICAL));
    }
    const std::string suite = home.user("/Corvia/Orvane");
    ASSERT_EQ(system(("mkdir -p '" + suite + "'").c_str()), 0);
    std::ofstream(suite + "/Orvane.cfg")
        << "<configuration><group name=\"Installer\"><key name=\"Version\" type=\"string\" "
           "value=\"1.4.2.0\"/></group></configuration>";
    // The same store now finds the version, so the empty answer from before was not kept.
    EXPECT_EQ(str(store->orvaneVersion()), "1.4.2.0");
    // The product file goes to the store's folder and name.
    const auto configuration = lumo::plugin_common::GlobalConfiguration::Init();
    // Home, PLUGINUSERFILESPATH and MAINCONFIGFILENAME joined in this order.
    EXPECT_EQ(str(configuration->getPath()), home.user("/Corvia/Marlow 2/Marlow2.cfg"));
    // The image files learn the host and the creator tool.
    const lumo::plugin_common::ProductFacts facts = lumo::plugin_common::productFacts();
    EXPECT_TRUE(facts.isPhotoshop);
    EXPECT_EQ(str(facts.creatorTool), "Corvia Marlow 2 2.0.12.10");
    // The facts are global and would outlast the store, so they are set back to their defaults for
    // later tests.
    lumo::plugin_common::setProductFacts({});
}

}  // namespace plugin_constants_store_test
