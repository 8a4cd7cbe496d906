#include "installer/descriptors/ProductPlugin.h"

namespace orvane::installer::products {

namespace {

ProductFacts product(const std::string& name, const std::string& packed,
                     const std::string& version) {
    ProductFacts f;
    f.name = name;
    f.packedName = packed;
    f.version = version;
    f.executable = name;
    f.applications = {name + ".app"};
    f.plist = name + ".plist";
    f.config = packed + ".cfg";
    return f;
}

ProductFacts makeMarlow2() {
    ProductFacts f = product("Marlow 2", "Marlow2", "2.000");
    f.copyBundleFiles = f.delta = true;
    f.photoshopItems = {"Marlow 2.plugin", "Marlow2.config"};
    f.dezorazaItems = {"Marlow 2.DezorazaEdit"};
    f.lightroomFiles = {"Marlow2.lrtemplate"};
    f.templates = {{"CBFE69EF-8AB8-4D09-A794-E61FF7CCF676", "Marlow 2"}};
    f.latestOldVersion = std::nullopt;
    return f;
}

ProductFacts makeQuenby4() {
    ProductFacts f = product("Quenby 4", "Quenby4", "4.200");
    f.copyBundleFiles = f.delta = true;
    f.photoshopItems = {"Quenby 4.plugin", "Quenby4.config"};
    f.dezorazaItems = {"Quenby 4.DezorazaEdit"};
    f.lightroomFiles = {"Quenby4.lrtemplate"};
    f.templates = {{"3BD31942-B929-4977-B802-7B9AA16E58B6", "Quenby 4"}};
    f.latestOldVersion = "4.006";
    f.appPlistPairs = {{"com.lumosoftware.Brisa.app.plist", "com.corvia.qby4.app.plist"}};
    return f;
}

ProductFacts makeRinmoor2() {
    ProductFacts f = product("Rinmoor 2", "Rinmoor2", "2.201");
    f.formerName = "Rinmoor 2.0";
    f.photoshopItems = {
        "Rinmoor2.plugin",         "RinmoorBackground.plugin",  "RinmoorFineStructures.plugin",
        "RinmoorHotPixels.plugin", "RinmoorShadows.plugin",     "RinmoorSkin.plugin",
        "RinmoorSky.plugin",       "RinmoorStrongNoise.plugin", "Rinmoor2.config"};
    f.dezorazaItems = {"Rinmoor2.DezorazaEdit"};
    f.applications = {"Rinmoor2.app"};
    f.lightroomFiles = {"Rinmoor2.lrtemplate"};
    f.formerLightroomFiles = {"Rinmoor 2.0.lrtemplate"};
    f.templates = {{"80A13165-9F7A-4803-AD5B-E5AE61F3F69F", "Rinmoor 2"}};
    f.formerPlist = "Rinmoor 2.0.plist";
    f.latestOldVersion = "2.113";
    f.marker = f.help = true;
    f.supportFolder = "Rinmoor2";
    f.standAlonePlist = "com.corvia.rinmoor2.app.plist";
    f.profileFiles = {"com.corvia.rinmoor2.dezoraza_edit.prefs", "com.corvia.rinmoor2.app.prefs",
                      "com.corvia.rinmoor2.prefs"};
    f.preferenceFiles = f.profileFiles;
    f.preferenceFiles.push_back(f.standAlonePlist);
    return f;
}

ProductFacts makeTessel2() {
    ProductFacts f = product("Tessel 2", "Tessel2", "2.100");
    f.bridge = f.copyBundleFiles = f.delta = true;
    f.elements = f.cs4 = false;
    f.photoshopItems = {"Tessel 2.plugin", "Tessel 2 Automation.plugin", "Tessel2.config"};
    f.dezorazaItems = {"Tessel 2.DezorazaEdit"};
    f.bridgeItems = {"Tessel 2.jsx"};
    f.lightroomFolder = "Modules";
    f.lightroomFiles = {"Tessel2.lrplugin"};
    f.luaFile = "TSL2config.lua";
    f.luaVariable = "TSL2ExternalAppPath";
    f.latestOldVersion = "2.004";
    f.preferenceFiles = {"com.corvia.tsl2.app.plist"};
    return f;
}

ProductFacts makeAshgrove2() {
    ProductFacts f = product("Ashgrove 2", "Ashgrove2", "2.100");
    f.copyBundleFiles = f.delta = true;
    f.photoshopItems = {"Ashgrove 2.plugin", "Ashgrove2.config"};
    f.dezorazaItems = {"Ashgrove 2.DezorazaEdit"};
    f.lightroomFiles = {"Ashgrove2.lrtemplate"};
    f.templates = {{"0FFFEF11-23FE-49F6-9B68-69160B39CB3F", "Ashgrove 2"}};
    f.latestOldVersion = "2.007";
    f.appPlistPairs = {{"com.lumosoftware.Vatra.app.plist", "com.corvia.agr2.app.plist"}};
    return f;
}

ProductFacts makeKeswick3() {
    ProductFacts f = product("Keswick 3", "Keswick3", "3.101");
    f.formerName = "Keswick 3.0";
    f.photoshopItems = {"KSW3OS.plugin", "KSW3RPS.plugin", "KSW3.config"};
    f.dezorazaItems = {"KSW3OS.DezorazaEdit", "KSW3RPS.DezorazaEdit"};
    f.applications = {"Keswick 3 Output Sharpening.app", "Keswick 3 Raw Presharpening.app"};
    f.formerApplications = {"Keswick 3.0 Output Sharpening.app",
                            "Keswick 3.0 Raw Presharpening.app"};
    f.lightroomFiles = {"Keswick3_2_OutputSharpening.lrtemplate",
                        "Keswick3_1_RAWPresharpening.lrtemplate"};
    f.formerLightroomFiles = {"Keswick 3.0 2 OS.lrtemplate", "Keswick 3.0 1 RPS.lrtemplate"};
    f.templates = {{"010EC52C-DE83-4610-A896-5DC5827A4BC9", "Keswick 3: Output Keswick"},
                   {"EE4FDC24-C351-4B3F-A0DC-1605ACA9D796", "Keswick 3: VIV Oridazerozir"}};
    f.cleanUp = {"Keswick 3 2 OS.lrtemplate", "Keswick 3 1 RPS.lrtemplate"};
    f.formerPlist = "Keswick 3.0.plist";
    f.latestOldVersion = "3.011";
    f.marker = f.help = true;
    f.supportFolder = "Keswick 3";
    f.formerSupportFolder = "Keswick 3.0";
    f.preferenceFiles = {"com.corvia.ksw3os.dezoraza_edit.prefs",
                         "com.corvia.ksw3os.app.prefs",
                         "com.corvia.ksw3os.prefs",
                         "com.corvia.ksw3rps.dezoraza_edit.prefs",
                         "com.corvia.ksw3rps.app.prefs",
                         "com.corvia.ksw3rps.prefs"};
    return f;
}

ProductFacts makePellow2() {
    ProductFacts f = product("Pellow 2", "Pellow2", "2.101");
    f.photoshopItems = {"Pellow2.plugin", "Pellow2.config"};
    f.dezorazaItems = {"Pellow2.DezorazaEdit"};
    f.lightroomFiles = {"Pellow2.lrtemplate"};
    f.templates = {{"0FFFEF11-23EE-49F6-9B68-69160B39CB3E", "Pellow 2"}};
    f.latestOldVersion = "2.010";
    f.preferenceFiles = {"com.corvia.plw2.prefs", "com.corvia.Pellow2.dezoraza_edit.prefs",
                         "com.corvia.Pellow2.app.prefs", "com.corvia.Pellow2.prefs"};
    return f;
}

// The unlisted descriptors share one shape: one plug-in, its palette file and one template.
ProductFacts single(const std::string& name, const std::string& packed, const std::string& version,
                    const std::string& identifier, bool delta) {
    ProductFacts f = product(name, packed, version);
    f.copyBundleFiles = true;
    f.delta = delta;
    f.photoshopItems = {name + ".plugin", packed + ".config"};
    f.dezorazaItems = {name + ".DezorazaEdit"};
    f.lightroomFiles = {packed + ".lrtemplate"};
    f.templates = {{identifier, name}};
    f.latestOldVersion = std::nullopt;
    return f;
}

}  // namespace

const ProductFacts marlow2 = makeMarlow2();
const ProductFacts quenby4 = makeQuenby4();
const ProductFacts rinmoor2 = makeRinmoor2();
const ProductFacts tessel2 = makeTessel2();
const ProductFacts ashgrove2 = makeAshgrove2();
const ProductFacts keswick3 = makeKeswick3();
const ProductFacts pellow2 = makePellow2();
const ProductFacts marlow =
    single("Marlow", "Marlow", "1.000", "902D5AB0-1BD7-4C24-BD20-680016D8E2F8", true);
const ProductFacts quenby5 =
    single("Quenby 5", "Quenby5", "5.000", "3BD31942-B929-4977-B802-7B9AA16E58B6", false);
const ProductFacts pendry =
    single("Pendry", "Pendry", "1.000", "BEA7E06F-11FE-4B12-A39A-054631A28E08", false);

}  // namespace orvane::installer::products
