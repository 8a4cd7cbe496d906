#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/hostapi/ActionSuites.h"
#include "plugin/common/host_integration/photoshop/FileAlias.h"

namespace lumo::photoshop {

class PhotoshopActionInterface;

// The host suites of one automation call and the host actions played through them. Every
// action follows one step scheme: each call into a suite is a step; the first step that
// fails ends the action, is logged at INFO as "Photoshop call LABEL returned CODE" and its
// code is the answer; nothing is retried or undone; every play is silent (dialog option 2);
// every descriptor, reference and result descriptor made is freed at the end. Host failures
// come back as codes, never as exceptions. Texts are UTF-8, paths POSIX paths.
class PhotoshopFunctions {
public:
    // Acquires the nine suites through `basic` (may be null).
    explicit PhotoshopFunctions(SPBasicSuite* basic);
    PhotoshopFunctions(const PhotoshopFunctions&) = delete;
    PhotoshopFunctions& operator=(const PhotoshopFunctions&) = delete;
    ~PhotoshopFunctions();

    // 0, or -30900 at the first suite the host does not give (those before it stay held).
    int32_t acquireSuites();
    // Gives back every suite held, once.
    void releaseSuites();

    SPBasicSuite* basicSuite() const { return _basic; }
    const PSActionDescriptorProcs* actionDescriptorSuite() const { return _descriptor; }
    const PSActionReferenceProcs* actionReferenceSuite() const { return _reference; }
    const PSActionControlProcs* actionControlSuite() const { return _control; }
    const PSActionListProcs* actionListSuite() const { return _list; }
    const PSHandleSuite1* handleSuite() const { return _handle; }
    const PSDescriptorRegistryProcs* descriptorRegistrySuite() const { return _registry; }
    const PSPropertySuite1* propertySuite() const { return _property; }
    const ASZStringSuite1* zStringSuite() const { return _zString; }
    const PSUIHooksSuite1* uiHooksSuite() const { return _uiHooks; }
    bool isValid() const { return _valid; }

    // --- the host and files ---------------------------------------------------------------
    // Whether the host reports itself as limited.
    bool CheckHost();
    // Format 0 leaves it to the host, 1 TIFF, 2 JPEG, 3 "Adobe Camera Raw".
    int32_t OpenFileUTF8(const char* path, int32_t format);
    int32_t OpenFileInFolder(const char* folder, const char* name, int32_t format);
    // Takes `alias` over.
    int32_t OpenFile(AliasHandle alias, int32_t format);
    // 0 when the play's result descriptor says 'OK  ' (or has no 'Rslt'), else -1.
    int32_t CheckPlayResult(PIActionDescriptor result, const char* label);
    int32_t PlaceFileUTF8(const char* path, double angle);
    int32_t PlaceFileInFolder(const char* folder, const char* name, double angle);
    int32_t PlaceFile(AliasHandle alias, double angle, double scale, double width, double height);
    // A TIFF copy of the current document, flattened; the file need not exist.
    int32_t SaveAsTiffUTF8(const char* path);
    int32_t SaveAsTiffInFolder(const char* folder, const char* name);
    int32_t SaveAsTiff(AliasHandle alias);

    // --- layers ---------------------------------------------------------------------------
    int32_t NewLayer(const char* folder, const char* name);
    int32_t SelectLayer(const char* name);
    int32_t CopyLayer();
    int32_t PasteLayer();
    // `name` may be null.
    int32_t DuplicateLayer(const char* name);
    int32_t CreateLayerBG(const char* name);
    int32_t NameLayer(const char* name);
    int32_t AddLayer();
    int32_t DeleteLayer();
    int32_t MoveLayerOneUp();
    int32_t MoveLayerTop();
    int32_t FlattenImage();
    int32_t RasterizeLayer();
    int32_t ConvertToPlacedLayer();
    int32_t ConvAllToPlaced(const char* firstName, const char* lastName);

    // --- documents ------------------------------------------------------------------------
    int32_t CloseFile();
    // `name` may be null.
    int32_t DuplicateImage(const char* name);
    int32_t MakeNewImage(int32_t width, int32_t height, int32_t bytesPerChannel);
    int32_t SelectFormerImageByIndex(uint32_t index);
    int32_t SelectFormerImage();
    int32_t SelectChannel(bool mask);

    // --- modes and queries ----------------------------------------------------------------
    // Mode 2: 16 bits, otherwise 8.
    int32_t ChangeModeToning(int32_t mode);
    // Mode 3: 32 bits, 2: 16 bits, otherwise 8.
    int32_t ChangeModeDepth(int32_t mode);
    // `count` is written only when the host answers it.
    int32_t GetDocCount(int32_t* count);
    // The caller frees the descriptor; key 0 asks for the whole document.
    int32_t GetDocumentInfo(uint32_t index, DescriptorKeyID key, PIActionDescriptor* result);
    int32_t GetDocumentInfoBitDepth(uint32_t index);
    bool IsDocumentColorRGB(uint32_t index);
    void GetBackgroundLayerDimensions(uint32_t index, int32_t& width, int32_t& height);
    // "*:" for unsaved changes, then "file:N::PATH" or "title:N::TITLE", per document.
    std::vector<std::string> GetOpenDocumentsExt();
    std::vector<std::string> GetOpenFiles();
    std::vector<std::string> GetOpenDocumentTitles();
    bool SmartLayer();
    int32_t AssignProfile(const char* name);
    int32_t SelectSnapshot(const char* name);
    int32_t StepBack(int32_t offset);
    int32_t SetResolution(double resolution);
    int32_t GetDocumentBitDepth();
    void GetHostVer(int32_t* major, int32_t* minor, int32_t* fix);
    int32_t GetHostMajorVersion();
    int32_t GetHostVersionPacked();
    int32_t GetHostVersionNumber();
    // The code of the feature suite's acquisition.
    int32_t GetHostEdition(bool* standard, bool* extended);
    std::string GetPluginPath2();
    // The path of the file `alias` names into `buffer` of `size` bytes (emptied first).
    int32_t GetFullPath(AliasHandle alias, char* buffer, uint32_t size);
    std::string GetFullPathString(AliasHandle alias);

private:
    int32_t putNameAsZString(PIActionDescriptor descriptor, const char* name);
    void disposeAlias(AliasHandle alias);

    SPBasicSuite* _basic;
    const PSActionDescriptorProcs* _descriptor = nullptr;
    const PSActionReferenceProcs* _reference = nullptr;
    const PSActionControlProcs* _control = nullptr;
    const PSActionListProcs* _list = nullptr;
    const PSHandleSuite1* _handle = nullptr;
    const PSDescriptorRegistryProcs* _registry = nullptr;
    const PSPropertySuite1* _property = nullptr;
    const ASZStringSuite1* _zString = nullptr;
    const PSUIHooksSuite1* _uiHooks = nullptr;
    bool _valid = false;

    friend class ActionSteps;
};

// The process-wide state of the automation plug-in: the suites of the running call.
extern PhotoshopFunctions* currentPhotoshopFunctions;

// Makes the call's suites current: 0; -30900 when they are not all there; or AddNotify's code
// when the all-events notifier is asked for.
int32_t startPhotoshopFunctions(void* message, bool registerNotifier);
int32_t stopPhotoshopFunctions(PhotoshopActionInterface* module, void* message);
int32_t runActionModule(PhotoshopActionInterface* module, void* message);
// 1 when the host is not limited, 2 when it is; asked once per loaded plug-in.
int32_t cachedCheckHost();
int32_t hostVersionPacked();
int32_t hostMajorVersion();
bool isHostExtendedEdition();

// The entries of a host action list, neither owned.
class ActionListReader {
public:
    ActionListReader(const PSActionListProcs* suite, PIActionList list)
        : _suite(suite), _list(list) {}
    // The 'TEXT' entries that are not empty.
    std::vector<std::string> getStrings() const;
    // The paths of the 'alis' entries that resolve, in list order; each alias is disposed.
    std::vector<std::string> getPaths(const PSHandleSuite1* handles) const;

private:
    const PSActionListProcs* _suite;
    PIActionList _list;
};

}  // namespace lumo::photoshop
