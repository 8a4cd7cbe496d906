// The suites of an automation call, the answers of the document and host queries, file aliases
// and the outcome of an open, on the stand-in host called in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/action/Vocabulary.h"
#include "plugin/common/host_integration/photoshop/PhotoshopModuleInterface.h"
#include "plugin/common/host_integration/photoshop/tests/ActionWrappers.h"

namespace photoshop_functions_test {

using lumo::photoshop::PhotoshopFunctions;
using orvane::host::code;
using photoshop_action_run::ActionRun;
using photoshop_action_run::openDocuments;
using photoshop_action_run::StepFaults;

// The module of an automation call that counts its runs.
struct CountingModule : lumo::photoshop::PhotoshopActionInterface {
    // Outlives single calls, because the same module object is used for two automation calls in
    // the test below.
    int runs = 0;
    void* parentWindow() override { return nullptr; }
    int32_t progress(const char*, double) override { return 0; }
    // The first run answers -128 and later ones 0, so the test can tell that runActionModule
    // passes on the module's own answer and that the module ran once per call.
    int32_t doIt(void*) override { return ++runs == 1 ? -128 : 0; }
    int32_t queryValue() override { return 0; }
};

// An invalid message differs only in its check value, which is 0 instead of kSPCheck; plug-in
// reference and basic suite are the same. The suite is wrapped so that StepFaults records which
// suites are acquired and released.
PSActionsPlugInMessage messageOf(ActionRun& run, bool valid = true) {
    return PSActionsPlugInMessage{{valid ? kSPCheck : 0, run.host.pluginRef(), nullptr,
                                   photoshop_step_faults::faultyBasicSuite(run.host.basicSuite())},
                                  nullptr};
}

TEST(PhotoshopFunctions, AcquiresTheNineSuitesInOrderAndReleasesExactlyThoseItHolds) {
    // The order is part of what is tested, and the index is used below: kASZStringSuite is number
    // 7.
    const std::vector<std::string> order = {
        kPSActionDescriptorSuite, kPSActionReferenceSuite, kPSActionControlSuite,
        kPSActionListSuite,       kPSHandleSuite,          kPSDescriptorRegistrySuite,
        kPSPropertySuite,         kASZStringSuite,         kPSUIHooksSuite};
    // Ten rounds: in rounds 0 to 8 the suite with that index is refused, and in round 9 none is.
    for (size_t refused = 0; refused <= order.size(); ++refused) {
        SCOPED_TRACE(refused);
        ActionRun run;
        StepFaults::reset();
        if (refused < order.size()) {
            StepFaults::refused = order[refused];
        }
        {
            PhotoshopFunctions f(photoshop_step_faults::faultyBasicSuite(run.host.basicSuite()));
            EXPECT_EQ(f.isValid(), refused == order.size());
            // The string suite is held only if the refusal comes after it, so in round 8, where
            // just kPSUIHooksSuite is refused, it is there although the object as a whole is not
            // valid.
            EXPECT_EQ(f.zStringSuite() != nullptr, refused > 7);
            // The refused suite was asked for too, hence refused + 1, and nothing after it.
            // Refusing number 3 gives four suites asked for and three released. The min keeps
            // round 9 within the list.
            const std::vector<std::string> asked(
                order.begin(), order.begin() + std::min(refused + 1, order.size()));
            EXPECT_EQ(StepFaults::acquired, asked);
            f.releaseSuites();
            // A second release must not give a suite back twice; a repeat would make the released
            // list longer than the one expected below.
            f.releaseSuites();
            EXPECT_EQ(f.actionDescriptorSuite(), nullptr);
        }
        // Checked after the block, so that the destructor of the functions object has run as well
        // and anything it released again would be seen.
        EXPECT_EQ(StepFaults::released,
                  std::vector<std::string>(order.begin(), order.begin() + refused));
    }
    PhotoshopFunctions none(nullptr);
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.acquireSuites(), -30900);
}

TEST(PhotoshopFunctions, StartAndStopFrameOneCallAndTheHostIsCheckedOnce) {
    using namespace lumo::photoshop;
    // These answers are kept for the whole process, so the zeros hold only as long as no earlier
    // test in the same program has started a call that asked the host.
    EXPECT_EQ(hostMajorVersion(), 0);
    EXPECT_FALSE(isHostExtendedEdition());
    EXPECT_EQ(hostVersionPacked(), 0);
    ActionRun run;
    PSActionsPlugInMessage invalid = messageOf(run, false);
    StepFaults::reset();
    EXPECT_EQ(startPhotoshopFunctions(&invalid, false), -30900);
    // The object exists although the start failed, so stopPhotoshopFunctions is needed after a
    // failed start too; the next lines check that it clears the pointer.
    EXPECT_NE(currentPhotoshopFunctions, nullptr);
    EXPECT_EQ(stopPhotoshopFunctions(nullptr, &invalid), 0);
    EXPECT_EQ(currentPhotoshopFunctions, nullptr);
    // The check value is looked at before any suite is asked for.
    EXPECT_TRUE(StepFaults::acquired.empty());

    PSActionsPlugInMessage message = messageOf(run);
    EXPECT_EQ(startPhotoshopFunctions(&message, true), 0);
    EXPECT_EQ(cachedCheckHost(), 1);  // the stand-in host is not limited
    EXPECT_EQ(hostMajorVersion(), 11);
    // The major version sits above the lower 16 bits, which are 0 here.
    EXPECT_EQ(hostVersionPacked(), 11 << 16);
    EXPECT_FALSE(isHostExtendedEdition());
    CountingModule module;
    EXPECT_EQ(runActionModule(&module, &message), -128);
    EXPECT_EQ(stopPhotoshopFunctions(&module, &message), 0);
    // All nine suites go back when the call stops, even though the module's run answered -128.
    EXPECT_EQ(StepFaults::released.size(), 9u);
    // A second call acquires afresh but asks the host nothing before its actions run.
    StepFaults::reset();
    EXPECT_EQ(startPhotoshopFunctions(&message, false), 0);
    // The count was reset above, so this shows that the second start makes no counted host call,
    // while its nine suites are acquired anew.
    EXPECT_EQ(StepFaults::calls, 0);
    EXPECT_EQ(StepFaults::acquired.size(), 9u);
    // The module's second run, hence 0.
    EXPECT_EQ(runActionModule(&module, &message), 0);
    stopPhotoshopFunctions(&module, &message);
    // Searched as one piece of text, so the removal has to follow the addition directly in the
    // host's log.
    EXPECT_NE(run.log.text().find("add notifier All\\x20\nremove notifier All\\x20\n"),
              std::string::npos)
        << run.log.text();
}

TEST(PhotoshopFunctions, CheckHostIsTrueOnlyWhenTheHostSaysLimitedOrItsGetFailsWithMinusOne) {
    const struct {
        // The number of the host call to fail, counted from 1 as in the table of steps: 5 is
        // CheckHost's first get and 10 its second. 0 lets all calls succeed.
        int failAt;
        SPErr code;
        bool limited;
    } cases[] = {{0, 0, false}, {5, -1, true}, {5, -25922, false}, {10, -1, false}};
    for (const auto& c : cases) {
        // The fault is armed through the constructor here, and no document is opened, since
        // CheckHost needs none.
        ActionRun run(c.failAt, c.code);
        EXPECT_EQ(run.f().CheckHost(), c.limited) << c.failAt << " " << c.code;
        EXPECT_EQ(run.leftOver(), 0u);
    }
}

TEST(PhotoshopFunctions, DocumentQueriesAnswerForEachOpenDocument) {
    ActionRun run;
    EXPECT_TRUE(run.f().GetOpenDocumentsExt().empty());
    EXPECT_EQ(run.calls(), "");
    // Opened as a 16-bit document of 33 by 21 pixels, so that its answers differ from those of the
    // second one, which has 8 bits.
    const std::string first = run.file("first.tif", true, 16, 33, 21);
    const std::string second = run.file("second.tif", true);
    // The host's list counts from 0 while the queries count from 1, so this is document 2.
    run.host.documents()[1]->dirty = true;
    ASSERT_EQ(run.f().MakeNewImage(64, 64, 1), 0);
    run.host.documents()[2]->dirty = false;
    // A changed document gets the prefix "*:". One with a file is listed as "file:" with its
    // number and path, one without as "title:" with its number and title.
    EXPECT_EQ(run.f().GetOpenDocumentsExt(),
              (std::vector<std::string>{"file:1::" + first, "*:file:2::" + second,
                                        "title:3::Untitled-1"}));
    run.host.documents()[2]->dirty = true;
    EXPECT_EQ(run.f().GetOpenDocumentsExt()[2], "*:title:3::Untitled-1");
    // The new image has no file and is left out, so a position in this list is not a document
    // number.
    EXPECT_EQ(run.f().GetOpenFiles(), (std::vector<std::string>{first, second}));
    EXPECT_EQ(run.f().GetOpenDocumentTitles(),
              (std::vector<std::string>{"first.tif", "second.tif", "Untitled-1"}));
    int32_t count = -1;
    EXPECT_EQ(run.f().GetDocCount(&count), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(run.f().GetDocumentInfoBitDepth(1), 16);
    EXPECT_EQ(run.f().GetDocumentInfoBitDepth(2), 8);
    // There is no document 9: the depth is 0 and the failure goes to the log, which is compared
    // below.
    EXPECT_EQ(run.f().GetDocumentInfoBitDepth(9), 0);
    EXPECT_TRUE(run.f().IsDocumentColorRGB(1));
    int32_t width = 0, height = 0;
    run.f().GetBackgroundLayerDimensions(1, width, height);
    EXPECT_EQ(width * 1000 + height, 33021);
    // Width and height still hold 33 and 21 from the call before, so the 0 shows that a failed
    // query overwrites both.
    run.f().GetBackgroundLayerDimensions(7, width, height);
    EXPECT_EQ(width * 1000 + height, 0);
    EXPECT_EQ(run.f().GetDocumentBitDepth(), 8);
    EXPECT_FALSE(run.f().SmartLayer());
    ASSERT_EQ(run.f().ConvertToPlacedLayer(), 0);
    EXPECT_TRUE(run.f().SmartLayer());
    // Only failures are logged. Document 9 leaves two lines, from the inner query and the one
    // built on it, and document 7 leaves one.
    EXPECT_EQ(run.calls(),
              "GetDocumentInfo GetRef returned -1728\n"
              "GetDocumentInfoBitDepth GetDocumentInfo returned -1728\n"
              "GetBackgroundLayerDimensions GetRef returned -1728\n");

    StepFaults::reset();
    PIActionDescriptor none = nullptr;
    // Without a place for the descriptor the query is refused before it calls the host, which the
    // count of 0 confirms.
    EXPECT_EQ(run.f().GetDocumentInfo(1, 0, nullptr), 1348563565);
    EXPECT_EQ(StepFaults::calls, 0);
    EXPECT_EQ(run.f().GetDocumentInfo(1, 0, &none), 0);
    EXPECT_NE(none, nullptr);
    // The descriptor belongs to the caller and has to be freed through the suite, or the check
    // below would count it.
    run.f().actionDescriptorSuite()->Free(none);
    EXPECT_EQ(run.leftOver(), 0u);
}

TEST(PhotoshopFunctions, AGreyDocumentIsNotRgb) {
    ActionRun run;
    orvane::imagefile::ImageFile grey = photoshop_host_session::document(8, 8);
    grey.mode = orvane::imagefile::ColorMode::Grey;
    grey.colorChannels = 1;
    // 8 * 8 pixels with one channel: the number of samples has to agree with the mode and the
    // channel count set above.
    grey.samples.resize(64);
    orvane::imagefile::writeImageFile(grey, run.folder.file("grey.tif"));
    run.host.openDocument(run.folder.file("grey.tif"));
    EXPECT_FALSE(run.f().IsDocumentColorRGB(1));
}

TEST(PhotoshopFunctions, HostVersionAndEditionComeFromItsPropertyAndFeatureSuite) {
    ActionRun run;
    // Minor and fix start at -5 so that values left unwritten would show: with only the minor one
    // untouched, the sum would be 109500 instead of 110000.
    int32_t major = 0, minor = -5, fix = -5;
    run.f().GetHostVer(&major, &minor, &fix);
    EXPECT_EQ(major * 10000 + minor * 100 + fix, 110000);
    // Each of the three results may be left out.
    run.f().GetHostVer(nullptr, nullptr, nullptr);
    EXPECT_EQ(run.f().GetHostVersionNumber(), 1100);
    // Both start as true, so that the checks below prove that a failed acquisition clears them.
    bool standard = true, extended = true;
    // This host has no feature suite: both answers false, the acquisition's code returned.
    EXPECT_EQ(run.f().GetHostEdition(&standard, &extended), kSPSuiteNotFoundError);
    EXPECT_FALSE(standard);
    EXPECT_FALSE(extended);
}

// The file alias of this platform: made only from a folder that resolves and a name that fits.
TEST(PhotoshopFunctions, AliasesAreMadeOnlyFromAResolvedFolderAndANameOf255Units) {
    ActionRun run;
    const std::string folder = run.folder.path();
    const std::string file = run.file("there.tif", false);
    std::filesystem::create_directory(folder + "/sub");
    std::string ae255, ae256, a256;
    // Each letter takes two bytes in UTF-8 but one UTF-16 unit, so the name has 510 bytes and 255
    // units. It is accepted below, which shows that the limit counts units and not bytes.
    for (int i = 0; i < 255; ++i) {
        ae255 += "\xc3\xa4";
    }
    ae256 = ae255 + "\xc3\xa4";
    a256 = std::string(255, 'a') + "\xf0\x9f\x98\x80";  // 255 units and a pair: 257
    const struct {
        std::string path;
        // -43 is the one failure here that still hands out an alias: the folder resolves and the
        // name fits, but no such file exists. With -37 for a bad name and -120 for a folder that
        // does not resolve, the pointer stays null.
        int32_t code;
        std::string aliasPath;  // empty: none made
    } cases[] = {
        {file, 0, file},
        {folder + "/sub/../there.tif", 0, file},
        {folder + "/missing.tif", -43, folder + "/missing.tif"},
        {folder + "/" + ae255, -43, folder + "/" + ae255},
        {folder + "/" + ae256, -37, ""},
        {folder + "/" + a256, -37, ""},
        {folder + "/bad\xc3(.tif", -37, ""},
        {folder + "/gone/x.tif", -120, ""},
        {file + "/x.tif", -120, ""},
        {"there.tif", -120, ""},
        {folder + "/", 0, folder + "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        AliasHandle alias = nullptr;
        EXPECT_EQ(lumo::photoshop::AliasFromPath(run.f().handleSuite(), c.path.c_str(), &alias),
                  c.code);
        // Fatal, so that an alias made where none is expected, or the reverse, ends the test
        // before the contents are compared.
        ASSERT_EQ(alias != nullptr, !c.aliasPath.empty());
        if (alias != nullptr) {
            // The alias holds the bare path, so its length is taken from the handle's size and not
            // from a terminator. For "sub/../there.tif" the path comes out resolved.
            EXPECT_EQ(std::string(*alias, run.f().handleSuite()->GetSize(alias)), c.aliasPath);
            run.f().handleSuite()->Dispose(alias);
        }
    }
    // With no place to store an alias the path is still checked, and 0 is the answer for an
    // existing file.
    EXPECT_EQ(lumo::photoshop::AliasFromPath(run.f().handleSuite(), file.c_str(), nullptr), 0);
    AliasHandle alias = nullptr;
    // A name with slashes in it is refused as a bad name, so it cannot lead out of the folder
    // given.
    EXPECT_EQ(lumo::photoshop::AliasFromFolderAndName(run.f().handleSuite(), folder.c_str(),
                                                      "a/../../x", &alias),
              -37);
    EXPECT_EQ(alias, nullptr);
}

TEST(PhotoshopFunctions, FullPathsResolveExistingFilesIntoTheBufferGiven) {
    ActionRun run;
    std::string deep = run.folder.path();
    // Adds 101 characters per level until the path has at least 1100, more than the 1024 of the
    // small buffer, while each single name stays short enough. It ends at 1200 at most, so the
    // file's path still fits into the 2048 used later.
    while (deep.size() < 1100) {
        deep += "/" + std::string(100, 'd');
        // Creates one level only, so it has to run in each round, after the level above exists.
        std::filesystem::create_directory(deep);
    }
    const std::string file = deep + "/x.tif";
    orvane::imagefile::writeImageFile(photoshop_host_session::document(4, 4), file);
    AliasHandle alias = nullptr;
    ASSERT_EQ(lumo::photoshop::AliasFromPath(run.f().handleSuite(), file.c_str(), &alias), 0);
    // Starts with text in it, to show that a path that does not fit leaves an empty string and
    // neither the old text nor a cut-off path.
    char buffer[1024] = "old";
    EXPECT_EQ(run.f().GetFullPath(alias, buffer, sizeof buffer), -50);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(run.f().GetFullPathString(alias), "");
    std::vector<char> wide(2048);
    EXPECT_EQ(run.f().GetFullPath(alias, wide.data(), wide.size()), 0);
    EXPECT_EQ(std::string(wide.data()), file);
    // A null buffer is allowed and asks only whether the file resolves.
    EXPECT_EQ(run.f().GetFullPath(alias, nullptr, 10), 0);
    std::filesystem::remove(file);
    // The path is checked against the disk at each call: the same alias that resolved before the
    // removal now answers -43.
    EXPECT_EQ(run.f().GetFullPath(alias, wide.data(), wide.size()), -43);
    run.f().handleSuite()->Dispose(alias);
}

TEST(PhotoshopFunctions, FilesThatCannotBeNamedAreRefusedBeforeAnythingIsPlayed) {
    ActionRun run;
    openDocuments(run);
    const std::string folder = run.folder.path();
    // 256 letters and the extension make 260 units, over the limit of 255.
    const std::string longName = std::string(256, 'n') + ".tif";
    const struct {
        const char* name;
        std::function<int32_t(PhotoshopFunctions&)> action;
        int32_t code;
    } cases[] = {
        {"open a missing file",
         [&](PhotoshopFunctions& f) {
             // The temporary string lives until the call returns, so its c_str() is valid for the
             // whole action.
             return f.OpenFileUTF8((folder + "/missing.tif").c_str(), 0);
         },
         -43},
        {"open in a missing folder",
         [&](PhotoshopFunctions& f) {
             return f.OpenFileInFolder((folder + "/no").c_str(), "c.tif", 0);
         },
         -120},
        {"place a missing file",
         [&](PhotoshopFunctions& f) {
             return f.PlaceFileInFolder(folder.c_str(), "missing.tif", 0);
         },
         -43},
        {"save under a long name",
         [&](PhotoshopFunctions& f) {
             return f.SaveAsTiffInFolder(folder.c_str(), longName.c_str());
         },
         -37},
        {"save into a missing folder",
         [&](PhotoshopFunctions& f) { return f.SaveAsTiffUTF8((folder + "/no/x.tif").c_str()); },
         -120},
        {"a new layer from a missing file",
         [&](PhotoshopFunctions& f) { return f.NewLayer(folder.c_str(), "missing.tif"); }, -43},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StepFaults::reset();
        EXPECT_EQ(c.action(run.f()), c.code);
        EXPECT_TRUE(StepFaults::plays.empty());
        // Stronger than the check for events: not even a descriptor was made, so the names are
        // examined before the first counted host call.
        EXPECT_EQ(StepFaults::calls, 0);
    }
    EXPECT_EQ(run.host.documents().size(), 2u);
    // The counterpart to the refused saves: the same folder with a usable name is accepted and the
    // file appears on disk.
    EXPECT_EQ(run.f().SaveAsTiffUTF8((folder + "/new.tif").c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(folder + "/new.tif"));
    EXPECT_EQ(run.leftOver(), 0u);
}

// What a play's result descriptor says about the open.
TEST(PhotoshopFunctions, CheckPlayResultReadsTheOutcomeAndLogsTheHostsMessage) {
    const struct {
        const char* name;
        // False passes a null descriptor, which counts as success.
        bool result;
        DescriptorEnumID outcome;  // 0: no 'Rslt'
        const char* message;       // null: no 'Msge'
        // Decided by the outcome alone: 0 for "OK  " or when there is none, -1 for any other. A
        // message without an outcome is logged, yet the answer stays 0.
        int32_t answer;
        const char* logged;  // empty: nothing
    } cases[] = {
        {"no result descriptor", false, 0, nullptr, 0, ""},
        {"OK with a message", true, code("OK  "), "fine", 0, ""},
        {"no outcome, a message", true, 0, "gone", 0, "Photoshop (Open) failed with message: gone"},
        {"another outcome, a message", true, code("Cncl"), "no", -1,
         "Photoshop (Open) failed with message: no"},
        {"another outcome, no message", true, code("Cncl"), nullptr, -1, ""},
        {"an empty message", true, code("Cncl"), "", -1, "Photoshop (Open) failed with message: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActionRun run;
        const PSActionDescriptorProcs* d = run.f().actionDescriptorSuite();
        PIActionDescriptor result = nullptr;
        if (c.result) {
            d->Make(&result);
            if (c.outcome != 0) {
                d->PutEnumerated(result, code("Rslt"), code("Rslt"), c.outcome);
            }
            // Null and empty differ: an empty message is put into the descriptor and gets logged
            // with nothing after the colon.
            if (c.message != nullptr) {
                d->PutString(result, code("Msge"), c.message);
            }
        }
        EXPECT_EQ(run.f().CheckPlayResult(result, "Open"), c.answer);
        std::string logged;
        for (const std::string& line : run.lines.lines) {
            // True for lines that begin with this text; others in the run's log are not this
            // method's message and are passed over.
            if (line.rfind("Photoshop (", 0) == 0) {
                logged += line;
            }
        }
        EXPECT_EQ(logged, c.logged);
        // CheckPlayResult only reads the descriptor; freeing it stays with the caller.
        if (result != nullptr) {
            d->Free(result);
        }
    }
}

TEST(PhotoshopFunctions, AListReaderTakesTheTextsAndTheFilesThatResolveInOrder) {
    ActionRun run;
    const std::string there = run.file("there.tif", false);
    const std::string also = run.file("also.tif", false);
    const PSActionListProcs* l = run.f().actionListSuite();
    PIActionList list = nullptr;
    l->Make(&list);
    l->PutString(list, "first");
    // An empty text is skipped by the reader, as the expected list below shows.
    l->PutString(list, "");
    const auto putAlias = [&](const std::string& path) {
        AliasHandle alias = nullptr;
        // The code is ignored because a file that does not exist answers -43 but still gives an
        // alias, which is what the third kind of entry needs.
        lumo::photoshop::AliasFromPath(run.f().handleSuite(), path.c_str(), &alias);
        l->PutAlias(list, alias);
        // The alias is disposed of right after it was put, and getPaths still resolves it later,
        // so the list does not depend on this handle.
        run.f().handleSuite()->Dispose(alias);
    };
    putAlias(there);
    putAlias(run.folder.file("missing.tif"));
    // Neither a text nor a file: both readers pass over it and go on with the entries behind it.
    l->PutInteger(list, 5);
    putAlias(also);
    l->PutString(list, "last");
    const lumo::photoshop::ActionListReader reader(l, list);
    EXPECT_EQ(reader.getStrings(), (std::vector<std::string>{"first", "last"}));
    // The alias of the file that does not exist is dropped without ending the reading, so
    // "also.tif" after it is still found.
    EXPECT_EQ(reader.getPaths(run.f().handleSuite()), (std::vector<std::string>{there, also}));
    // Only after the last use of the reader, which was given the list itself and reads from it in
    // both calls above.
    l->Free(list);
    EXPECT_EQ(run.leftOver(), 0u);
}

}  // namespace photoshop_functions_test
