#pragma once

#include <cstdint>
#include <new>

#include "platform/hostapi/FilterRecord.h"
#include "plugin/rinmoor/src/brush/Segmentation.h"

namespace KERNEL {
class cColorTableFactory;
class cPixelBlock;
}  // namespace KERNEL
class cPhotoshopPluginHost;
class cFilterAction;
class wxWindow;

// The filter object of one invocation. It lives in a handle of the host, whose data slot
// carries it from call to call; everything it owns is on the heap.
class cFilter {
public:
    // The state of the current host call, set by GetFilter.
    static intptr_t* handle;
    static FilterRecord* filterParameters;
    static int16* result;

    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* object) noexcept;
    static void operator delete(void* object, const std::nothrow_t&) noexcept {
        operator delete(object);
    }

    // The filter in the data slot, or a new one of the build; null when the host gives no
    // memory for it.
    static cFilter* GetFilter(int16* result, intptr_t* data, FilterRecord* record,
                              const char* name);
    // One per build: the build's filter class.
    static cFilter* CreateFilter(const char* name);
    static void About(AboutRecord*) {}
    // Disposes of the filter in the data slot (when its invocation must end early).
    static void Discard();

    cFilter();
    virtual ~cFilter();
    cFilter(const cFilter&) = delete;
    cFilter& operator=(const cFilter&) = delete;

    virtual void dispatcher(int16 selector, FilterRecord* record, intptr_t* data, int16* result);
    virtual void Parameters() {}
    virtual void Prepare();
    virtual void Start();
    virtual void Continue();
    virtual void Finish();
    // The parameter text behind the identifier; "empty" without a filter action. `size` is
    // the room of the buffer: a text that does not fit leaves it "empty".
    virtual void WriteScripting(char* buffer, size_t size);
    virtual void ReadScripting(char* text);
    virtual void PreFiltering();
    virtual cFilterAction* FilterOperation() = 0;
    virtual cFilterAction* PrefilterOperation() = 0;
    virtual wxWindow* GetMainWindow(bool* owned) = 0;
    virtual KERNEL::cColorTableFactory* CreateColorTableFactory();

    int ReadScriptingParameters();
    void WriteScriptingParameters();
    bool VerifyScriptingParameters(const char* text) const;
    void SignScriptingParameters(char* text) const;
    static void UnsignScriptingParameters(char* text);

    std::uint32_t GetId() const { return identifier; }
    void SetId(int id) { identifier = static_cast<std::uint32_t>(id); }
    cPhotoshopPluginHost* Host() const { return host; }
    cSegmentation* Segmentation() { return &tiling; }
    bool LayerCreationFailed() const { return layerCreationFailed; }
    static void UnLock();

    static constexpr size_t kComposeBytes = 10096;

protected:
    void RefreshInput();
    void RefreshOutput();
    void InitCallingSequence();
    bool ContinueCallingSequence();
    void KillCallingSequence();
    void RequestTile();
    void ReportProgress();

    KERNEL::cColorTableFactory* factory = nullptr;
    KERNEL::cPixelBlock* input = nullptr;
    KERNEL::cPixelBlock* output = nullptr;
    cSegmentation tiling;
    bool layerCreationFailed = false;
    std::uint32_t identifier;
    cPhotoshopPluginHost* host = nullptr;
};
