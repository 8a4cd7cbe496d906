#include <gtest/gtest.h>

#include "installer/descriptors/Plugin_ORV.h"
#include "installer/descriptors/ProductPlugin.h"

namespace orvane::installer {
namespace {

struct NameRow {
    const char* code;
    std::unique_ptr<Plugin> (*make)();
    const char* name;
    const char* formerName;
    const char* packed;
    const char* version;
    bool bridge, elements, cs4, copyBundle, delta;
    const char* plist;
    const char* formerPlist;
    const char* config;
    const char* latestOld;  // null: none
};

template <class T>
std::unique_ptr<Plugin> make() {
    return std::make_unique<T>();
}

const NameRow nameRows[] = {
    {"MLW2", make<Plugin_MLW2>, "Marlow 2", "Marlow 2", "Marlow2", "2.000", false, true, true, true,
     true, "Marlow 2.plist", "Marlow 2.plist", "Marlow2.cfg", nullptr},
    {"QBY4", make<Plugin_QBY4>, "Quenby 4", "Quenby 4", "Quenby4", "4.200", false, true, true, true,
     true, "Quenby 4.plist", "Quenby 4.plist", "Quenby4.cfg", "4.006"},
    {"RMR2", make<Plugin_RMR2>, "Rinmoor 2", "Rinmoor 2.0", "Rinmoor2", "2.201", false, true, true,
     false, false, "Rinmoor 2.plist", "Rinmoor 2.0.plist", "Rinmoor2.cfg", "2.113"},
    {"TSL2", make<Plugin_TSL2>, "Tessel 2", "Tessel 2", "Tessel2", "2.100", true, false, false,
     true, true, "Tessel 2.plist", "Tessel 2.plist", "Tessel2.cfg", "2.004"},
    {"AGR2", make<Plugin_AGR2>, "Ashgrove 2", "Ashgrove 2", "Ashgrove2", "2.100", false, true, true,
     true, true, "Ashgrove 2.plist", "Ashgrove 2.plist", "Ashgrove2.cfg", "2.007"},
    {"KSW3", make<Plugin_KSW3>, "Keswick 3", "Keswick 3.0", "Keswick3", "3.101", false, true, true,
     false, false, "Keswick 3.plist", "Keswick 3.0.plist", "Keswick3.cfg", "3.011"},
    {"PLW2", make<Plugin_PLW2>, "Pellow 2", "Pellow 2", "Pellow2", "2.101", false, true, true,
     false, false, "Pellow 2.plist", "Pellow 2.plist", "Pellow2.cfg", "2.010"},
    {"MLW", make<Plugin_MLW>, "Marlow", "Marlow", "Marlow", "1.000", false, true, true, true, true,
     "Marlow.plist", "Marlow.plist", "Marlow.cfg", nullptr},
    {"QBY5", make<Plugin_QBY5>, "Quenby 5", "Quenby 5", "Quenby5", "5.000", false, true, true, true,
     false, "Quenby 5.plist", "Quenby 5.plist", "Quenby5.cfg", nullptr},
    {"PDY", make<Plugin_PDY>, "Pendry", "Pendry", "Pendry", "1.000", false, true, true, true, false,
     "Pendry.plist", "Pendry.plist", "Pendry.cfg", nullptr},
};

TEST(Descriptors, NamesVersionsAndSupportInBothNameSettings) {
    for (const NameRow& row : nameRows) {
        SCOPED_TRACE(row.code);
        std::unique_ptr<Plugin> d = row.make();
        EXPECT_EQ(d->getPluginName(), row.formerName);  // a new descriptor answers former names
        EXPECT_EQ(d->getPlistFileName(), row.formerPlist);
        d->useNewNames(true);
        EXPECT_EQ(d->getPluginName(), row.name);
        EXPECT_EQ(d->getPluginNameForTitle(), row.name);
        EXPECT_EQ(d->getPlistFileName(), row.plist);
        d->useNewNames(false);
        EXPECT_EQ(d->getPluginName(), row.formerName);
        EXPECT_EQ(d->getPluginNameWithoutSpaces(), row.packed);
        EXPECT_EQ(d->getVersionNumber(), row.version);
        EXPECT_EQ(d->bridgeSupport(), row.bridge);
        EXPECT_EQ(d->elementsSupport(), row.elements);
        EXPECT_EQ(d->cs4support(), row.cs4);
        EXPECT_EQ(d->useCopyBundleFiles(), row.copyBundle);
        EXPECT_EQ(d->isDelta(), row.delta);
        EXPECT_FALSE(d->deltaInstallation());
        EXPECT_EQ(d->getConfigFileName(), row.config);
        if (row.latestOld) {
            EXPECT_EQ(d->getLatestOldInstallerVersionNumber(),
                      std::optional<std::string>(row.latestOld));
        } else {
            EXPECT_FALSE(d->getLatestOldInstallerVersionNumber().has_value());
        }
        EXPECT_EQ(d->getBridgeFileName().empty(), std::string(row.code) != "TSL2");
    }
}

TEST(Descriptors, ItemsPerHostKind) {
    Plugin_RMR2 rinmoor;
    EXPECT_EQ(rinmoor.getPhotoshopPlugInName(),
              (Texts{"Rinmoor2.plugin", "RinmoorBackground.plugin", "RinmoorFineStructures.plugin",
                     "RinmoorHotPixels.plugin", "RinmoorShadows.plugin", "RinmoorSkin.plugin",
                     "RinmoorSky.plugin", "RinmoorStrongNoise.plugin", "Rinmoor2.config"}));
    EXPECT_EQ(rinmoor.getLightroomPlugInName(), Texts{"Rinmoor 2.0.lrtemplate"});
    rinmoor.useNewNames(true);
    EXPECT_EQ(rinmoor.getLightroomPlugInName(), Texts{"Rinmoor2.lrtemplate"});
    EXPECT_EQ(rinmoor.getLightroomApplicationName(), Texts{"Rinmoor2.app"});
    EXPECT_EQ(rinmoor.getLightroomPlugInNameMacOS(), "Rinmoor 2");

    Plugin_KSW3 keswick;
    EXPECT_EQ(keswick.getLightroomApplicationName(),
              (Texts{"Keswick 3.0 Output Sharpening.app", "Keswick 3.0 Raw Presharpening.app"}));
    EXPECT_EQ(keswick.getApplicationSupportFolderName(), "Keswick 3.0");
    keswick.useNewNames(true);
    EXPECT_EQ(keswick.getLightroomApplicationName(),
              (Texts{"Keswick 3 Output Sharpening.app", "Keswick 3 Raw Presharpening.app"}));
    EXPECT_EQ(keswick.getLightroomPlugInName(), (Texts{"Keswick3_2_OutputSharpening.lrtemplate",
                                                       "Keswick3_1_RAWPresharpening.lrtemplate"}));
    EXPECT_EQ(keswick.getDezorazaPlugInName(),
              (Texts{"KSW3OS.DezorazaEdit", "KSW3RPS.DezorazaEdit"}));
    EXPECT_EQ(keswick.getLightroomPlugInNameCleanUp(),
              (Texts{"Keswick 3 2 OS.lrtemplate", "Keswick 3 1 RPS.lrtemplate"}));
    EXPECT_EQ(keswick.getApplicationSupportFolderName(), "Keswick 3");
    EXPECT_EQ(keswick.getPreferenceFilesArray().size(), 6u);

    Plugin_TSL2 tessel;
    EXPECT_EQ(tessel.getPhotoshopPlugInName(),
              (Texts{"Tessel 2.plugin", "Tessel 2 Automation.plugin", "Tessel2.config"}));
    EXPECT_EQ(tessel.getBridgeFileName(), Texts{"Tessel 2.jsx"});
    EXPECT_EQ(tessel.getLightroomPlugInsFolder(), "Modules");
    EXPECT_EQ(tessel.getLightroomPlugInNameLua(), "TSL2config.lua");
    EXPECT_EQ(tessel.getLightroomPlugInNameLuaContentVarName(), "TSL2ExternalAppPath");
    EXPECT_TRUE(tessel.getLrtemplateContent("/x").empty());
    EXPECT_EQ(tessel.getPreferenceFilesArray(), Texts{"com.corvia.tsl2.app.plist"});

    Plugin_QBY4 quenby;
    ASSERT_EQ(quenby.getAppPlistFilesArray().size(), 1u);
    EXPECT_EQ(quenby.getAppPlistFilesArray()[0].first, "com.lumosoftware.Brisa.app.plist");
    EXPECT_EQ(Plugin_QBY5().getLrtemplateContent("/a")[0].substr(0, 50),
              quenby.getLrtemplateContent("/a")[0].substr(0, 50));  // the same identifier
}

TEST(Descriptors, LightroomTemplateTextCarriesThePathUnchanged) {
    Plugin_MLW2 marlow;
    const Texts texts = marlow.getLrtemplateContent("/Apps/My \"Suite\"/Marlow 2.app");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0],
              "s = {\n"
              "\tid = \"CBFE69EF-8AB8-4D09-A794-E61FF7CCF676\",\n"
              "\tinternalName = \"Marlow 2\",\n"
              "\ttitle = \"Marlow 2\",\n"
              "\ttype = \"ExternalEditor\",\n"
              "\tvalue = {\n"
              "\t\texternalEditingFormat = \"TIFF_None_16_sRGB\",\n"
              "\t\texternalEditingFormat_dpi = 240,\n"
              "\t\texternalEditorFullPath = \"/Apps/My \"Suite\"/Marlow 2.app\",\n"
              "\t},\n"
              "}\n");
    Plugin_KSW3 keswick;
    const Texts two = keswick.getLrtemplateContent("/p");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0].find("Keswick 3: Output Keswick"), std::string::npos);
    EXPECT_NE(two[1].find("Keswick 3: VIV Oridazerozir"), std::string::npos);
    EXPECT_NE(two[1].find("\"/p\""), std::string::npos);
}

TEST(Descriptors, SuiteAndBaseDefaults) {
    Plugin_ORV suite;
    EXPECT_EQ(suite.getPluginNameForTitle(), "Orvane");
    EXPECT_EQ(suite.getVersionNumber(), "1.2.11");
    EXPECT_EQ(suite.getMacVersion(), "10.7");
    EXPECT_TRUE(suite.bridgeSupport() && suite.elementsSupport() && suite.useStenway());
    EXPECT_FALSE(suite.cs4support());
    EXPECT_EQ(suite.getPhotoshopMinVersion(), 4);
    EXPECT_EQ(suite.getElementsMinVersion(), 9);
    EXPECT_EQ(suite.getLightroomMinVersion(), 3);
    EXPECT_EQ(suite.getDezorazaMinVersion(), 2);
    EXPECT_EQ(suite.getDefaultDestinationPath(), "/Applications");
    EXPECT_EQ(suite.getSupport(), "pal");
    EXPECT_EQ(suite.getBIDFor("pal"), "8910");
    EXPECT_EQ(suite.getBIDFor("la"), "0000");
    EXPECT_EQ(suite.getBIDFor("lap"), "");
    EXPECT_EQ(suite.getRevision(), "201507-10");
    EXPECT_EQ(suite.getProductID(), "com.corvia.orvane");
    EXPECT_EQ(suite.getInstallerType(), "full");
    EXPECT_EQ(suite.getSourceID(), "orvane-installer");
    EXPECT_EQ(suite.getRegionType(), "all");
    EXPECT_EQ(suite.getLatestOldInstallerVersionNumber(), std::optional<std::string>(""));
    EXPECT_TRUE(suite.isSelectedForInstallation());
    EXPECT_FALSE(suite.isSelectedForRemoving());
}

TEST(Descriptors, ProductListHoldsTheSevenInOrder) {
    const auto list = makeProductList();
    Texts names;
    for (const auto& d : list) {
        d->useNewNames(true);
        names.push_back(d->getPluginName());
    }
    EXPECT_EQ(names, (Texts{"Marlow 2", "Quenby 4", "Rinmoor 2", "Tessel 2", "Ashgrove 2",
                            "Keswick 3", "Pellow 2"}));
}

}  // namespace
}  // namespace orvane::installer
