/*
 * Runs the whole installation engine on a made-up machine with a local statistics server, and
 * checks files, settings, records, progress and the way back through Uninstall. The Engine fixture
 * packs the archives, sets up the update agent and creates the host folders; a test then adds
 * hosts to Values and starts an Installation on it. Values is the shared state: hosts, destination
 * and selected products are set there before loadValues takes them over for the run. Many checks
 * rest on snapshots of the tree, so whatever a test arranges has to be in place before the first
 * one is taken.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "installer/engine/Installation.h"
#include "installer/plist/SuitePreferenceList.h"
#include "installer/state/Values.h"
#include "installer/tests/AgentTree.h"
#include "installer/tests/InstallTree.h"
#include "installer/uninstall/Uninstall.h"
#include "platform/https/testing/TlsTestServer.h"

namespace orvane::installer {
namespace {

namespace fs = std::filesystem;

// What the page would show, in order.
struct RecordedView : InstallationView {
    std::vector<std::string> phases, hosts;
    // Each entry pairs the bar's position, on a scale that ends at 1000, with the text shown
    // beside it.
    std::vector<std::pair<double, std::string>> progress;
    void setPhase(const std::string& text) override { phases.push_back(text); }
    void setHost(const std::string& text) override { hosts.push_back(text); }
    void setProgress(double value, const std::string& percentage) override {
        progress.emplace_back(value, percentage);
    }
};

struct Engine : ::testing::Test {
    // The tree comes first because the server and all the paths below are initialised from it.
    testing::HostTree tree;
    https::testing::TlsTestServer server{tree.folder.path()};
    // Held by pointer so that makeValues can replace it in the middle of a test and drop the
    // hosts, destination and product choice of the previous round.
    std::unique_ptr<Values> values;
    RecordedView view;
    std::string root = tree.places.root;
    std::string home = tree.places.home;
    std::string ps = root + "/Applications/Adobe Photoshop CS6/Plug-ins";
    std::string cs4 = root + "/Applications/Adobe Photoshop CS4/Plug-ins";
    std::string elements = root + "/Applications/Adobe Photoshop Elements 12/Plug-Ins";
    std::string customFolder = root + "/Custom/Plug-ins";
    std::string bridge = home + "/Library/Application Support/Adobe/Bridge CS6/Startup Scripts";
    std::string lightroom = home + "/Library/Application Support/Adobe/Lightroom";
    std::string dezoraza = root + "/Applications/Dezoraza 2/Plug-Ins";

    Engine() {
        testing::packResources(tree);
        testing::installAgent(tree);
        // The host folders exist before any snapshot, so an uninstallation has to leave them
        // standing, empty as they were.
        for (const std::string& folder :
             {ps, cs4, elements, customFolder, dezoraza, bridge, lightroom}) {
            fs::create_directories(folder);
        }
        fs::create_directories(home + "/Library/Application Support/Adobe");
        fs::create_directories(root + "/Library/Preferences");
        // Another product's registration, with its fields parted by tabs. Installing and
        // uninstalling must leave this line alone.
        tree.put("/Library/Corvia/DriftwayAgent/Registrations.txt",
                 "com.other.product\t1.0\t/Applications/Other\thttps://update.other\n");
        makeValues();
    }
    void makeValues() {
        StatisticsService statistics{server.hostAndPort(), server.caFile()};
        // The working folder lies at "/tmp" below the tree, a part that snapshot leaves out, so
        // unpacked files do not count as changes.
        values = std::make_unique<Values>(
            std::vector<std::string>{},
            Environment{tree.places, "ann", tree.folder.file("tmp"), {}, statistics});
        values->setAuthorization();
    }
    // Puts records straight into the host lists, without a search. With all set to false there is
    // just the CS6 host, which keeps tests short that do not depend on the kinds of host.
    void addHosts(bool all = true) {
        values->getPhotoshop().addHost({"Adobe Photoshop CS6", ps, "", "1", "13.0"});
        if (all) {
            values->getPhotoshop().addHost({"Adobe Photoshop CS4", cs4, "", "1", "11.0"});
            values->getPhotoshop().addHost(
                {"Adobe Photoshop Elements 12", elements, "", "1", "12.0"});
            values->getPhotoshop().addCustomHost(customFolder);
            values->getBridge().addHost({"Adobe Bridge CS6", bridge, "", "1", "5.0"});
            values->getLightroom().addHost({"Adobe Lightroom 5", lightroom, "", "1", "5.0"});
            values->getDezoraza().addHost({"Dezoraza 2", dezoraza, "", "1", "2.0"});
        }
    }
    // Uses a new engine for each run. loadValues has to come after the hosts and the destination
    // are set, since the engine works with what it takes over there.
    InstallationOutcome run() {
        Installation engine(*values, &view);
        engine.loadValues();
        return engine.startInstallation();
    }
    std::string read(const std::string& path) const {
        // Takes a full path and removes the root and the slash after it, because the folder's read
        // wants a relative one.
        return tree.folder.read(path.substr(root.size() + 1));
    }
    std::string destination() const { return root + "/Applications/Orvane"; }
    // An earlier installation of the colour-effects product that a run would replace.
    void earlierInstallation() {
        tree.put(
            "/Applications/Adobe Photoshop CS6/Plug-ins/Lumo Software/Quenby 4/Quenby 4.plugin/x",
            "old");
        // The record lets the engine find the old product: a count of one host, then its name
        // under "1" and its plug-in folder under "2".
        SuitePreferenceList record;
        record.set("Version", "4.005");
        record.set("count", "1");
        record.set("1", "Adobe Photoshop CS6");
        record.set("2", ps);
        record.save(root + "/Library/Preferences/Quenby 4.plist");
    }
};

TEST_F(Engine, InstallsEveryItemWhereTheDescriptorsSayAndUninstallsToTheTreeBefore) {
    addHosts();
    // Taken after the hosts are added and before the run; the uninstallation at the end is
    // measured against it.
    const auto before = testing::snapshot(root);
    const InstallationOutcome outcome = run();
    // The run has to succeed before anything else is worth checking, so a failure ends the test
    // here with its step and reason.
    ASSERT_TRUE(outcome.success) << outcome.step << ": " << outcome.reason;
    EXPECT_EQ(outcome.notice, "");

    const std::string install = destination();
    for (const auto& p : makeProductList()) {
        // packResources made the same call, so the names asked for here are those in the archives.
        p->useNewNames(true);
        const std::string name = p->getPluginName();
        for (const std::string& app : p->getLightroomApplicationName()) {
            EXPECT_TRUE(fs::exists(install + "/" + app + "/Contents/MacOS/app")) << app;
        }
        for (const std::string& host : {ps, customFolder}) {
            for (const std::string& item : p->getPhotoshopPlugInName()) {
                EXPECT_TRUE(fs::exists(host + "/Corvia/" + name + "/" + item)) << host << item;
            }
        }
        // Tessel 2 supports neither Elements nor CS4.
        EXPECT_EQ(fs::exists(elements + "/Corvia/" + name), p->elementsSupport()) << name;
        // Comparing with the descriptor's answer checks both directions: the folder must be there
        // for a supported host and must be missing for one the product does not support.
        EXPECT_EQ(fs::exists(cs4 + "/Corvia/" + name), p->cs4support()) << name;
        for (const std::string& item : p->getDezorazaPlugInName()) {
            EXPECT_TRUE(fs::exists(dezoraza + "/Corvia/" + name + "/" + item)) << item;
        }
        for (const std::string& file : p->getBridgeFileName()) {
            EXPECT_TRUE(fs::exists(bridge + "/" + file)) << file;
        }
        for (const std::string& item : p->getLightroomPlugInName()) {
            EXPECT_TRUE(fs::exists(lightroom + "/" + p->getLightroomPlugInsFolder() + "/" + item));
        }
        EXPECT_NE(read(home + "/Library/Preferences/Corvia/" + name + "/" + p->getConfigFileName())
                      .find("<key name=\"Language\" type=\"string\" value=\"en\""),
                  std::string::npos)
            << name;
        EXPECT_TRUE(fs::is_directory(root + "/Library/Preferences/Corvia/" + name));
    }
    // The bundle files of the installed application replace the plug-in's inner ones.
    EXPECT_EQ(read(ps + "/Corvia/Quenby 4/Quenby 4.plugin/Contents/PlugIns/Quenby 4.bundle/"
                        "Contents/Frameworks/lib.so"),
              "Quenby4 Quenby 4.app/Contents/Frameworks/lib.so\n");
    // The palette goes to all four Photoshop hosts, also to those that some products skip. Its
    // settings file is packed inside the bundle's Resources and has to end up beside the bundle as
    // well.
    for (const std::string& host : {ps, cs4, elements, customFolder}) {
        EXPECT_TRUE(fs::exists(host + "/Corvia/Stenway/StenwayPalette.plugin")) << host;
        EXPECT_TRUE(fs::exists(host + "/Corvia/Stenway/StnToolInst.cfg")) << host;
    }
    // Just the path up to the bundle goes through the escaping; the part inside the bundle follows
    // as plain text.
    EXPECT_EQ(read(lightroom + "/Modules/Tessel2.lrplugin/TSL2config.lua"),
              "TSL2ExternalAppPath = \"" +
                  values->transformPathForLrplugin(install + "/Tessel 2.app") +
                  "/Contents/MacOS/Tessel 2\"");
    EXPECT_TRUE(fs::exists(install + "/Uninstaller.app/Contents/MacOS/Uninstaller"));

    const SuitePreferenceList list =
        SuitePreferenceList::load(root + "/Library/Preferences/Orvane.plist");
    const std::vector<std::pair<std::string, std::string>> hosts = {
        {"Adobe Photoshop CS6", ps},
        {"Adobe Photoshop CS4", cs4},
        {"Adobe Photoshop Elements 12", elements},
        {"Adobe Photoshop Custom 1", customFolder},
        {"Adobe Bridge CS6", bridge},
        {"Adobe Lightroom 5", lightroom},
        {"Dezoraza 2", dezoraza}};
    // The order counts as well: Photoshop hosts with the custom one last, then Bridge, Lightroom
    // and Dezoraza.
    EXPECT_EQ(list.hosts(), hosts);
    EXPECT_EQ(list.value("Version"), "1.2.11");
    EXPECT_EQ(list.value("InstDir"), install);
    EXPECT_EQ(list.value("Language"), "en");
    // Users are numbered from 1, and each has a name and a home entry under the same number.
    EXPECT_EQ(list.value("user1"), "ann");
    EXPECT_EQ(list.value("home1"), home);
    EXPECT_EQ(list.value("usercount"), "1");

    const std::string suite = read(root + "/Library/Preferences/Corvia/Orvane/Orvane.cfg");
    for (const std::string& key :
         {std::string("<key name=\"Version\" type=\"string\" value=\"1.2.11\""),
          std::string("<key name=\"AllowSending\" type=\"bool\" value=\"1\""),
          std::string("<key name=\"ShowInstrumentationScreen\" type=\"bool\" value=\"0\""),
          "<key name=\"ClientID\" type=\"string\" value=\"" + values->getClientID() + "\""}) {
        EXPECT_NE(suite.find(key), std::string::npos) << key;
    }
    // Mode 0666 lets every user of the machine write the shared settings. Under a common umask of
    // 022 a newly made file would come out as 0644, so the mode has to be set on purpose.
    EXPECT_EQ(fs::status(root + "/Library/Preferences/Corvia/Orvane/Orvane.cfg").permissions() &
                  fs::perms::all,
              fs::perms(0666));
    EXPECT_NE(read(home + "/Library/Preferences/Corvia/Orvane/Orvane.cfg")
                  .find("<key name=\"Language\" type=\"string\" value=\"en\""),
              std::string::npos);

    // The request has to have reached the server before it is read, and front() needs at least one
    // entry, so the test stops here if none arrives.
    ASSERT_TRUE(server.awaitRequests(1));
    const std::string body = server.requests().front().body;
    // The metric's version is the last column of the host's record. Elements is counted under its
    // own name, and a custom host has no version and is counted as "Custom".
    for (const char* metric :
         {"&INST_HOST_Mac_Photoshop_13.0:c=1", "&INST_HOST_Mac_Photoshop_11.0:c=1",
          "&INST_HOST_Mac_Elements_12.0:c=1", "&INST_HOST_Mac_Photoshop_Custom:c=1",
          "&INST_HOST_Mac_Bridge_5.0:c=1", "&INST_HOST_Mac_Lightroom_5.0:c=1",
          "&INST_HOST_Mac_Dezoraza_2.0:c=1"}) {
        EXPECT_NE(body.find(metric), std::string::npos) << metric;
    }
    EXPECT_NE(testing::registrations(tree).find("com.corvia.orvane\t1.2.11\t" + install),
              std::string::npos);
    // The bar ends full, the unpacked archives are gone.
    EXPECT_EQ(view.progress.back(), (std::pair<double, std::string>{1000, "100 %"}));
    EXPECT_FALSE(fs::exists(tree.folder.file("tmp/Quenby4")));

    Uninstall uninstall(*values);
    // With false the user's presets are not kept, which is what allows the comparison with the
    // first snapshot to come out empty.
    EXPECT_TRUE(uninstall.remove(uninstall.makeLists(false))) << uninstall.getFailure();
    EXPECT_EQ(testing::differences(before, testing::snapshot(root)), std::vector<std::string>{});
}

TEST_F(Engine, FailuresStopTheRunNameTheStepAndLoseNothing) {
    // One way to make a run fail: arrange spoils a single thing, step is the exact name expected
    // in the outcome, and reason is a part of its message.
    struct Case {
        const char* name;
        std::function<void(Engine&)> arrange;
        const char* step;
        const char* reason;
    };
    const Case cases[] = {
        {"missing archive",
         [](Engine& e) { fs::remove(e.tree.places.resources + "/Rinmoor2.tar.gz"); },
         "extractArchive", "Rinmoor2.tar.gz\" is missing"},
        {"damaged archive",
         [](Engine& e) { e.tree.put("/Resources/Tessel2.tar.gz", "not an archive"); },
         "extractArchive", "Tessel2.tar.gz"},
        {"unwritable destination",
         [](Engine& e) {
             // A file where a folder of the path should be: nobody can write there.
             e.tree.put("/Applications/Locked", "a file");
             e.values->setDestination(e.root + "/Applications/Locked/Orvane");
         },
         "checkTargets", "Locked/Orvane\" cannot be written"},
        {"unwritable host folder",
         [](Engine& e) {
             fs::remove_all(e.cs4);
             // A file takes the place of the host's folder. The path is shortened first because
             // put adds the root itself.
             e.tree.put(e.cs4.substr(e.root.size()), "a file");
         },
         "checkTargets", "CS4/Plug-ins\" cannot be written"},
        {"host folder outside the prefix",
         [](Engine& e) {
             // The folder lies outside the test's root, so the run has to refuse it before it
             // writes anything.
             e.values->getDezoraza().addHost({"Dezoraza 3", "/opt/dezoraza", "", "1", "3"});
         },
         "checkTargets", "outside the installation prefix"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh values undo the destination and the extra host that an earlier case may have set.
        makeValues();
        addHosts();
        earlierInstallation();
        c.arrange(*this);
        // Taken after the damage is done, so that the damage itself does not appear as a
        // difference.
        const auto before = testing::snapshot(root);
        view = {};
        const InstallationOutcome outcome = run();
        EXPECT_FALSE(outcome.success);
        EXPECT_EQ(outcome.step, c.step);
        EXPECT_NE(outcome.reason.find(c.reason), std::string::npos) << outcome.reason;
        // Nothing changed: the earlier installation is still there, nothing was placed.
        EXPECT_EQ(testing::differences(before, testing::snapshot(root)),
                  std::vector<std::string>{});
        // A failed run must not send statistics. The server serves all the cases, so a request
        // from an earlier one would show up here too.
        EXPECT_TRUE(server.requests().empty());
        // Puts right what a case may have spoilt: the host folder that became a file, the file
        // blocking the destination, and the missing or damaged archives. Otherwise the next case
        // would stop at the wrong step.
        fs::remove_all(cs4);
        fs::create_directories(cs4);
        fs::remove_all(root + "/Applications/Locked");
        testing::packResources(tree);
    }
}

TEST_F(Engine, AFullDiskStopsTheUnpackingBeforeAnythingIsRemoved) {
    addHosts(false);
    earlierInstallation();
    // A product whose archive is larger than the disk can take.
    tree.put("/staging-big/Rinmoor2.plugin/Contents/MacOS/Rinmoor2", std::string(4 << 20, 'x'));
    // Replaces the archive that the fixture packed under the same name. Four megabytes of one
    // letter compress to very little, so it is the unpacked file that exceeds the limit and not
    // the archive.
    runTool("/usr/bin/tar",
            {"-czf", tree.places.resources + "/Rinmoor2.tar.gz", "-C", root + "/staging-big", "."});
    // Removed before the snapshot, as it lies inside the tree.
    fs::remove_all(root + "/staging-big");
    const auto before = testing::snapshot(root);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Copying the old limits keeps the hard limit, so the soft one can be raised again afterwards
    // without special rights.
    rlimit full = old;
    // The limit is 1 MiB per file, against 4 MiB for the file in the archive. Child processes
    // inherit it, so it applies to tar as well.
    full.rlim_cur = 1 << 20;
    // By default this signal ends a process that writes past the limit. While it is ignored, the
    // write fails with an error instead; the setting is passed on to tar, which can then exit with
    // a status that the engine reports.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    const InstallationOutcome outcome = run();
    // The limit is lifted before the signal's old handling returns, so there is no moment in which
    // a large write could end the test program. Both are restored before the checks, which would
    // otherwise run under the limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.step, "extractArchive");
    EXPECT_NE(outcome.reason.find("Rinmoor2.tar.gz: tar exit status"), std::string::npos)
        << outcome.reason;
    // The earlier installation is part of this comparison, so it must still be there: unpacking
    // comes before removing.
    EXPECT_EQ(testing::differences(before, testing::snapshot(root)), std::vector<std::string>{});
}

TEST_F(Engine, ReplacesAnEarlierInstallationAndCarriesOnWithoutNetwork) {
    addHosts(false);
    earlierInstallation();
    // No statistics service: the installation stands, the summary tells about the upload.
    values->getInstrumentation() = Instrumentation("orvane", "1.2.11", "id", &values->getLog(),
                                                   StatisticsService{"127.0.0.1:9", ""});
    const InstallationOutcome outcome = run();
    EXPECT_TRUE(outcome.success) << outcome.step << ": " << outcome.reason;
    // A failed upload does not turn success into failure. It is reported as a notice that names
    // the step.
    EXPECT_EQ(outcome.notice, "sendData");
    // The old version sat in a folder with another maker's name, so copying the new one would not
    // have overwritten it; it has to be removed together with its record.
    EXPECT_FALSE(fs::exists(ps + "/Lumo Software/Quenby 4"));
    EXPECT_FALSE(fs::exists(root + "/Library/Preferences/Quenby 4.plist"));
    EXPECT_TRUE(fs::exists(ps + "/Corvia/Quenby 4/Quenby 4.plugin"));
}

TEST_F(Engine, AHostThatCannotBeWrittenIsNeitherRecordedNorCounted) {
    addHosts(false);
    Installation engine(*values, &view);
    engine.loadValues();
    // The steps are called one at a time here. Unpacking must come first, since installPhotoshop
    // takes its files from the unpacked archives.
    ASSERT_TRUE(engine.extractArchive());
    // A file now stands where the maker's folder should be created, so copying into this host has
    // to fail.
    tree.put(ps.substr(root.size()) + "/Corvia", "a file");
    EXPECT_FALSE(engine.installPhotoshop());
    // Neither the dictionary nor the statistics may mention the host, so both are to be filled
    // only after its copy has succeeded.
    EXPECT_TRUE(engine.getDictionary().empty());
    EXPECT_EQ(values->getInstrumentation().body().find("INST_HOST"), std::string::npos);
}

TEST_F(Engine, ProgressStepsAndPercentages) {
    // The estimate of the run's steps for the colour-effects product alone, by hosts.
    struct Case {
        int photoshop, custom, lightroom;
        int steps;
    };
    // Quenby 4: one application, two Photoshop items, one Dezoraza item, one Lightroom item,
    // bundle-file copies, no Bridge; the palette adds two steps per Photoshop host.
    const Case cases[] = {{0, 0, 0, 1 + 12 + 2 + 1 + 4},
                          {1, 0, 1, 1 + 12 + 2 + 2 + 1 + 2 + 1 + 2 + 4},
                          {0, 2, 0, 1 + 12 + 2 + 2 * 4 + 1 + 2 * 4 + 2 * 4 + 4}};
    // The three sums come to 20, 27 and 44 steps. A host brings steps for the product's items, for
    // the bundle files and for the palette, which is why two custom hosts add 24 to the first
    // case.
    for (const Case& c : cases) {
        makeValues();
        for (auto& p : values->getPluginsArray()) {
            // Leaves one product selected, so the others add nothing to the estimate.
            p->setInstallStateTo(p->getPluginNameWithoutSpaces() == "Quenby4");
        }
        for (int i = 0; i < c.photoshop; ++i) {
            values->getPhotoshop().addHost({"Adobe Photoshop CS6", ps, "", "1", "13.0"});
        }
        for (int i = 0; i < c.custom; ++i) {
            // The number makes the folders differ, because a custom folder that is already listed
            // is refused.
            values->getPhotoshop().addCustomHost(customFolder + std::to_string(i));
        }
        for (int i = 0; i < c.lightroom; ++i) {
            values->getLightroom().addHost({"Adobe Lightroom 5", lightroom, "", "1", "5.0"});
        }
        // The engine accepts having no view; this test asks for its numbers alone and starts no
        // run.
        Installation engine(*values, nullptr);
        engine.loadValues();
        EXPECT_EQ(engine.getProgressSteps(), c.steps) << c.photoshop << c.custom << c.lightroom;
        // One step moves the bar by its share of 1000: with 27 steps that is about 37.04.
        EXPECT_DOUBLE_EQ(engine.getProgressBarSubBar(), 1000.0 / c.steps);
        // The engine's Photoshop list holds the found and the custom hosts together.
        EXPECT_EQ(engine.getPhotoshop().size(), std::size_t(c.photoshop + c.custom));
    }
    const std::pair<double, const char*> percentages[] = {{0, "0 %"},        {45.4545, "45 %"},
                                                          {77.7778, "77 %"}, {99, "99 %"},
                                                          {99.5, "99 %"},    {100, "99 %"}};
    // The value is cut off, not rounded, so 77.7778 reads as 77. It also stops at 99, even for
    // 100, because the full display belongs to the end of the run.
    for (const auto& [value, text] : percentages) {
        EXPECT_EQ(Installation::percentageForDisplay(value), text) << value;
    }
}

TEST_F(Engine, TheProgressOfOneProductInOnePhotoshopAndOneLightroomHost) {
    for (auto& p : values->getPluginsArray()) {
        p->setInstallStateTo(p->getPluginNameWithoutSpaces() == "Quenby4");
    }
    values->getPhotoshop().addHost({"Adobe Photoshop CS6", ps, "", "1", "13.0"});
    values->getLightroom().addHost({"Adobe Lightroom 5", lightroom, "", "1", "5.0"});
    // With statistics switched off no request may reach the server, as the last line of this test
    // checks.
    values->setUsageStatistics(false);
    Installation engine(*values, &view);
    engine.loadValues();
    // The same choice as the second case of the previous test, one Photoshop and one Lightroom
    // host, and so the same 27.
    ASSERT_EQ(engine.getProgressSteps(), 27);
    ASSERT_TRUE(engine.startInstallation().success);
    // The run makes fewer steps than estimated; the end sets the bar full.
    ASSERT_GE(view.progress.size(), 2u);
    // The last entry is the one that fills the bar, so the final ordinary step is the one before
    // it. The size check above keeps this index within the list.
    const auto last = view.progress[view.progress.size() - 2];
    EXPECT_EQ(engine.getProgressBarStep(), 21);
    // 21 of 27 steps put the bar at about 777.8 of 1000, which is shown as 77 %.
    EXPECT_NEAR(last.first, 21 * 1000.0 / 27, 1e-9);
    EXPECT_EQ(last.second, "77 %");
    EXPECT_EQ(view.progress.back().second, "100 %");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(Engine, InstallationFolderLosesATrailingMakerFolder) {
    const std::pair<std::string, std::string> cases[] = {
        {"/Applications/Corvia", "/Applications"},
        {"/Applications/Orvane", "/Applications/Orvane"},
        {"/Applications/Corvia/", "/Applications/Corvia/"},
    };
    // The maker's folder is cut off when the path ends in exactly that name. With a slash behind
    // it the path stays as it was chosen, slash included.
    for (const auto& [chosen, expected] : cases) {
        values->setDestination(root + chosen);
        Installation engine(*values, nullptr);
        engine.loadValues();
        EXPECT_EQ(engine.getInstallationPath(), root + expected);
    }
}

TEST_F(Engine, ElementsElevenGetsItsSettingsInsideItsContainer) {
    values->getPhotoshop().addHost(
        {"Adobe Photoshop Elements 11 Editor", elements, "", "1", "11.0"});
    const std::string container = home + "/Library/Containers/com.adobe.pse11editor";
    // The container is made before the run, as if this host had already been started by the user.
    fs::create_directories(container);
    // A file from the user's ordinary preferences; it has to turn up in the container beside the
    // new settings.
    tree.put("/Users/ann/Library/Preferences/Corvia/Quenby 4/presets.txt", "mine");
    const InstallationOutcome outcome = run();
    ASSERT_TRUE(outcome.success) << outcome.step << ": " << outcome.reason;
    const std::string inside = container + "/Data/Library/Preferences/Corvia";
    EXPECT_EQ(read(inside + "/Quenby 4/presets.txt"), "mine");
    EXPECT_NE(read(inside + "/Quenby 4/Quenby4.cfg").find("name=\"Language\""), std::string::npos);
    // Inside the container one file carries both the machine's client ID and the user's language,
    // which an ordinary installation keeps in two separate files.
    const std::string both = read(inside + "/Orvane/Orvane.cfg");
    EXPECT_NE(both.find("name=\"ClientID\""), std::string::npos);
    EXPECT_NE(both.find("<group name=\"Language\""), std::string::npos);
}

TEST_F(Engine, ASecondUserIsAddedToThePreferenceList) {
    // A file of the user's under the list's name is not the installer's scratch space.
    tree.preference("Orvane.plist", "the user's own");
    // The list already names bob as user 1, so the run has to add ann as user 2 and raise the
    // count without touching his entry.
    SuitePreferenceList old;
    old.set("usercount", "1");
    old.set("user1", "bob");
    old.set("home1", root + "/Users/bob");
    old.save(root + "/Library/Preferences/Orvane.plist");
    ASSERT_TRUE(run().success);
    const SuitePreferenceList list =
        SuitePreferenceList::load(root + "/Library/Preferences/Orvane.plist");
    EXPECT_EQ(list.value("usercount"), "2");
    EXPECT_EQ(list.value("user1"), "bob");
    EXPECT_EQ(list.value("user2"), "ann");
    EXPECT_EQ(list.value("home2"), home);
    // No hosts were added in this test, so the list has no host count, and a missing entry reads
    // as an empty string.
    EXPECT_EQ(list.value("count"), "");
    EXPECT_EQ(read(home + "/Library/Preferences/Orvane.plist"), "the user's own");
}

}  // namespace
}  // namespace orvane::installer

namespace orvane::installer {
namespace {

TEST_F(Engine, UninstallingKeepsTheUsersPresetsWhenAskedAndRemovesNothingElseOfTheirs) {
    addHosts(false);
    // A plug-in of the user's own in the host folder, there before the run, which neither
    // installing nor uninstalling may remove.
    tree.put("/Applications/Adobe Photoshop CS6/Plug-ins/theirs.plugin", "not ours");
    ASSERT_TRUE(run().success);
    const std::string presets = home + "/Library/Preferences/Corvia/Quenby 4/My preset.qby";
    // Written after the installation, so it cannot be among the files the installer placed.
    tree.put(presets.substr(root.size()), "mine");
    Uninstall uninstall(*values);
    ASSERT_TRUE(uninstall.remove(uninstall.makeLists(true))) << uninstall.getFailure();
    EXPECT_EQ(read(presets), "mine");
    // Keeping presets does not cover the settings file in the same folder: that one goes, while
    // the folder stays for the preset's sake.
    EXPECT_FALSE(fs::exists(home + "/Library/Preferences/Corvia/Quenby 4/Quenby4.cfg"));
    EXPECT_FALSE(fs::exists(ps + "/Corvia"));
    EXPECT_TRUE(fs::exists(ps + "/theirs.plugin"));
    EXPECT_FALSE(fs::exists(root + "/Library/Preferences/Orvane.plist"));
    EXPECT_EQ(testing::registrations(tree).find("com.corvia.orvane"), std::string::npos);
    // The other product's line comes from the fixture's constructor and has to outlast the removal
    // of this one.
    EXPECT_NE(testing::registrations(tree).find("com.other.product"), std::string::npos);
}

}  // namespace
}  // namespace orvane::installer
