// Every host action played once on the stand-in host: its answer and the events it played with
// their descriptors, in the host's text form (DIR the test's folder).
#include <gtest/gtest.h>

#include <string>

#include "plugin/common/host_integration/photoshop/tests/ActionWrappers.h"

namespace photoshop_plays_test {

using photoshop_action_run::ActionRun;
using photoshop_action_run::openDocuments;
using photoshop_action_run::StepFaults;
using photoshop_action_run::Wrapper;
using photoshop_action_run::wrappers;

struct Played {
    // Must equal the wrapper's name at the same position. A new or moved wrapper needs its row
    // added or moved to the same place.
    const char* name;
    // What the wrapper's run returns, which is not always a host code: 20012 from
    // GetBackgroundLayerDimensions stands for 20 wide and 12 high, and the 2 from GetOpenFiles is
    // a count of two files.
    int32_t result;
    // One event after another: the event's code, then one line per key, with nested objects and
    // references in braces and indented by two spaces. "none" after the code marks an event played
    // without a descriptor. The doubled backslash puts the escape itself into the text, so
    // "Opn\\x20" is compared as the seven characters Opn\x20. An empty string means that the
    // action plays nothing, as for the queries.
    const char* plays;
};

// The host refuses "rasterizeLayer" (-1708) and 32-bit documents (-50); the actions pass its
// codes on. Queries answer a number: counts, a depth, width * 1000 + height, a flag.
const Played kPlayed[] = {
    {"CheckHost", 0, ""},
    {"OpenFileUTF8", 0,
     "Opn\\x20\n"
     "null alis DIR/c.tif\n"
     "As\\x20\\x20 type TIFF\n"},
    {"OpenFile raw", 0,
     "Opn\\x20\n"
     "null alis DIR/c.tif\n"
     "As\\x20\\x20 Objc \"Adobe\\x20Camera\\x20Raw\" {\n"
     "}\n"},
    {"PlaceFile", 0,
     "Plc\\x20\n"
     "null alis DIR/c.tif\n"
     "FTcs enum QCSt Qcsa\n"
     "Ofst Objc Ofst {\n"
     "  Hrzn UntF #Pxl 0\n"
     "  Vrtc UntF #Pxl 0\n"
     "}\n"
     "Angl UntF #Ang 90\n"
     "Wdth UntF #Prc 50\n"
     "Hght UntF #Prc 50\n"},
    {"PlaceFile pixels", 0,
     "Plc\\x20\n"
     "null alis DIR/c.tif\n"
     "FTcs enum QCSt Qcsa\n"
     "Ofst Objc Ofst {\n"
     "  Hrzn UntF #Pxl 0\n"
     "  Vrtc UntF #Pxl 0\n"
     "}\n"
     "Angl UntF #Ang 0\n"
     "Wdth UntF #Pxl 20\n"
     "Hght UntF #Pxl 12\n"},
    {"SaveAsTiffUTF8", 0,
     "save\n"
     "As\\x20\\x20 Objc TIFF {\n"
     "  BytO enum Pltf IBMP\n"
     "  LZWC bool true\n"
     "}\n"
     "In\\x20\\x20 alis DIR/new.tif\n"
     "Cpy\\x20 bool true\n"
     "Lyrs bool false\n"
     "LwCs bool true\n"},
    {"NewLayer", 0,
     "Opn\\x20\n"
     "null alis DIR/c.tif\n"
     "setd\n"
     "null obj\\x20 {\n"
     "  prop Chnl fsel\n"
     "}\n"
     "T\\x20\\x20\\x20 enum Ordn Al\\x20\\x20\n"
     "copy none\n"
     "Cls\\x20\n"
     "Svng enum YsN\\x20 N\\x20\\x20\\x20\n"
     "past\n"
     "AntA enum Annt Anno\n"},
    {"SelectLayer", 0,
     "slct\n"
     "null obj\\x20 {\n"
     "  name Lyr\\x20 Background\n"
     "}\n"},
    {"CopyLayer", 0,
     "setd\n"
     "null obj\\x20 {\n"
     "  prop Chnl fsel\n"
     "}\n"
     "T\\x20\\x20\\x20 enum Ordn Al\\x20\\x20\n"
     "copy none\n"},
    {"PasteLayer", 0,
     "past\n"
     "AntA enum Annt Anno\n"},
    {"DuplicateLayer", 0,
     "Dplc\n"
     "null obj\\x20 {\n"
     "  Enmr Lyr\\x20 Ordn Trgt\n"
     "}\n"},
    {"DuplicateLayer named", 0,
     "Dplc\n"
     "null obj\\x20 {\n"
     "  Enmr Lyr\\x20 Ordn Trgt\n"
     "}\n"
     "Nm\\x20\\x20 TEXT Kopie \\xc3\\xa4\n"
     "Vrsn long 2\n"},
    {"CreateLayerBG", 0,
     "setd\n"
     "null obj\\x20 {\n"
     "  prop Lyr\\x20 Bckg\n"
     "}\n"
     "T\\x20\\x20\\x20 Objc Lyr\\x20 {\n"
     "  Nm\\x20\\x20 TEXT Base\n"
     "  Opct UntF #Prc 100\n"
     "  Md\\x20\\x20 enum BlnM Nrml\n"
     "}\n"},
    {"NameLayer", 0,
     "setd\n"
     "null obj\\x20 {\n"
     "  Enmr Lyr\\x20 Ordn Trgt\n"
     "}\n"
     "T\\x20\\x20\\x20 Objc Lyr\\x20 {\n"
     "  Nm\\x20\\x20 TEXT Renamed\n"
     "}\n"},
    {"AddLayer", 0,
     "Mk\\x20\\x20\n"
     "null obj\\x20 {\n"
     "  Clss Lyr\\x20\n"
     "}\n"
     "\"below\" bool false\n"},
    {"DeleteLayer", 0,
     "Dlt\\x20\n"
     "null obj\\x20 {\n"
     "  Enmr Lyr\\x20 Ordn Trgt\n"
     "}\n"},
    {"MoveLayerOneUp", 0,
     "move\n"
     "null obj\\x20 {\n"
     "  Enmr Lyr\\x20 Ordn Trgt\n"
     "}\n"
     "T\\x20\\x20\\x20 obj\\x20 {\n"
     "  Enmr Lyr\\x20 Ordn Nxt\\x20\n"
     "}\n"},
    {"MoveLayerTop", 0,
     "move\n"
     "null obj\\x20 {\n"
     "  Enmr Lyr\\x20 Ordn Trgt\n"
     "}\n"
     "T\\x20\\x20\\x20 obj\\x20 {\n"
     "  Enmr Lyr\\x20 Ordn Frnt\n"
     "}\n"},
    {"FlattenImage", 0, "FltI none\n"},
    {"RasterizeLayer", -1708,
     "\"rasterizeLayer\"\n"
     "null obj\\x20 {\n"
     "  Enmr Lyr\\x20 Ordn Trgt\n"
     "}\n"},
    {"ConvertToPlacedLayer", 0, "\"newPlacedLayer\" none\n"},
    {"ConvAllToPlaced", 0,
     "slct\n"
     "null obj\\x20 {\n"
     "  name Lyr\\x20 Background\n"
     "}\n"
     "MkVs bool false\n"
     "slct\n"
     "null obj\\x20 {\n"
     "  name Lyr\\x20 Layer 1\n"
     "}\n"
     "\"selectionModifier\" enum \"selectionModifierType\" \"addToSelectionContinuous\"\n"
     "MkVs bool false\n"
     "\"newPlacedLayer\" none\n"},
    {"CloseFile", 0,
     "Cls\\x20\n"
     "Svng enum YsN\\x20 N\\x20\\x20\\x20\n"},
    {"DuplicateImage", 0,
     "Dplc\n"
     "null obj\\x20 {\n"
     "  Enmr Dcmn Ordn Frst\n"
     "}\n"},
    {"DuplicateImage named", 0,
     "Dplc\n"
     "null obj\\x20 {\n"
     "  Enmr Dcmn Ordn Frst\n"
     "}\n"
     "Nm\\x20\\x20 TEXT x_HDR\n"},
    {"MakeNewImage", 0,
     "Mk\\x20\\x20\n"
     "Nw\\x20\\x20 Objc Dcmn {\n"
     "  Md\\x20\\x20 type RGBM\n"
     "  Wdth UntF #Rlt 64\n"
     "  Hght UntF #Rlt 64\n"
     "  Rslt UntF #Rsl 72\n"
     "  \"pixelScaleFactor\" doub 1\n"
     "  Fl\\x20\\x20 enum Fl\\x20\\x20 Wht\\x20\n"
     "  Dpth long 8\n"
     "  \"profile\" TEXT sRGB IEC61966-2.1\n"
     "}\n"},
    {"MakeNewImage 16", 0,
     "Mk\\x20\\x20\n"
     "Nw\\x20\\x20 Objc Dcmn {\n"
     "  Md\\x20\\x20 type RGBM\n"
     "  Wdth UntF #Rlt 64\n"
     "  Hght UntF #Rlt 48\n"
     "  Rslt UntF #Rsl 72\n"
     "  \"pixelScaleFactor\" doub 1\n"
     "  Fl\\x20\\x20 enum Fl\\x20\\x20 Wht\\x20\n"
     "  Dpth long 16\n"
     "  \"profile\" TEXT sRGB IEC61966-2.1\n"
     "}\n"},
    {"SelectFormerImageByIndex", 0,
     "slct\n"
     "null obj\\x20 {\n"
     "  indx Dcmn 1\n"
     "}\n"},
    {"SelectFormerImage", 0,
     "slct\n"
     "null obj\\x20 {\n"
     "  rele Dcmn -1\n"
     "}\n"},
    {"SelectChannel", 0,
     "slct\n"
     "null obj\\x20 {\n"
     "  Enmr Chnl Chnl RGB\\x20\n"
     "}\n"
     "MkVs bool false\n"},
    {"ChangeModeToning", 0,
     "CnvM\n"
     "Dpth long 16\n"
     "With Objc \"hdrOptions\" {\n"
     "  Vrsn long 3\n"
     "  Mthd enum \"hdrToningMethodType\" \"hdrtype2\"\n"
     "  Exps doub 0\n"
     "  Gmm\\x20 doub 1\n"
     "}\n"},
    {"ChangeModeDepth", -50,
     "CnvM\n"
     "Dpth long 32\n"
     "Mrge bool false\n"
     "Rstr bool false\n"},
    {"GetDocCount", 2, ""},
    {"GetDocumentInfoBitDepth", 8, ""},
    {"IsDocumentColorRGB", 1, ""},
    {"GetBackgroundLayerDimensions", 20012, ""},
    {"GetOpenDocumentsExt", 2, ""},
    {"GetOpenFiles", 2, ""},
    {"GetOpenDocumentTitles", 2, ""},
    {"SmartLayer", 0, ""},
    {"AssignProfile", 0,
     "\"assignProfile\"\n"
     "null obj\\x20 {\n"
     "  Enmr Dcmn Ordn Trgt\n"
     "}\n"
     "\"profile\" TEXT ProPhotoGamma1.8.icc\n"},
    {"SelectSnapshot", 0,
     "slct\n"
     "null obj\\x20 {\n"
     "  name SnpS Merged\n"
     "}\n"},
    {"StepBack", 0,
     "slct\n"
     "null obj\\x20 {\n"
     "  rele HstS -1\n"
     "}\n"},
    {"SetResolution", 0,
     "ImgS\n"
     "Rslt UntF #Rsl 300\n"},
    {"GetDocumentBitDepth", 8, ""},
    {"GetPluginPath2", 0, ""},

};

// Works on a copy of the run's recorded events. With a folder /t/run7, the line "null alis
// /t/run7/c.tif" becomes "null alis DIR/c.tif", which is the form the tables use.
std::string playsOf(const ActionRun& run) {
    std::string text = run.plays();
    const std::string dir = run.folder.path();
    // Each round searches from the start again, so all occurrences get replaced, also in an action
    // that names two files. The loop ends because each replacement removes one occurrence, which
    // needs a folder path that is not empty and not part of "DIR": an empty one would be found at
    // position 0 for ever.
    for (size_t at; (at = text.find(dir)) != std::string::npos;) {
        text.replace(at, dir.size(), "DIR");
    }
    return text;
}

TEST(PhotoshopFunctionsPlays, EachActionPlaysItsEventsWithTheirDescriptors) {
    // Stops the test before the loop indexes kPlayed by a wrapper's position, since a wrapper
    // without a row would read past the end of the table.
    ASSERT_EQ(std::size(kPlayed), wrappers().size());
    for (size_t i = 0; i < wrappers().size(); ++i) {
        const Wrapper& w = wrappers()[i];
        SCOPED_TRACE(w.name);
        // Fatal on purpose: once the two lists are out of step, each later comparison would blame
        // the wrong action.
        ASSERT_STREQ(kPlayed[i].name, w.name);
        // A new host for each action, because actions such as CloseFile or FlattenImage change the
        // documents that the next one would find.
        ActionRun run;
        openDocuments(run);
        // Optional: only some wrappers need more than the open documents before they can run.
        if (w.setUp) {
            w.setUp(run);
        }
        // Has to come after the preparation, so that host calls made by openDocuments or the
        // set-up are not taken for the action's own.
        StepFaults::reset();
        // The action runs here, so the two checks below depend on this line coming first. They are
        // not fatal, so a wrong answer still shows the events. A refused event is recorded too:
        // RasterizeLayer answers -1708 and its play is in the table all the same.
        EXPECT_EQ(w.run(run), kPlayed[i].result);
        EXPECT_EQ(playsOf(run), kPlayed[i].plays);
        // Also holds for the actions that the host refuses: they have to free their descriptors
        // and references on the failing path as well.
        EXPECT_EQ(run.leftOver(), 0u);
    }
}

// The choices inside an action: the formats of an open, the channel, the depths.
TEST(PhotoshopFunctionsPlays, ChoicesOfAnActionChangeOnlyTheirKeys) {
    // Formats 0 and 7 both leave the "As" key out, while 2 adds it with type JPEG. A depth
    // argument of 1 gives "Dpth long 8" in both mode changes. Where an action has optional keys,
    // the expected text shows their absence, since the whole text is compared and not just the key
    // in question.
    const struct {
        const char* name;
        // Returns 0 when the case went as expected, which need not be the action's own answer: the
        // mask channel case turns the expected -25920 into 0 and anything else into 1.
        std::function<int32_t(ActionRun&)> run;
        const char* plays;
    } cases[] = {
        {"open, the host's format",
         [](ActionRun& r) { return r.f().OpenFileUTF8(r.folder.file("c.tif").c_str(), 0); },
         "Opn\\x20\nnull alis DIR/c.tif\n"},
        {"open, an unknown format",
         [](ActionRun& r) { return r.f().OpenFileUTF8(r.folder.file("c.tif").c_str(), 7); },
         "Opn\\x20\nnull alis DIR/c.tif\n"},
        {"open as JPEG",
         [](ActionRun& r) { return r.f().OpenFileInFolder(r.folder.path().c_str(), "c.tif", 2); },
         "Opn\\x20\nnull alis DIR/c.tif\nAs\\x20\\x20 type JPEG\n"},
        {"place, no size",
         [](ActionRun& r) { return r.f().PlaceFileInFolder(r.folder.path().c_str(), "c.tif", 0); },
         "Plc\\x20\nnull alis DIR/c.tif\nFTcs enum QCSt Qcsa\nOfst Objc Ofst {\n"
         "  Hrzn UntF #Pxl 0\n  Vrtc UntF #Pxl 0\n}\nAngl UntF #Ang 0\n"},
        {"place, a width without a height",
         [](ActionRun& r) {
             // This case makes the alias itself, because it calls PlaceFile directly to give a
             // width and a height, which the variant taking a folder and a name is not given here.
             AliasHandle alias = nullptr;
             // The code returned is not looked at; an alias for another file would show up in the
             // "null alis" line of the expected events.
             lumo::photoshop::AliasFromPath(r.f().handleSuite(), r.folder.file("c.tif").c_str(),
                                            &alias);
             // A width of 300 with a height of 0 puts neither "Wdth" nor "Hght", so the events
             // equal those of the case without a size. The lambda does not dispose of the alias
             // after the call, and the loop below still expects nothing left over.
             return r.f().PlaceFile(alias, 0, 0, 300, 0);
         },
         "Plc\\x20\nnull alis DIR/c.tif\nFTcs enum QCSt Qcsa\nOfst Objc Ofst {\n"
         "  Hrzn UntF #Pxl 0\n  Vrtc UntF #Pxl 0\n}\nAngl UntF #Ang 0\n"},
        {"the mask channel (the document has none: the host answers -25920)",
         [](ActionRun& r) { return r.f().SelectChannel(true) == -25920 ? 0 : 1; },
         "slct\nnull obj\\x20 {\n  Enmr Chnl Chnl Msk\\x20\n}\nMkVs bool false\n"},
        {"8 bits", [](ActionRun& r) { return r.f().ChangeModeDepth(1); },
         "CnvM\nDpth long 8\nMrge bool false\nRstr bool false\n"},
        {"toning to 8 bits", [](ActionRun& r) { return r.f().ChangeModeToning(1); },
         "CnvM\nDpth long 8\nWith Objc \"hdrOptions\" {\n  Vrsn long 3\n"
         "  Mthd enum \"hdrToningMethodType\" \"hdrtype2\"\n  Exps doub 0\n  Gmm\\x20 doub 1\n}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built per case, so the documents opened or the depth changed by one case are not there
        // for the next.
        ActionRun run;
        openDocuments(run);
        StepFaults::reset();
        // One expectation serves all cases, because a case that expects a host error translates it
        // to 0 itself.
        EXPECT_EQ(c.run(run), 0);
        EXPECT_EQ(playsOf(run), c.plays);
        EXPECT_EQ(run.leftOver(), 0u);
    }
}

}  // namespace photoshop_plays_test
