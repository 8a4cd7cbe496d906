#include "plugin/pellow/src/app/PellowFinalProcessing.h"

#include "classic/host/PSDim.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterTable.h"

namespace pellow {

std::unique_ptr<FinalProcessing> FinalProcessing::Create(
    DialogCallbacks* callbacks, StandaloneFilterRecord* record, VUZUzazDLLHandler* handler,
    ParameterStore* store, ImageParametersList* images, int imageCount) {
    if (!handler || !store) {
        return nullptr;
    }
    const wxString selected = store->GetStringParam("SelectedFilter");
    ZUZFilterObject* object = selected.empty() ? nullptr : handler->GetFilterObject(selected);
    if (!object) {
        return nullptr;
    }
    return std::unique_ptr<FinalProcessing>(
        new FinalProcessing(callbacks, record, object, store, images, imageCount));
}

FinalProcessing::FinalProcessing(DialogCallbacks* callbacks, StandaloneFilterRecord* record,
                                 ZUZFilterObject* object, ParameterStore* store,
                                 ImageParametersList* images, int imageCount)
    : ::FinalProcessing(callbacks, record, object, store, images, imageCount),
      _object(object),
      _store(store) {}

void FinalProcessing::ResetParameters(ImageParameters* image) {
    const auto lock = _store->Lock();
    _store->DeleteParams("");
    initParameters(_store);
    _store->SetIntParam(FullName(SelectedFilter(), NAME_CONTROLPOINT_COUNT), 0L, false);
    _store->LoadParams(&image->parameters, false);
}

bool FinalProcessing::Analyse() {
    if (!_object->IsSupportedMode(_record->imageMode)) {
        return false;
    }
    _record->inputRate = _record->maskRate = 0x10000;
    return _object->PreFilterImage([this](const wxRect& area, ZUZFilterObject::HostPixels* pixels) {
        PSDimSetOutRect(_record, area);
        PSDimSetInRect(_record, area);
        _record->inLoPlane = 0;
        _record->inHiPlane = 2;
        if (_record->advanceState() != 0 || !_record->inData) {
            return false;
        }
        pixels->data = _record->inData;
        pixels->columnBytes = _record->inColumnBytes;
        pixels->rowBytes = _record->inRowBytes;
        pixels->planeBytes = _record->inPlaneBytes;
        return true;
    }) == 0;
}

}  // namespace pellow
