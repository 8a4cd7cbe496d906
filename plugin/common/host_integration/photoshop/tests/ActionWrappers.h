#pragma once

// Every host action of `PhotoshopFunctions` played once over a small set of documents: an RGB
// document "a.tif" (current), a second "b.tif", and the files "c.tif" beside them that is not
// open and "missing.tif" that does not exist.
#include <functional>
#include <string>
#include <vector>

#include "plugin/common/host_integration/photoshop/tests/ActionRun.h"

namespace photoshop_action_run {

struct Wrapper {
    const char* name;
    std::function<int32_t(ActionRun&)> run;
    // What the documents need before (none when unset).
    std::function<void(ActionRun&)> setUp = {};
};

inline void openDocuments(ActionRun& r) {
    r.file("b.tif", true);
    r.file("a.tif", true);
    r.file("c.tif", false);
}

// Layer 1 with a copy above it, Layer 1 the target.
inline void twoLayersAbove(ActionRun& r) {
    r.f().AddLayer();
    r.f().DuplicateLayer(nullptr);
    r.f().SelectLayer("Layer 1");
}

inline const std::vector<Wrapper>& wrappers() {
    static const std::vector<Wrapper> all = {
        {"CheckHost", [](ActionRun& r) { return r.f().CheckHost() ? 1 : 0; }},
        {"OpenFileUTF8",
         [](ActionRun& r) { return r.f().OpenFileUTF8(r.folder.file("c.tif").c_str(), 1); }},
        {"OpenFile raw",
         [](ActionRun& r) { return r.f().OpenFileUTF8(r.folder.file("c.tif").c_str(), 3); }},
        {"PlaceFile",
         [](ActionRun& r) {
             AliasHandle alias = nullptr;
             lumo::photoshop::AliasFromPath(r.f().handleSuite(), r.folder.file("c.tif").c_str(),
                                            &alias);
             return r.f().PlaceFile(alias, 90, 0.5, 0, 0);
         }},
        {"PlaceFile pixels",
         [](ActionRun& r) {
             AliasHandle alias = nullptr;
             lumo::photoshop::AliasFromPath(r.f().handleSuite(), r.folder.file("c.tif").c_str(),
                                            &alias);
             return r.f().PlaceFile(alias, 0, 0, 20, 12);
         }},
        {"SaveAsTiffUTF8",
         [](ActionRun& r) { return r.f().SaveAsTiffUTF8(r.folder.file("new.tif").c_str()); }},
        {"NewLayer", [](ActionRun& r) { return r.f().NewLayer(r.folder.path().c_str(), "c.tif"); }},
        {"SelectLayer", [](ActionRun& r) { return r.f().SelectLayer("Background"); }},
        {"CopyLayer", [](ActionRun& r) { return r.f().CopyLayer(); }},
        {"PasteLayer", [](ActionRun& r) { return r.f().PasteLayer(); },
         [](ActionRun& r) {
             r.f().CopyLayer();
             r.f().SelectFormerImage();
         }},
        {"DuplicateLayer", [](ActionRun& r) { return r.f().DuplicateLayer(nullptr); }},
        {"DuplicateLayer named", [](ActionRun& r) { return r.f().DuplicateLayer("Kopie ä"); }},
        {"CreateLayerBG", [](ActionRun& r) { return r.f().CreateLayerBG("Base"); }},
        {"NameLayer", [](ActionRun& r) { return r.f().NameLayer("Renamed"); }},
        {"AddLayer", [](ActionRun& r) { return r.f().AddLayer(); }},
        {"DeleteLayer", [](ActionRun& r) { return r.f().DeleteLayer(); },
         [](ActionRun& r) { r.f().AddLayer(); }},
        {"MoveLayerOneUp", [](ActionRun& r) { return r.f().MoveLayerOneUp(); }, twoLayersAbove},
        {"MoveLayerTop", [](ActionRun& r) { return r.f().MoveLayerTop(); }, twoLayersAbove},
        {"FlattenImage", [](ActionRun& r) { return r.f().FlattenImage(); }},
        {"RasterizeLayer", [](ActionRun& r) { return r.f().RasterizeLayer(); }},
        {"ConvertToPlacedLayer", [](ActionRun& r) { return r.f().ConvertToPlacedLayer(); }},
        {"ConvAllToPlaced",
         [](ActionRun& r) { return r.f().ConvAllToPlaced("Background", "Layer 1"); },
         [](ActionRun& r) { r.f().AddLayer(); }},
        {"CloseFile", [](ActionRun& r) { return r.f().CloseFile(); }},
        {"DuplicateImage", [](ActionRun& r) { return r.f().DuplicateImage(nullptr); }},
        {"DuplicateImage named", [](ActionRun& r) { return r.f().DuplicateImage("x_HDR"); }},
        {"MakeNewImage", [](ActionRun& r) { return r.f().MakeNewImage(64, 64, 1); }},
        {"MakeNewImage 16", [](ActionRun& r) { return r.f().MakeNewImage(64, 48, 2); }},
        {"SelectFormerImageByIndex",
         [](ActionRun& r) { return r.f().SelectFormerImageByIndex(1); }},
        {"SelectFormerImage", [](ActionRun& r) { return r.f().SelectFormerImage(); }},
        {"SelectChannel", [](ActionRun& r) { return r.f().SelectChannel(false); }},
        {"ChangeModeToning", [](ActionRun& r) { return r.f().ChangeModeToning(2); }},
        {"ChangeModeDepth", [](ActionRun& r) { return r.f().ChangeModeDepth(3); }},
        {"GetDocCount",
         [](ActionRun& r) {
             int32_t n = -7;
             const int32_t c = r.f().GetDocCount(&n);
             return c ? c : n;
         }},
        {"GetDocumentInfoBitDepth", [](ActionRun& r) { return r.f().GetDocumentInfoBitDepth(1); }},
        {"IsDocumentColorRGB", [](ActionRun& r) { return r.f().IsDocumentColorRGB(1) ? 1 : 0; }},
        {"GetBackgroundLayerDimensions",
         [](ActionRun& r) {
             int32_t w = 0, h = 0;
             r.f().GetBackgroundLayerDimensions(2, w, h);
             return w * 1000 + h;
         }},
        {"GetOpenDocumentsExt",
         [](ActionRun& r) { return int32_t(r.f().GetOpenDocumentsExt().size()); }},
        {"GetOpenFiles", [](ActionRun& r) { return int32_t(r.f().GetOpenFiles().size()); }},
        {"GetOpenDocumentTitles",
         [](ActionRun& r) { return int32_t(r.f().GetOpenDocumentTitles().size()); }},
        {"SmartLayer", [](ActionRun& r) { return r.f().SmartLayer() ? 1 : 0; }},
        {"AssignProfile", [](ActionRun& r) { return r.f().AssignProfile("ProPhotoGamma1.8.icc"); }},
        {"SelectSnapshot", [](ActionRun& r) { return r.f().SelectSnapshot("Merged"); }},
        {"StepBack", [](ActionRun& r) { return r.f().StepBack(-1); }},
        {"SetResolution", [](ActionRun& r) { return r.f().SetResolution(300); }},
        {"GetDocumentBitDepth", [](ActionRun& r) { return r.f().GetDocumentBitDepth(); }},
        {"GetPluginPath2", [](ActionRun& r) { return int32_t(r.f().GetPluginPath2().size()); }},
    };
    return all;
}

}  // namespace photoshop_action_run
