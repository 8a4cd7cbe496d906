#include "plugin/rinmoor/src/brush/Filter.h"

#include "plugin/rinmoor/src/brush/FilterAction.h"
#include "plugin/rinmoor/src/brush/PhotoshopPluginHost.h"
#include "plugin/rinmoor/src/kernel/ColorTables.h"
#include "plugin/rinmoor/src/kernel/Memory.h"
#include "plugin/rinmoor/src/kernel/PixelBlock.h"

intptr_t* cFilter::handle = nullptr;
FilterRecord* cFilter::filterParameters = nullptr;
int16* cFilter::result = nullptr;

namespace {

HandleProcs* handles() {
    return cFilter::filterParameters ? cFilter::filterParameters->handleProcs : nullptr;
}

Handle slotHandle() {
    return cFilter::handle ? reinterpret_cast<Handle>(*cFilter::handle) : nullptr;
}

}  // namespace

void* cFilter::operator new(size_t size, const std::nothrow_t&) noexcept {
    HandleProcs* procs = handles();
    if (!procs || !handle || size > 0x7FFFFFFF) {
        return nullptr;
    }
    Handle h = procs->newProc(static_cast<int32>(size));
    if (!h) {
        return nullptr;
    }
    void* address = procs->lockProc(h, true);
    if (!address) {
        procs->disposeProc(h);
        return nullptr;
    }
    *handle = reinterpret_cast<intptr_t>(h);
    return address;
}

void cFilter::operator delete(void*) noexcept {
    Handle h = slotHandle();
    if (h && handles()) {
        handles()->disposeProc(h);
    }
    if (handle) {
        *handle = 0;
    }
}

cFilter* cFilter::GetFilter(int16* r, intptr_t* data, FilterRecord* record, const char* name) {
    handle = data;
    filterParameters = record;
    result = r;
    if (!data) {
        return nullptr;
    }
    if (*data == 0) {
        return CreateFilter(name);
    }
    HandleProcs* procs = handles();
    return procs ? static_cast<cFilter*>(static_cast<void*>(procs->lockProc(slotHandle(), true)))
                 : nullptr;
}

void cFilter::Discard() {
    Handle h = slotHandle();
    if (!h || !handles()) {
        return;
    }
    auto* filter = static_cast<cFilter*>(static_cast<void*>(handles()->lockProc(h, true)));
    if (filter) {
        delete filter;
    } else {
        operator delete(nullptr);
    }
}

void cFilter::UnLock() {
    Handle h = slotHandle();
    if (h && handles()) {
        handles()->unlockProc(h);
    }
}

cFilter::cFilter() : tiling(filterParameters->filterRect, 200, 200, 50), identifier(0x6C756D6F) {}

cFilter::~cFilter() {
    delete input;
    delete output;
    delete factory;
    delete host;
}

KERNEL::cColorTableFactory* cFilter::CreateColorTableFactory() {
    return new KERNEL::cColorTableFactory;
}

void cFilter::dispatcher(int16 selector, FilterRecord* record, intptr_t*, int16*) {
    cPhotoshopPluginHost::Init(record);
    if (!host) {
        host = new cPhotoshopPluginHost;
    }
    KERNEL::cMEM::Init(host);
    KERNEL::cPixel::Init(host);
    KERNEL::cPixelBlock::Init(host);
    KERNEL::cColorTable::Init();
    switch (selector) {
        case filterSelectorParameters:
            Parameters();
            break;
        case filterSelectorPrepare:
            Prepare();
            break;
        case filterSelectorStart:
            Start();
            break;
        case filterSelectorContinue:
            Continue();
            break;
        case filterSelectorFinish:
            Finish();
            delete this;
            break;
        default:
            break;
    }
    UnLock();
}

void cFilter::Prepare() {
    if (!factory) {
        factory = CreateColorTableFactory();
    }
    host->SetColorTableFactory(factory);
    if (!input) {
        input = KERNEL::cPixelBlock::Native(filterParameters->imageMode);
    }
    if (!output) {
        output = KERNEL::cPixelBlock::Native(filterParameters->imageMode);
    }
    RefreshInput();
    RefreshOutput();
    ReadScriptingParameters();
}

void cFilter::Start() {
    PreFiltering();
    InitCallingSequence();
    *result = 0;
}

void cFilter::Continue() {
    RefreshInput();
    RefreshOutput();
    if (cFilterAction* action = FilterOperation()) {
        action->Execute(input, output);
    }
    if (!ContinueCallingSequence()) {
        KillCallingSequence();
    }
    ReportProgress();
    *result = 0;
}

void cFilter::Finish() {
    if (*result == 0) {
        WriteScriptingParameters();
    }
    delete input;
    delete output;
    input = output = nullptr;
}

namespace {

void refresh(KERNEL::cPixelBlock* block, int mode, void* data, int planeBytes, int hiPlane,
             int rowBytes) {
    block->colorSpace = static_cast<short>(mode);
    block->data = static_cast<unsigned char*>(data);
    block->bytesPlane = cPhotoshopPluginHost::PlaneBytes(planeBytes, mode);
    block->bytesPix = cPhotoshopPluginHost::PixelBytes(block->bytesPlane, hiPlane, mode);
    block->rowBytes = rowBytes;
    block->scale = 1;
    block->mem = nullptr;
}

}  // namespace

void cFilter::RefreshInput() {
    FilterRecord* r = filterParameters;
    if (input) {
        refresh(input, r->imageMode, r->inData, r->inPlaneBytes, r->inHiPlane, r->inRowBytes);
    }
}

void cFilter::RefreshOutput() {
    FilterRecord* r = filterParameters;
    if (output) {
        refresh(output, r->imageMode, r->outData, r->outPlaneBytes, r->outHiPlane, r->outRowBytes);
    }
}

void cFilter::RequestTile() {
    FilterRecord* r = filterParameters;
    LUMO_STD::cRect contained, valid;
    tiling.GetContained(contained);
    tiling.GetValid(valid);
    tiling.GetContained(r->outRect);
    tiling.GetContained(r->inRect);
    for (KERNEL::cPixelBlock* block : {input, output}) {
        if (!block) {
            continue;
        }
        block->outerRect = contained;
        block->innerRect = valid;
    }
    r->inLoPlane = r->outLoPlane = 0;
    r->inHiPlane = r->outHiPlane = static_cast<int16>(r->planes - 1);
    r->inputPadding = r->outputPadding = r->maskPadding = 255;
}

void cFilter::InitCallingSequence() {
    FilterRecord* r = filterParameters;
    if (cFilterAction* action = FilterOperation()) {
        action->InitState();
    }
    if (r->progressProc) {
        r->progressProc(1, 100);
    }
    tiling.Init();
    RequestTile();
    RefreshInput();
    RefreshOutput();
    r->inputRate = r->maskRate = 0;
    r->maskRect = Rect{};
    ReportProgress();
}

bool cFilter::ContinueCallingSequence() {
    if (!tiling.Continue()) {
        return false;
    }
    RequestTile();
    return true;
}

void cFilter::KillCallingSequence() {
    FilterRecord* r = filterParameters;
    r->inRect = r->outRect = r->maskRect = Rect{};
    r->inLoPlane = r->inHiPlane = r->outLoPlane = r->outHiPlane = 0;
}

void cFilter::ReportProgress() {
    FilterRecord* r = filterParameters;
    if (!r->progressProc || !input) {
        return;
    }
    const LUMO_STD::cRect& valid = input->innerRect;
    const int32 right = r->filterRect.right, bottom = r->filterRect.bottom;
    const int32 done = valid.top * right + (valid.bottom - valid.top) * valid.right;
    r->progressProc(done, bottom * right);
}

void cFilter::PreFiltering() {
    FilterRecord* r = filterParameters;
    r->inLoPlane = r->outLoPlane = 0;
    r->inHiPlane = r->outHiPlane = static_cast<int16>(r->planes - 1);
    r->inputPadding = r->outputPadding = r->maskPadding = 255;
    r->maskRect = Rect{};
    r->inputRate = r->maskRate = 1;
    tiling.Init();
    cFilterAction* action = PrefilterOperation();
    if (!action) {
        return;
    }
    action->InitState();
    do {
        RequestTile();
        *result = r->advanceState ? r->advanceState() : noErr;
        if (*result == 0) {
            RefreshInput();
            KERNEL::cPixelBlock* copy = input->Copy();
            copy->Lock();
            action->Execute(input, copy);
            delete copy;
        }
    } while (tiling.Continue());
}
