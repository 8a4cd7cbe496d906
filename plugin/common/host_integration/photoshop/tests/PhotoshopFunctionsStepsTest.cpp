// Every step of every host action made to fail in turn, as a busy host answers -25922: the
// action logs the label of exactly that step (and, where it runs another action, that one's
// label first), runs no later step and frees every host object it made.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "plugin/common/host_integration/photoshop/tests/ActionWrappers.h"

namespace photoshop_steps_test {

using photoshop_action_run::ActionRun;
using photoshop_action_run::openDocuments;
using photoshop_action_run::StepFaults;
using photoshop_action_run::Wrapper;
using photoshop_action_run::wrappers;

// Makes the counted host calls of each action fail one at a time with this code and compares what
// was logged with a table of labels. For each wrapper, a run without a fault first proves that the
// table has exactly one line per host call; then one run per line lets that call fail.
// failureLabels turns the log back into the table's notation, and the table is looked up by the
// wrapper's name. StepFaults is shared static state, so setUp clears it last and the fault is
// armed only after that.
constexpr SPErr kBusy = -25922;

// Per action, one line per step in the order the steps run: what a failure of that step logs,
// the labels of the lines separated by "|", empty for a step that fails quietly.
const std::map<std::string, std::string>& stepLabels() {
    // Built once, on the first call. The number of lines depends on the documents that
    // openDocuments leaves open, because the list queries repeat their steps per document. With
    // two open, GetOpenDocumentsExt has 6 lines for the count and 11 for each document, 28 in all;
    // GetOpenFiles has 6 + 2 * 6 = 18 and GetOpenDocumentTitles 6 + 2 * 5 = 16. "(no label)" is a
    // logged line without a label, while an empty line means that nothing is logged. The space
    // before "\n" in labels such as "GetOpenFiles " belongs to the label.
    static const std::map<std::string, std::string> labels = {
        {"CheckHost",
         "CheckHost makeRef\n"
         "CheckHost s2t\n"
         "CheckHost putProp\n"
         "CheckHost putEnum\n"
         "CheckHost get\n"
         "CheckHost hasKey\n"
         "CheckHost makeRef2\n"
         "CheckHost putProp2\n"
         "CheckHost putEnum2\n"
         "CheckHost get2\n"
         "CheckHost getObj\n"
         "CheckHost hasKey2\n"
         "CheckHost getInt\n"},
        {"OpenFileUTF8",
         "OpenFile MakeDesc\n"
         "OpenFile PutAlias\n"
         "OpenFile PutClass\n"
         "OpenFile Play\n"
         "\n"},
        {"OpenFile raw",
         "OpenFile MakeDesc\n"
         "OpenFile PutAlias\n"
         "OpenFile MakeDesc2\n"
         "OpenFile TypeID\n"
         "OpenFile PutObject\n"
         "OpenFile Play\n"
         "\n"},
        {"PlaceFile",
         "PlaceFile MakeDesc\n"
         "PlaceFile PutAlias\n"
         "PlaceFile PutEnum\n"
         "PlaceFile MakeDescOffs\n"
         "PlaceFile PutFloatHoriz\n"
         "PlaceFile PutFloatVert\n"
         "PlaceFile PutObj\n"
         "PlaceFile PutFloatAngle\n"
         "PlaceFile PutFloatWidthR\n"
         "PlaceFile PutFloatHeightR\n"
         "PlaceFile Play\n"},
        {"PlaceFile pixels",
         "PlaceFile MakeDesc\n"
         "PlaceFile PutAlias\n"
         "PlaceFile PutEnum\n"
         "PlaceFile MakeDescOffs\n"
         "PlaceFile PutFloatHoriz\n"
         "PlaceFile PutFloatVert\n"
         "PlaceFile PutObj\n"
         "PlaceFile PutFloatAngle\n"
         "PlaceFile PutFloatWidthP\n"
         "PlaceFile PutFloatHeightP\n"
         "PlaceFile Play\n"},
        {"SaveAsTiffUTF8",
         "\n"
         "\n"
         "\n"
         "\n"
         "\n"
         "\n"
         "\n"
         "\n"
         "\n"
         "\n"},
        {"NewLayer",
         "OpenFile MakeDesc\n"
         "OpenFile PutAlias\n"
         "OpenFile Play\n"
         "\n"
         "NewLayer MakeDesc\n"
         "NewLayer MakeRef\n"
         "NewLayer PutProp\n"
         "NewLayer PutRef\n"
         "NewLayer PutEnum\n"
         "NewLayer PlaySet\n"
         "NewLayer PlayCopy\n"
         "CloseFile MakeDesc\n"
         "CloseFile PutEnum\n"
         "CloseFile Play\n"
         "NewLayer MakeDesc2\n"
         "NewLayer PutEnum2\n"
         "NewLayer PlayPaste\n"},
        {"SelectLayer",
         "SelectLayer MakeRef\n"
         "SelectLayer PutName\n"
         "SelectLayer MakeDesc\n"
         "SelectLayer PutRef\n"
         "SelectLayer Play\n"},
        {"CopyLayer",
         "CopyLayer MakeDesc\n"
         "CopyLayer MakeRef\n"
         "CopyLayer PutProp\n"
         "CopyLayer PutRef\n"
         "CopyLayer PutEnum\n"
         "CopyLayer PlaySet\n"
         "CopyLayer PlayCopy\n"},
        {"PasteLayer",
         "PasteLayer MakeDesc\n"
         "PasteLayer PutEnum\n"
         "PasteLayer Play\n"},
        {"DuplicateLayer",
         "(no label)\n"
         "\n"
         "\n"
         "\n"
         "\n"},
        {"DuplicateLayer named",
         "(no label)\n"
         "\n"
         "\n"
         "\n"
         "DuplicateLayer PutZString\n"
         "\n"
         "\n"},
        {"CreateLayerBG",
         "CreateLayerBG MakeDesc\n"
         "CreateLayerBG MakeRef\n"
         "CreateLayerBG PutProp\n"
         "CreateLayerBG PutRef\n"
         "CreateLayerBG MakeDesc2\n"
         "CreateLayerBG PutString\n"
         "CreateLayerBG PutFloat\n"
         "CreateLayerBG PutEnum\n"
         "CreateLayerBG PutObj\n"
         "CreateLayerBG Play\n"},
        {"NameLayer",
         "NameLayer MakeRef\n"
         "NameLayer PutEnum\n"
         "NameLayer MakeDesc\n"
         "NameLayer PutString\n"
         "NameLayer MakeDesc\n"
         "NameLayer PutRef\n"
         "NameLayer PutObj\n"
         "NameLayer Play\n"},
        {"AddLayer",
         "AddLayer MakeDesc\n"
         "AddLayer MakeRef\n"
         "AddLayer PutClass\n"
         "AddLayer PutRef\n"
         "AddLayer TypeID\n"
         "AddLayer PutBool\n"
         "AddLayer Play\n"},
        {"DeleteLayer",
         "DeleteLayer MakeRef\n"
         "DeleteLayer PutEnum\n"
         "DeleteLayer MakeDesc\n"
         "DeleteLayer PutRef\n"
         "DeleteLayer Play\n"},
        {"MoveLayerOneUp",
         "MoveLayerOneUp MakeRef\n"
         "MoveLayerOneUp PutEnum\n"
         "MoveLayerOneUp MakeRef1\n"
         "MoveLayerOneUp PutEnum1\n"
         "MoveLayerOneUp MakeDesc\n"
         "MoveLayerOneUp PutRef2\n"
         "MoveLayerOneUp PutRef3\n"
         "MoveLayerOneUp Play\n"},
        {"MoveLayerTop",
         "MoveLayerTop MakeRef\n"
         "MoveLayerTop PutEnum\n"
         "MoveLayerTop MakeRef1\n"
         "MoveLayerTop PutEnum1\n"
         "MoveLayerTop MakeDesc\n"
         "MoveLayerTop PutRef2\n"
         "MoveLayerTop PutRef3\n"
         "MoveLayerTop Play\n"},
        {"FlattenImage", "FlattenImage Play\n"},
        {"RasterizeLayer",
         "RasterizeLayer MakeDesc\n"
         "RasterizeLayer MakeRef\n"
         "RasterizeLayer PutEnum\n"
         "RasterizeLayer PutRef\n"
         "RasterizeLayer TypeID\n"
         "RasterizeLayer Play\n"},
        {"ConvertToPlacedLayer",
         "ConvToPlaced TypeID\n"
         "ConvToPlaced Play\n"},
        {"ConvAllToPlaced",
         "ConvAllToPlaced Make Desc\n"
         "ConvAllToPlaced MakeRef\n"
         "ConvAllToPlaced PutName\n"
         "ConvAllToPlaced PutRef\n"
         "ConvAllToPlaced PutBool\n"
         "ConvAllToPlaced Play\n"
         "ConvAllToPlaced MakeDesc1\n"
         "ConvAllToPlaced MakeRef1\n"
         "ConvAllToPlaced PutName1\n"
         "ConvAllToPlaced PutRef1\n"
         "ConvAllToPlaced TypeID\n"
         "ConvAllToPlaced TypeID1\n"
         "ConvAllToPlaced TypeID2\n"
         "ConvAllToPlaced PutEnum\n"
         "ConvAllToPlaced PutBool1\n"
         "ConvAllToPlaced Play1\n"
         "ConvAllToPlaced TypeID3\n"
         "ConvAllToPlaced Play2\n"},
        {"CloseFile",
         "CloseFile MakeDesc\n"
         "CloseFile PutEnum\n"
         "CloseFile Play\n"},
        {"DuplicateImage",
         "DuplicateImage MakeDesc\n"
         "DuplicateImage MakeRef\n"
         "DuplicateImage PutEnum\n"
         "DuplicateImage PutRef\n"
         "DuplicateImage Play\n"},
        {"DuplicateImage named",
         "DuplicateImage MakeDesc\n"
         "DuplicateImage MakeRef\n"
         "DuplicateImage PutEnum\n"
         "DuplicateImage PutRef\n"
         "DuplicateImage PutZString\n"
         "DuplicateImage Play\n"},
        {"MakeNewImage",
         "MakeNewImage MakeDesc\n"
         "MakeNewImage MakeDesc1\n"
         "MakeNewImage PutClass\n"
         "MakeNewImage PutUnitFloat W\n"
         "MakeNewImage PutUnitFloat H\n"
         "MakeNewImage PutUnitFloat D\n"
         "MakeNewImage StringIDToTypeID\n"
         "MakeNewImage PutFloat\n"
         "MakeNewImage PutEnumerated\n"
         "MakeNewImage PutInteger\n"
         "MakeNewImage StringIDToTypeID1\n"
         "MakeNewImage PutString\n"
         "MakeNewImage PutObject1\n"
         "MakeNewImage Play\n"},
        {"MakeNewImage 16",
         "MakeNewImage MakeDesc\n"
         "MakeNewImage MakeDesc1\n"
         "MakeNewImage PutClass\n"
         "MakeNewImage PutUnitFloat W\n"
         "MakeNewImage PutUnitFloat H\n"
         "MakeNewImage PutUnitFloat D\n"
         "MakeNewImage StringIDToTypeID\n"
         "MakeNewImage PutFloat\n"
         "MakeNewImage PutEnumerated\n"
         "MakeNewImage PutInteger\n"
         "MakeNewImage StringIDToTypeID1\n"
         "MakeNewImage PutString\n"
         "MakeNewImage PutObject1\n"
         "MakeNewImage Play\n"},
        {"SelectFormerImageByIndex",
         "SelectFormerImage MakeDesc\n"
         "SelectFormerImage MakeRef\n"
         "SelectFormerImage PutIndex\n"
         "SelectFormerImage PutRef\n"
         "SelectFormerImage Play\n"},
        {"SelectFormerImage",
         "SelectFormerImage MakeDesc\n"
         "SelectFormerImage MakeRef\n"
         "SelectFormerImage PutOffs\n"
         "SelectFormerImage PutRef\n"
         "SelectFormerImage Play\n"},
        {"SelectChannel",
         "SelectChannel MakeRef\n"
         "SelectChannel PutEnum\n"
         "SelectChannel MakeDesc\n"
         "SelectChannel PutRef\n"
         "SelectChannel PutBool\n"
         "SelectChannel Play\n"},
        {"ChangeModeToning",
         "ChangeMode MakeOptDesc\n"
         "ChangeMode PutVers\n"
         "ChangeMode EnumID\n"
         "ChangeMode TypeID\n"
         "ChangeMode PutEnum\n"
         "ChangeMode PutFloatExp\n"
         "ChangeMode PutFloatGamma\n"
         "ChangeMode MakeDesc\n"
         "ChangeMode PutInt\n"
         "ChangeMode ObjID\n"
         "ChangeMode PutObj\n"
         "ChangeMode Play\n"},
        {"ChangeModeDepth",
         "ChangeMode MakeDesc\n"
         "ChangeMode PutInt\n"
         "ChangeMode PutBool\n"
         "ChangeMode PutBool1\n"
         "ChangeMode Play\n"},
        {"GetDocCount",
         "GetDocCount MakeRef\n"
         "GetDocCount PutProp\n"
         "GetDocCount PutEnum\n"
         "GetDocCount GetRef\n"
         "GetDocCount HasKey\n"
         "GetDocCount GetInt\n"},
        {"GetDocumentInfoBitDepth",
         "GetDocumentInfo MakeRef|GetDocumentInfoBitDepth GetDocumentInfo\n"
         "GetDocumentInfo PutProperty|GetDocumentInfoBitDepth GetDocumentInfo\n"
         "GetDocumentInfo PutIndx|GetDocumentInfoBitDepth GetDocumentInfo\n"
         "GetDocumentInfo GetRef|GetDocumentInfoBitDepth GetDocumentInfo\n"
         "\n"
         "\n"},
        {"IsDocumentColorRGB",
         "GetDocumentInfo MakeRef|IsDocumentColorRGB GetDocumentInfo\n"
         "GetDocumentInfo PutProperty|IsDocumentColorRGB GetDocumentInfo\n"
         "GetDocumentInfo PutIndx|IsDocumentColorRGB GetDocumentInfo\n"
         "GetDocumentInfo GetRef|IsDocumentColorRGB GetDocumentInfo\n"
         "IsDocumentColorRGB HasKey\n"
         "IsDocumentColorRGB GetEnumerated\n"},
        {"GetBackgroundLayerDimensions",
         "GetBackgroundLayerDimensions MakeRef\n"
         "GetBackgroundLayerDimensions PutProperty\n"
         "GetBackgroundLayerDimensions PutIndx\n"
         "GetBackgroundLayerDimensions GetRef\n"
         "GetBackgroundLayerDimensions StringID2TypeID\n"
         "GetBackgroundLayerDimensions HasKey\n"
         "GetBackgroundLayerDimensions GetObject\n"
         "GetBackgroundLayerDimensions GetUnitFloat top\n"
         "GetBackgroundLayerDimensions GetUnitFloat left\n"
         "GetBackgroundLayerDimensions GetUnitFloat bottom\n"
         "GetBackgroundLayerDimensions GetUnitFloat right\n"},
        {"GetOpenDocumentsExt",
         "GetDocCount MakeRef|GetOpenDocumentsExt \n"
         "GetDocCount PutProp|GetOpenDocumentsExt \n"
         "GetDocCount PutEnum|GetOpenDocumentsExt \n"
         "GetDocCount GetRef|GetOpenDocumentsExt \n"
         "GetDocCount HasKey|GetOpenDocumentsExt \n"
         "GetDocCount GetInt|GetOpenDocumentsExt \n"
         "GetDocumentInfo MakeRef|GetOpenDocumentsExt GetDocumentInfoDirty\n"
         "GetDocumentInfo PutProperty|GetOpenDocumentsExt GetDocumentInfoDirty\n"
         "GetDocumentInfo PutIndx|GetOpenDocumentsExt GetDocumentInfoDirty\n"
         "GetDocumentInfo GetRef|GetOpenDocumentsExt GetDocumentInfoDirty\n"
         "GetOpenDocumentsExt GetBoolean\n"
         "GetDocumentInfo MakeRef|GetOpenDocumentsExt GetDocumentInfoFileRef\n"
         "GetDocumentInfo PutProperty|GetOpenDocumentsExt GetDocumentInfoFileRef\n"
         "GetDocumentInfo PutIndx|GetOpenDocumentsExt GetDocumentInfoFileRef\n"
         "GetDocumentInfo GetRef|GetOpenDocumentsExt GetDocumentInfoFileRef\n"
         "GetOpenDocumentsExt HasKey\n"
         "GetOpenDocumentsExt GetAlias|GetOpenDocumentsExt GetPathAlias\n"
         "GetDocumentInfo MakeRef|GetOpenDocumentsExt GetDocumentInfoDirty\n"
         "GetDocumentInfo PutProperty|GetOpenDocumentsExt GetDocumentInfoDirty\n"
         "GetDocumentInfo PutIndx|GetOpenDocumentsExt GetDocumentInfoDirty\n"
         "GetDocumentInfo GetRef|GetOpenDocumentsExt GetDocumentInfoDirty\n"
         "GetOpenDocumentsExt GetBoolean\n"
         "GetDocumentInfo MakeRef|GetOpenDocumentsExt GetDocumentInfoFileRef\n"
         "GetDocumentInfo PutProperty|GetOpenDocumentsExt GetDocumentInfoFileRef\n"
         "GetDocumentInfo PutIndx|GetOpenDocumentsExt GetDocumentInfoFileRef\n"
         "GetDocumentInfo GetRef|GetOpenDocumentsExt GetDocumentInfoFileRef\n"
         "GetOpenDocumentsExt HasKey\n"
         "GetOpenDocumentsExt GetAlias|GetOpenDocumentsExt GetPathAlias\n"},
        {"GetOpenFiles",
         "GetDocCount MakeRef|GetOpenFiles \n"
         "GetDocCount PutProp|GetOpenFiles \n"
         "GetDocCount PutEnum|GetOpenFiles \n"
         "GetDocCount GetRef|GetOpenFiles \n"
         "GetDocCount HasKey|GetOpenFiles \n"
         "GetDocCount GetInt|GetOpenFiles \n"
         "GetDocumentInfo MakeRef|GetOpenFiles GetDocumentInfo\n"
         "GetDocumentInfo PutProperty|GetOpenFiles GetDocumentInfo\n"
         "GetDocumentInfo PutIndx|GetOpenFiles GetDocumentInfo\n"
         "GetDocumentInfo GetRef|GetOpenFiles GetDocumentInfo\n"
         "GetOpenFiles HasKey\n"
         "GetOpenFiles GetAlias|GetOpenFiles GetPathAlias\n"
         "GetDocumentInfo MakeRef|GetOpenFiles GetDocumentInfo\n"
         "GetDocumentInfo PutProperty|GetOpenFiles GetDocumentInfo\n"
         "GetDocumentInfo PutIndx|GetOpenFiles GetDocumentInfo\n"
         "GetDocumentInfo GetRef|GetOpenFiles GetDocumentInfo\n"
         "GetOpenFiles HasKey\n"
         "GetOpenFiles GetAlias|GetOpenFiles GetPathAlias\n"},
        {"GetOpenDocumentTitles",
         "GetDocCount MakeRef|GetOpenDocumentTitles \n"
         "GetDocCount PutProp|GetOpenDocumentTitles \n"
         "GetDocCount PutEnum|GetOpenDocumentTitles \n"
         "GetDocCount GetRef|GetOpenDocumentTitles \n"
         "GetDocCount HasKey|GetOpenDocumentTitles \n"
         "GetDocCount GetInt|GetOpenDocumentTitles \n"
         "GetDocumentInfo MakeRef|GetOpenDocumentTitles GetDocumentInfo\n"
         "GetDocumentInfo PutProperty|GetOpenDocumentTitles GetDocumentInfo\n"
         "GetDocumentInfo PutIndx|GetOpenDocumentTitles GetDocumentInfo\n"
         "GetDocumentInfo GetRef|GetOpenDocumentTitles GetDocumentInfo\n"
         "GetOpenDocumentTitles GetTitle\n"
         "GetDocumentInfo MakeRef|GetOpenDocumentTitles GetDocumentInfo\n"
         "GetDocumentInfo PutProperty|GetOpenDocumentTitles GetDocumentInfo\n"
         "GetDocumentInfo PutIndx|GetOpenDocumentTitles GetDocumentInfo\n"
         "GetDocumentInfo GetRef|GetOpenDocumentTitles GetDocumentInfo\n"
         "GetOpenDocumentTitles GetTitle\n"},
        {"SmartLayer",
         "SmartLayer MakeRef\n"
         "SmartLayer PutEnum\n"
         "SmartLayer GetRef\n"
         "SmartLayer TypeID\n"
         "SmartLayer HasKey\n"},
        {"AssignProfile",
         "AssignProfile MakeRef\n"
         "AssignProfile PutEnum\n"
         "AssignProfile MakeDesc\n"
         "AssignProfile PutRef\n"
         "AssignProfile TypeID\n"
         "AssignProfile PutString\n"
         "AssignProfile TypeID1\n"
         "AssignProfile Play\n"},
        {"SelectSnapshot",
         "SelectSnapshot MakeDesc\n"
         "SelectSnapshot MakeRef\n"
         "SelectSnapshot PutName\n"
         "SelectSnapshot PutRef\n"
         "SelectSnapshot Play\n"},
        {"StepBack",
         "StepBack MakeDesc\n"
         "StepBack MakeRef\n"
         "StepBack PutOffs\n"
         "StepBack PutRef\n"
         "StepBack Play\n"},
        {"SetResolution",
         "\n"
         "\n"
         "\n"},
        {"GetDocumentBitDepth",
         "\n"
         "\n"
         "\n"
         "\n"
         "\n"},
        {"GetPluginPath2",
         "GetPluginPath2 makeRef\n"
         "GetPluginPath2 putProp\n"
         "GetPluginPath2 putEnum\n"
         "GetPluginPath2 getRef\n"
         "GetPluginPath2 getObj\n"},

    };
    // The reference stays valid until the program ends, so the test may keep an iterator into the
    // map while it runs the steps.
    return labels;
}

// The lines the product logged for host calls, as in the table.
std::string failureLabels(const ActionRun& run) {
    // A copy, because the loop below eats it from the front and what remains at the end is part of
    // the answer.
    std::string text = run.calls();
    // Built from kBusy, so only lines about the injected fault are recognised. A host refusal of
    // its own, such as the -1708 for "rasterizeLayer", does not match and ends up in the
    // remainder.
    const std::string suffix = " returned " + std::to_string(kBusy) + "\n";
    std::string out;
    // Takes one logged line per round. "GetDocCount MakeRef returned -25922" followed by
    // "GetOpenFiles  returned -25922" gives "GetDocCount MakeRef|GetOpenFiles ", where the second
    // label keeps its trailing space because the suffix starts at the last space before
    // "returned".
    for (size_t at = 0; (at = text.find(suffix)) != std::string::npos;) {
        // Everything in front of the suffix, not just the last line: if a line with another code
        // was logged earlier, it becomes part of this label and the comparison fails, as it
        // should.
        const std::string label = text.substr(0, at);
        // An empty label is written out as "(no label)", since otherwise a line logged without a
        // label would look the same as no line at all. It also keeps the text from being empty
        // after the first round, on which the choice of the "|" depends.
        out += (out.empty() ? "" : "|") + (label.empty() ? "(no label)" : label);
        // Removes the line including its line break, so that the next label starts at position 0
        // again. Without this the search would find the same line for ever.
        text.erase(0, at + suffix.size());
    }
    // The remainder is empty when only injected faults were logged. Anything else is appended and
    // spoils the comparison, for example the host's own refusal after an action went on past the
    // step that failed.
    return out + text;
}

// Prepares the host in the same way for the run without a fault and for each failing run, so that
// step k is the same host call in all of them.
void setUp(ActionRun& run, const Wrapper& w) {
    // The documents come before the wrapper's own set-up, which may need them open.
    openDocuments(run);
    if (w.setUp) {
        w.setUp(run);
    }
    // Last on purpose: it sets the count of calls back to zero, so the first host call of the
    // action is step 1 and not a call of the preparation. Without arguments it also leaves no
    // fault armed.
    StepFaults::reset();
}

// An action with n steps is run n + 1 times. The actions' return values are not looked at here;
// the log and the objects left over are what counts.
TEST(PhotoshopFunctionsSteps, EachFailingStepEndsTheActionWithItsLabelAndFreesWhatItMade) {
    for (const Wrapper& w : wrappers()) {
        SCOPED_TRACE(w.name);
        // Found by name, so the order of the entries does not matter. A new wrapper needs an entry
        // here before this test can pass.
        const auto expected = stepLabels().find(w.name);
        // Fatal, because the iterator is dereferenced below.
        ASSERT_NE(expected, stepLabels().end());
        // One entry per host call, in the order of the calls, so steps[0] belongs to call 1.
        std::vector<std::string> steps;
        // Cuts at each line break and keeps empty lines, because a quiet step still counts as a
        // step: the text "\n\n\n" of SetResolution gives three empty entries. Text after the last
        // line break would be dropped, so each line of the table, the last one included, has to
        // end with one.
        for (size_t at = 0, next; (next = expected->second.find('\n', at)) != std::string::npos;
             at = next + 1) {
            steps.push_back(expected->second.substr(at, next - at));
        }
        {
            // This run sits in a block of its own, so its host is gone before the failing runs
            // create theirs.
            ActionRun run;
            setUp(run, w);
            // The answer is ignored, since some actions are refused by the host even without an
            // injected fault, such as ChangeModeDepth with its 32 bits.
            w.run(run);
            // Ties the table to the code: CheckHost, for example, has 13 lines and must make 13
            // counted calls. If an action gains a host call, this fails; without it the loop below
            // would stop early and leave the last call untested.
            EXPECT_EQ(StepFaults::calls, int(steps.size()));
            // Checked without a fault first, so that an object left over here is not mistaken for
            // the fault of a particular step below.
            EXPECT_EQ(run.leftOver(), 0u);
        }
        // Steps beyond the one that fails are not reached in that round, so each needs a round of
        // its own.
        for (size_t k = 0; k < steps.size(); ++k) {
            // A new run for each step, as the log is read as a whole and must hold the lines of
            // this failure alone.
            ActionRun run;
            setUp(run, w);
            // Calls are counted from 1, hence k + 1. This replaces the state that setUp left
            // without a fault; armed any earlier, the fault would hit the preparation instead of
            // the action.
            StepFaults::reset(int(k) + 1, kBusy);
            w.run(run);
            // A query built on another one logs both labels, the inner one first, as in
            // "GetDocumentInfo MakeRef|IsDocumentColorRGB GetDocumentInfo". NewLayer adds no label
            // of its own when its open or its close fails, so there the table has the inner label
            // alone.
            EXPECT_EQ(failureLabels(run), steps[k]) << "step " << k + 1;
            // This is where an early return that skips a Free shows up: a failing Put leaves the
            // descriptor or reference made just before it to be cleaned up. The step number in the
            // message is the line within the table's entry.
            EXPECT_EQ(run.leftOver(), 0u) << "step " << k + 1;
        }
    }
}

}  // namespace photoshop_steps_test
