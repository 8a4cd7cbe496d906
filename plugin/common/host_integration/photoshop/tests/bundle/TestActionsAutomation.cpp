// An automation bundle of the framework's own for the end-to-end test: plays the product's host
// actions through the suites of its call on the host's open documents and the files of its
// descriptor's "filesList", with the folder under 'T   ' for what it saves. 'scen' chooses the
// actions: 0 the files (16-bit TIFF copies saved into the folder), 1 the layers, 2 the
// documents and the host's queries. Its log lines go to the error output. 'fail' and 'code' in
// the descriptor make the host call of that number answer that code, as a busy host answers
// -25922.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/libs/stdlib/debug/ILogWriter.h"
#include "common/libs/stdlib/debug/Logger.h"
#include "platform/hostapi/Entry.h"
#include "plugin/common/host_integration/photoshop/PhotoshopDescriptor.h"
#include "plugin/common/host_integration/photoshop/PhotoshopFunctions.h"
#include "plugin/common/host_integration/photoshop/tests/StepFaults.h"

namespace {

using namespace lumo::photoshop;

// Passes on log messages of level INFO and above; the "log: " prefix tells them apart from the
// lines the scenes print themselves.
struct ErrorOutput : lumo::debug::ILogWriter {
    void write(const char*, int, lumo::debug::LogLevel level, const char* text) override {
        if (level >= lumo::debug::INFO) {
            std::fprintf(stderr, "log: %s\n", text);
        }
    }
};

void say(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

// Prints a step and its number on one line: "count" with 0 gives "count 0". The scenes print the
// host's answers without acting on them, so a failing step does not stop the ones after it.
void say(const std::string& what, int32_t code) {
    say(what + " " + std::to_string(code));
}

// For a file "a.tif" the copy is named "a_16" and saved as "a_16.tif" in the output folder. With
// no files the loop is skipped and the steps after it still run.
void playFiles(PhotoshopFunctions& f, const std::vector<std::string>& files,
               const std::string& out) {
    for (const std::string& entry : f.GetOpenDocumentsExt()) {
        say("entry " + entry);
    }
    for (const std::string& file : files) {
        const std::string stem = std::filesystem::path(file).stem().string();
        say("open " + stem + " " + std::to_string(f.OpenFileUTF8(file.c_str(), 0)));
        say("duplicate " + std::to_string(f.DuplicateImage((stem + "_16").c_str())));
        say("flatten " + std::to_string(f.FlattenImage()));
        say("16 bits " + std::to_string(f.ChangeModeDepth(2)));
        say("save " + std::to_string(f.SaveAsTiffUTF8((out + "/" + stem + "_16.tif").c_str())));
        // The first close is a statement of its own because C++ does not fix the order of two
        // calls within one sum; the printed codes could otherwise change places.
        const int32_t copyClosed = f.CloseFile();
        say("close " + std::to_string(copyClosed) + " " + std::to_string(f.CloseFile()));
    }
    say("select " + std::to_string(f.SelectFormerImageByIndex(1)));
    say("new " + std::to_string(f.MakeNewImage(64, 64, 1)));
    // Kept apart from the next call for the same reason: the conversion has to come before the
    // smart layer query.
    const int32_t placed = f.ConvertToPlacedLayer();
    say("placed " + std::to_string(placed) + " " + std::to_string(f.SmartLayer()));
    // This scene only writes names ending in "_16.tif", so it never creates this file itself.
    say("missing " + std::to_string(f.OpenFileUTF8((out + "/missing.tif").c_str(), 0)));
}

// Builds a layer stack in the first open document out of the first file and takes it apart.
void playLayers(PhotoshopFunctions& f, const std::vector<std::string>& files) {
    // Without files the path is empty, and the folder and file name handed to the host are then
    // empty strings too.
    const std::filesystem::path file = files.empty() ? "" : files.front();
    const std::string folder = file.parent_path().string();
    say("new layer", f.NewLayer(folder.c_str(), file.filename().c_str()));
    // The names given here matter further down: "Empty" and the later "Base" are the two handed to
    // the conversion of all layers, so renaming one means changing it there as well.
    say("name", f.NameLayer("Bright"));
    say("add", f.AddLayer());
    say("name", f.NameLayer("Empty"));
    say("duplicate", f.DuplicateLayer("Empty copy"));
    say("delete", f.DeleteLayer());
    say("select", f.SelectLayer("Background"));
    say("background", f.CreateLayerBG("Base"));
    say("one up", f.MoveLayerOneUp());
    say("top", f.MoveLayerTop());
    say("copy", f.CopyLayer());
    say("paste", f.PasteLayer());
    say("rasterize", f.RasterizeLayer());
    say("all placed", f.ConvAllToPlaced("Empty", "Base"));
    say("smart", f.SmartLayer());
    say("unknown layer", f.SelectLayer("No such layer"));
    say("new layer of a missing file", f.NewLayer(folder.c_str(), "missing.tif"));
}

// New and copied documents, what the host answers of each, and names that cannot be had.
void playDocuments(PhotoshopFunctions& f, const std::vector<std::string>& files,
                   const std::string& out) {
    const std::string file = files.empty() ? "" : files.front();
    // Starts at -1 so that a count the call never filled in cannot be mistaken for zero documents.
    int32_t count = -1;
    say("count", f.GetDocCount(&count));
    say("documents", count);
    say("new image", f.MakeNewImage(40, 30, 2));
    say("copy", f.DuplicateImage(nullptr));
    say("select 1", f.SelectFormerImageByIndex(1));
    say("resolution", f.SetResolution(300.0));
    say("place", f.PlaceFileUTF8(file.c_str(), 0.0));
    for (const std::string& entry : f.GetOpenDocumentsExt()) {
        say("entry " + entry);
    }
    for (const std::string& path : f.GetOpenFiles()) {
        say("file " + path);
    }
    for (const std::string& title : f.GetOpenDocumentTitles()) {
        say("title " + title);
    }
    // Asks for numbers 1 to 4 whatever the count above was. The sizes start afresh at -1 in each
    // round, so a number without an answer does not show the size of the document before it.
    for (uint32_t n = 1; n <= 4; ++n) {
        int32_t width = -1;
        int32_t height = -1;
        f.GetBackgroundLayerDimensions(n, width, height);
        say("document " + std::to_string(n) + " depth " +
            std::to_string(f.GetDocumentInfoBitDepth(n)) + " rgb " +
            std::to_string(f.IsDocumentColorRGB(n)) + " size " + std::to_string(width) + " x " +
            std::to_string(height));
    }
    // The depth is asked before and after each of the two mode changes, so the output shows what
    // each one did.
    say("depth", f.GetDocumentBitDepth());
    say("toning", f.ChangeModeToning(2));
    say("depth", f.GetDocumentBitDepth());
    say("depth 8", f.ChangeModeDepth(1));
    say("depth", f.GetDocumentBitDepth());
    say("profile", f.AssignProfile("sRGB IEC61966-2.1"));
    say("mask", f.SelectChannel(true));
    say("rgb", f.SelectChannel(false));
    say("snapshot", f.SelectSnapshot("Snapshot 1"));
    say("step back", f.StepBack(-1));
    int32_t major = -1;
    int32_t minor = -1;
    int32_t fix = -1;
    f.GetHostVer(&major, &minor, &fix);
    say("version " + std::to_string(major) + "." + std::to_string(minor) + "." +
        std::to_string(fix));
    bool standard = false;
    bool extended = false;
    say("edition", f.GetHostEdition(&standard, &extended));
    say("limited", f.CheckHost());
    say("plug-ins [" + f.GetPluginPath2() + "]");
    // Passes a null destination, so the returned code is all there is to print.
    say("no place", f.GetDocumentInfo(1, 0, nullptr));
    // 252 letters and the four characters of ".tif" make a name of 256 characters.
    const std::string longName = std::string(252, 'x') + ".tif";
    say("save under a long name", f.SaveAsTiffInFolder(out.c_str(), longName.c_str()));
    say("open from a missing folder", f.OpenFileInFolder((out + "/none").c_str(), "a.tif", 0));
    say("close", f.CloseFile());
}

}  // namespace

// Answers 0 at once to any call but the "do it" one. Otherwise it starts the functions, reads the
// scene's inputs from the descriptor, plays the scene and stops the functions again. The returned
// code is that of the start alone; what the steps answered appears only in the error output.
extern "C" ORVANE_PLUGIN_EXPORT SPErr actionMain(const char* caller, const char* selector,
                                                 void* message) {
    if (std::string(caller) != kPSPhotoshopCaller || std::string(selector) != kPSDoIt) {
        return 0;
    }
    ErrorOutput output;
    lumo::debug::Logger::instance().registerWriter(&output);
    using photoshop_step_faults::StepFaults;
    // Clears what an earlier call in the same process may have set, before the functions are
    // started.
    StepFaults::reset();
    // Works on a copy, so that the fault-making basic suite goes into this message and the host's
    // own keeps its suite. Start and stop both get the copy.
    PSActionsPlugInMessage faulty = *static_cast<PSActionsPlugInMessage*>(message);
    faulty.d.basic = photoshop_step_faults::faultyBasicSuite(faulty.d.basic);
    SPErr result = startPhotoshopFunctions(&faulty, false);
    if (result == 0) {
        PhotoshopFunctions& f = *currentPhotoshopFunctions;
        PIActionDescriptor played = faulty.actionParameters->descriptor;
        PhotoshopActionDescriptor descriptor(f.actionDescriptorSuite(), played);
        std::vector<std::string> files;
        DescriptorKeyID listKey = 0;
        f.actionControlSuite()->StringIDToTypeID("filesList", &listKey);
        PIActionList list = nullptr;
        // The files stay empty when there is no descriptor or it has no such list. The paths are
        // read out as strings before the list is freed.
        if (played != nullptr && f.actionDescriptorSuite()->GetList(played, listKey, &list) == 0) {
            files = ActionListReader(f.actionListSuite(), list).getPaths(f.handleSuite());
            f.actionListSuite()->Free(list);
        }
        AliasHandle folder = nullptr;
        f.actionDescriptorSuite()->GetAlias(played, ORVANE_FOUR_CC('T', ' ', ' ', ' '), &folder);
        const std::string out = f.GetFullPathString(folder);
        // The handle is disposed of only if one was received, and only after its path has been
        // taken.
        if (folder != nullptr) {
            f.handleSuite()->Dispose(folder);
        }
        const int32_t scene = descriptor.getInteger(ORVANE_FOUR_CC('s', 'c', 'e', 'n'), 0);
        // The fault is set only now, after the files, folder and scene have been read, so that it
        // falls on the scene's calls and not on this preparation.
        StepFaults::reset(descriptor.getInteger(ORVANE_FOUR_CC('f', 'a', 'i', 'l'), 0),
                          descriptor.getInteger(ORVANE_FOUR_CC('c', 'o', 'd', 'e'), 0));
        switch (scene) {
            case 1:
                playLayers(f, files);
                break;
            case 2:
                playDocuments(f, files, out);
                break;
            // Takes scene 0 and every number other than 1 and 2, so a descriptor without the key
            // plays the files too.
            default:
                playFiles(f, files, out);
        }
    }
    // Runs after a failed start as well, since it stands outside the branch above.
    stopPhotoshopFunctions(nullptr, &faulty);
    // The logger was given a pointer to a local object, so it must let go of it before this
    // function returns.
    lumo::debug::Logger::instance().unregisterWriter(&output);
    return result;
}
