#include "plugin/pellow/src/app/PellowFinalProcessing.h"

#include "classic/host/PSDim.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterTable.h"

namespace pellow {

ZUZFilterObject::HostSource RecordPixels(FilterRecord* record) {
    return [record](const wxRect& area, ZUZFilterObject::HostPixels* pixels) {
        PSDimSetOutRect(record, area);
        PSDimSetInRect(record, area);
        record->inLoPlane = 0;
        record->inHiPlane = 2;
        if (record->advanceState() != 0 || !record->inData) {
            return false;
        }
        *pixels = {record->inData, record->inColumnBytes, record->inRowBytes, record->inPlaneBytes};
        return true;
    };
}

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
    // The filter's parameters are the image's own; the others (the selected filter) stay.
    _store->DeleteParams(SelectedFilter() + ".");
    initParameters(_store);
    _store->SetIntParam(FullName(SelectedFilter(), NAME_CONTROLPOINT_COUNT), 0L, false);
    _store->LoadParams(&image->parameters, false);
}

bool FinalProcessing::Analyse() {
    if (!_object->IsSupportedMode(_record->imageMode)) {
        return false;
    }
    _record->inputRate = _record->maskRate = 0x10000;
    return _object->PreFilterImage(RecordPixels(_record)) == 0;
}

}  // namespace pellow
