#pragma once

#include <cstdint>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/host_integration/photoshop/PhotoshopModuleInterface.h"
#include "plugin/common/host_integration/photoshop/filter/PhotoshopFilterRecord.h"

namespace lumo::photoshop {

class PhotoshopDescriptorWriter;

// The dialog results kept in the descriptor under 'dRes'.
enum DialogResult : int32_t {
    kApplied = 5100,
    kCancelled = 5101,
    kAppliedForBrushing = 5102,
    kAppliedToSeparateLayer = 5103,
    kRecordedApplied = 5104,
    kReplayedForBrushing = 5105,
    kReplayedToSeparateLayer = 5106,
};

// The base of every product's host object for one filter run: memory negotiation, the roads
// of Start (a result file, a dummy run, a silent run, the interactive run), the dialog result
// kept in the host's descriptor, and the host questions. The product supplies the runs.
class PhotoshopFilterInterface : public PhotoshopModuleInterface {
public:
    // `record` is empty for the About box; `data` and `result` are the entry's.
    PhotoshopFilterInterface(const PhotoshopFilterRecord::Ptr& record, intptr_t* data,
                             int16_t* result);
    PhotoshopFilterInterface(const PhotoshopFilterInterface&) = delete;
    PhotoshopFilterInterface& operator=(const PhotoshopFilterInterface&) = delete;
    ~PhotoshopFilterInterface() override;

    virtual void* hostWindow();
    bool hasFilterRecord() const override { return static_cast<bool>(_record); }
    bool isAutomation() const override { return false; }
    virtual intptr_t extensionValue() { return 0; }
    virtual void extensionHook() {}
    virtual void logProgress(const PhotoshopFilterRecord::Text& text, double value);
    virtual void onProgress() {}
    virtual int32_t runAbout() = 0;
    virtual int32_t runInteractive() = 0;
    virtual int32_t runScripted() = 0;
    // Writes the result file named by 'TIfn' into the document; see the file's checks there.
    virtual int32_t applyResultFile();
    virtual bool isImageModeSupported(int16_t mode) const;
    virtual int64_t requiredBufferSpace(int64_t maxSpace) const;

    int32_t parameters() { return 0; }
    int32_t prepare();
    int32_t start();
    int32_t continueFilter();
    int32_t finish() { return 0; }

    // Prepare without a host object: a recorded 'dRes' of 4 is replaced by 5100 and the run
    // skipped (non-zero); otherwise 0.
    static int32_t clearRecordedDescriptor(const PhotoshopFilterRecord::Ptr& record);

    bool readPreviousDialogResult();
    // Records 5100 and answers -128.
    int32_t abandonRun();
    bool isDialogSuppressed();
    // The final code, written under 'dRes' when a writer is given.
    int32_t recordDialogResult(PhotoshopDescriptorWriter* writer);
    bool canApplyToSeparateLayer() const;
    // Whether the host supports alternate layouts (a separate layer, brushing the effect in).
    bool hostSupportsSeparateLayer() const { return _hostSupportsSeparateLayer; }
    bool isSmartObject() const;
    bool isPlayInProgress();
    bool isFirstRun() const;

    int32_t dialogResult() const { return _dialogResult; }
    void setDialogResult(int32_t result) { _dialogResult = result; }
    const PhotoshopFilterRecord::Ptr& record() const { return _record; }

protected:
    PhotoshopFilterRecord::Ptr _record;
    intptr_t* _data;
    int16_t* _result;
    int32_t _dialogResult = 0;
    int32_t _dialogResultState = 0;
    bool _separateLayerBlocked = false;
    bool _hostSupportsSeparateLayer = false;
    bool _copyImageMode = false;
    bool _dummyRun = false;
    int64_t _dummyBufferSpace = 0;
    int32_t _dialogMode = 0;
    uint8_t* _dataFlag = nullptr;
    void* _hostWindow = nullptr;
};

}  // namespace lumo::photoshop
