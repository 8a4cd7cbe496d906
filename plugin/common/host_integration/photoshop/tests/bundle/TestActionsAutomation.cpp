// An automation bundle of the framework's own for the end-to-end test: plays the product's host
// actions through the suites of its call on the host's open documents and the files of its
// descriptor's "filesList", saving 16-bit TIFF copies into the folder under 'T   '. Its log
// lines go to the error output. 'fail' and 'code' in the descriptor make the host call of that
// number answer that code, as a busy host answers -25922.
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

void play(PhotoshopFunctions& f, const std::vector<std::string>& files, const std::string& out) {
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
        const int32_t copyClosed = f.CloseFile();
        say("close " + std::to_string(copyClosed) + " " + std::to_string(f.CloseFile()));
    }
    say("select " + std::to_string(f.SelectFormerImageByIndex(1)));
    say("new " + std::to_string(f.MakeNewImage(64, 64, 1)));
    const int32_t placed = f.ConvertToPlacedLayer();
    say("placed " + std::to_string(placed) + " " + std::to_string(f.SmartLayer()));
    say("missing " + std::to_string(f.OpenFileUTF8((out + "/missing.tif").c_str(), 0)));
}

}  // namespace

extern "C" ORVANE_PLUGIN_EXPORT SPErr actionMain(const char* caller, const char* selector,
                                                 void* message) {
    if (std::string(caller) != kPSPhotoshopCaller || std::string(selector) != kPSDoIt) {
        return 0;
    }
    ErrorOutput output;
    lumo::debug::Logger::instance().registerWriter(&output);
    using photoshop_step_faults::StepFaults;
    StepFaults::reset();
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
        if (played != nullptr && f.actionDescriptorSuite()->GetList(played, listKey, &list) == 0) {
            files = ActionListReader(f.actionListSuite(), list).getPaths(f.handleSuite());
            f.actionListSuite()->Free(list);
        }
        AliasHandle folder = nullptr;
        f.actionDescriptorSuite()->GetAlias(played, ORVANE_FOUR_CC('T', ' ', ' ', ' '), &folder);
        const std::string out = f.GetFullPathString(folder);
        if (folder != nullptr) {
            f.handleSuite()->Dispose(folder);
        }
        StepFaults::reset(descriptor.getInteger(ORVANE_FOUR_CC('f', 'a', 'i', 'l'), 0),
                          descriptor.getInteger(ORVANE_FOUR_CC('c', 'o', 'd', 'e'), 0));
        play(f, files, out);
    }
    stopPhotoshopFunctions(nullptr, &faulty);
    lumo::debug::Logger::instance().unregisterWriter(&output);
    return result;
}
