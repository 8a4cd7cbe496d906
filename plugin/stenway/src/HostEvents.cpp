#include "plugin/stenway/src/HostEvents.h"

#include <cstdio>

#include "plugin/stenway/src/BrushLayers.h"
#include "plugin/stenway/src/DescriptorText.h"
#include "plugin/stenway/src/HostRequests.h"
#include "plugin/stenway/src/PaletteEntry.h"

using namespace HostRequests;

const char* const kWorkBaseText = "* Orvane *";

namespace {

const char* const kBrushingWarning = "@StnTool.WarningsErrors.ErrorHandling";
constexpr std::uint32_t kBrushingWhitelist[] = {
    code("BlrM"), code("Blr "), code("GsnB"), code("Lvls"), code("Invr"), code("setd"),
    code("slct"), code("Shw "), code("Hd  "), code("Exch"), code("Rset"), code("Grdn")};

PaletteState& state() {
    return Palette();
}

bool brushing() {
    return state().window && state().window->IsBrushing();
}

void warn() {
    if (state().window) {
        state().window->ShowError(kBrushingWarning);
    }
}

int16 playWithRequest(std::uint32_t event, PIActionDescriptor d, std::int32_t request, int options,
                      Descriptor* reply = nullptr) {
    state().descriptor->PutInteger(d, code("dRes"), request);
    return Play(event, d, options, reply);
}

// Recognises a product filter event; true when the event is one.
bool recogniseProductEvent(std::uint32_t event, PIActionDescriptor descriptor) {
    const ProductTable& table = state().table;
    bool known = false;
    for (const PaletteProduct& p : table.products) {
        for (const FilterEntry& f : p.filters) {
            known = known || f.eventId == event;
        }
    }
    if (!known) {
        return false;
    }
    state().workBaseName.clear();
    state().resultLayerName.clear();
    const std::int32_t code = IntegerOf(descriptor, HostRequests::code("dRes"), 0);
    if (code == 5104) {
        playWithRequest(event, descriptor, 4, plugInDialogDontDisplayOption);
        return true;
    }
    const std::string candidate = StringOf(descriptor, HostRequests::code("name"), 512);
    for (std::int32_t o = 0; o < table.count(); ++o) {
        const PaletteProduct& product = table.products[o];
        for (std::int32_t k = 0; k < static_cast<std::int32_t>(product.filters.size()); ++k) {
            const FilterEntry& filter = product.filters[k];
            if (filter.eventId != event || !filter.handleEvents ||
                !ParamsAppearIn(descriptor, filter.params)) {
                continue;
            }
            state().resultLayerName =
                candidate.empty() ? MakeLayerName(filter.name, product.layerPrefix) : candidate;
            state().workBaseName = MakeUniqueBaseName();
            const bool asked = code == 5102 || code == 5103;
            const bool prepared = asked && PrepareWorkLayers(state().workBaseName, false) == 0;
            state().currentProduct = o;
            state().currentFilter = k;
            if (state().window) {
                state().window->RebuildFavourites(o);
            }
            if (asked) {
                Descriptor reply;
                playWithRequest(event, descriptor,
                                !prepared      ? 3
                                : code == 5102 ? 1
                                               : 2,
                                plugInDialogDontDisplayOption, &reply);
                if (reply && IntegerOf(reply.get(), HostRequests::code("dRes"), 0) == 5104) {
                    playWithRequest(event, reply.get(), 4, plugInDialogDontDisplayOption);
                }
                if (prepared && code == 5102) {
                    StartBrushing();
                    if (state().window) {
                        state().window->Show();
                        state().window->StartedBrushing(ButtonPosition(o, k));
                    }
                } else if (prepared) {
                    ApplyBrushing(false, true);
                }
            }
            return true;
        }
    }
    return true;
}

bool smartFilterReEdit(PIActionDescriptor descriptor) {
    const std::uint32_t fx = StringId("filterFX");
    DescType type = 0;
    DescriptorClassID objectClass = 0;
    PIActionDescriptor object = nullptr;
    if (state().descriptor->GetType(descriptor, fx, &type) != 0 || type != typeObject ||
        state().descriptor->GetObject(descriptor, fx, &objectClass, &object) != 0) {
        return false;
    }
    Descriptor owned(object);
    DescriptorClassID filterEvent = 0;
    PIActionDescriptor inner = nullptr;
    if (objectClass != fx || state().descriptor->GetType(object, code("Fltr"), &type) != 0 ||
        type != typeObject ||
        state().descriptor->GetObject(object, code("Fltr"), &filterEvent, &inner) != 0) {
        return false;
    }
    Descriptor ownedInner(inner);
    char word[256] = {};
    if (state().control->TypeIDToStringID(filterEvent, word, 255) != 0) {
        return false;
    }
    for (std::int32_t o = 0; o < state().table.count(); ++o) {
        for (const FilterEntry& f : state().table.products[o].filters) {
            if (f.eventId == filterEvent) {
                Descriptor d;
                playWithRequest(filterEvent, d.get(), 4, plugInDialogSilentOption);
                if (state().window) {
                    state().window->RebuildFavourites(o);
                }
                return true;
            }
        }
    }
    return false;
}

void guardBrushing(std::uint32_t event, PIActionDescriptor descriptor) {
    if (event == code("Cls ")) {
        state().window->LeaveBrushing();
        return;
    }
    if (event == code("Dlt ") && state().elementsHost) {
        warn();
        RebuildElementsLayers();
        return;
    }
    if (event == code("Opn ")) {
        warn();
        Descriptor empty;
        Play(code("Cls "), empty.get(), plugInDialogSilentOption);
        return;
    }
    if (event == code("slct")) {
        DescriptorKeyID key = 0;
        PIActionReference reference = nullptr;
        if (state().descriptor->GetKey(descriptor, 0, &key) == 0 &&
            state().descriptor->GetReference(descriptor, key, &reference) == 0 && reference) {
            RestoreSelection(reference);
            state().reference->Free(reference);
        }
        return;
    }
    for (const std::uint32_t allowed : kBrushingWhitelist) {
        if (event == allowed) {
            return;
        }
    }
    warn();
    Play(code("undo"), nullptr, plugInDialogSilentOption);
    SelectBrushTool();
}

}  // namespace

void PaletteEventNotifier(DescriptorEventID event, PIActionDescriptor descriptor,
                          PIDialogPlayOptions, void*) {
    if (PlayingOwnEvent()) {
        return;
    }
    try {
        CreatePaletteWindow();
        if (event == code("Ntfy")) {
            if (state().setting("PSLaunch", 1) != 0 && state().window) {
                state().window->Show();
            }
            return;
        }
        if (!brushing() && !state().table.products.empty() &&
            recogniseProductEvent(event, descriptor)) {
            return;
        }
        if (event == code("setd") && smartFilterReEdit(descriptor)) {
            return;
        }
        if (brushing()) {
            guardBrushing(event, descriptor);
        }
    } catch (...) {
        // The host's event has been carried out; the palette's reaction simply stops.
    }
}

std::int32_t ButtonPosition(std::int32_t product, std::int32_t filter) {
    std::int32_t position = 0;
    for (std::int32_t o = 0; o < product && o < state().table.count(); ++o) {
        position += state().table.filterCounts[o] + state().table.products[o].favouritesCount;
    }
    return position + filter;
}

int16 RunProductFilter(std::int32_t productIndex, std::int32_t filterIndex, std::int32_t applyArg,
                       std::uint8_t* startedFlag, const std::string& extraItem) {
    if (productIndex < 0 || productIndex >= state().table.count() || filterIndex < 0 ||
        filterIndex >=
            static_cast<std::int32_t>(state().table.products[productIndex].filters.size())) {
        return paramErr;
    }
    const PaletteProduct& product = state().table.products[productIndex];
    const FilterEntry& filter = product.filters[filterIndex];
    state().workBaseName.clear();
    state().resultLayerName.clear();
    const bool stamp = state().setting("StampVisible", 0) == 0;
    const bool smart = IsSmartObjectLayer();
    bool prepared = true;
    if (filter.layerMode != 1 && !smart) {
        state().workBaseName = MakeUniqueBaseName();
        prepared = PrepareWorkLayers(state().workBaseName, stamp) == 0;
    }
    Descriptor d;
    state().descriptor->PutInteger(d.get(), code("dRes"), prepared ? 1 : 3);
    for (const std::string& param : filter.params) {
        uint32 count = 0;
        state().descriptor->GetCount(d.get(), &count);
        char key[5];
        std::snprintf(key, sizeof key, "%c%03u", count > 999 ? 'p' : 'P', count % 1000);
        state().descriptor->PutString(d.get(), code(reinterpret_cast<const char(&)[5]>(key)),
                                      param.c_str());
    }
    for (const std::string& item : filter.psparams) {
        PutDescriptorItem(state().suites(), d.get(), item);
    }
    if (!extraItem.empty()) {
        const std::size_t first = extraItem.find('@');
        const std::size_t last = extraItem.rfind('@');
        state().descriptor->PutString(
            d.get(), TextToTypeID(state().suites(), extraItem.substr(0, first)),
            last == std::string::npos ? "" : extraItem.substr(last + 1).c_str());
    }
    if (startedFlag) {
        *startedFlag = 0;
    }
    state().currentProduct = productIndex;
    state().currentFilter = filterIndex;
    Descriptor reply;
    const int16 result = Play(filter.eventId, d.get(), filter.dialogMode, &reply);
    if (reply && prepared) {
        const std::int32_t code = filter.layerMode == 3   ? 5105
                                  : filter.layerMode == 2 ? 5106
                                  : filter.layerMode == 1
                                      ? 5104
                                      : IntegerOf(reply.get(), HostRequests::code("dRes"), 0);
        const std::string name = StringOf(reply.get(), HostRequests::code("name"), 512);
        if (!name.empty()) {
            state().resultLayerName = name;
        } else {
            bool matched = false;
            for (std::int32_t k = 0; k < static_cast<std::int32_t>(product.filters.size()); ++k) {
                const FilterEntry& f = product.filters[k];
                if (!f.params.empty() && ParamsAppearIn(reply.get(), f.params)) {
                    state().currentFilter = k;
                    state().resultLayerName = MakeLayerName(f.name, product.layerPrefix);
                    matched = true;
                }
            }
            if (!matched && filter.layerMode != 1) {
                state().resultLayerName = product.caption;
            }
        }
        if (filter.clearReplay && (code == 5104 || code == 5105 || code == 5106)) {
            state().descriptor->PutInteger(d.get(), HostRequests::code("dRes"), 4);
            Play(filter.eventId, d.get(), plugInDialogDontDisplayOption);
        }
        if (code == 0 || code == 5102 || code == 5105) {
            StartBrushing();
            if (startedFlag) {
                *startedFlag = 1;
            }
        } else if (code == 5103 || code == 5106) {
            ApplyBrushing(false, true);
        } else if (filter.layerMode != 1) {
            ApplyBrushing(false, applyArg != 0 || smart);
        }
        if (filter.convertTo16 == 1 && !smart) {
            Descriptor document;
            if (GetTarget(HostRequests::code("Dcmn"), 0, document) == 0 &&
                IntegerOf(document.get(), HostRequests::code("Dpth"), 0) == 32) {
                ConvertDepthWithToning(2);
            }
        }
    }
    if (result != 0 && prepared && filter.layerMode != 1 && !smart) {
        DiscardBrushing(false);
    }
    SetWindowSelection(state().currentProduct, state().currentFilter,
                       ButtonPosition(state().currentProduct, state().currentFilter), -1);
    return result;
}

std::string MakeUniqueBaseName() {
    const std::string base = kWorkBaseText;
    Descriptor document;
    if (GetTarget(code("Dcmn"), code("NmbL"), document) != 0) {
        return base;
    }
    const std::int32_t layers = IntegerOf(document.get(), code("NmbL"), 0);
    if (layers <= 0) {
        return base;
    }
    int largest = -1;
    for (std::int32_t i = 1; i <= layers; ++i) {
        Reference r;
        state().reference->PutProperty(r.get(), code("Prpr"), code("Nm  "));
        state().reference->PutIndex(r.get(), code("Lyr "), static_cast<uint32>(i));
        state().reference->PutEnumerated(r.get(), code("Dcmn"), code("Ordn"), code("Trgt"));
        Descriptor layer;
        if (state().control->Get(layer.out(), r.get()) != 0) {
            return base;
        }
        const std::string name = StringOf(layer.get(), code("Nm  "), 512);
        if (name.compare(0, base.size(), base) != 0) {
            continue;
        }
        int number = 0;
        int read = 0;
        if (name.size() > base.size() + 3 &&
            std::sscanf(name.c_str() + base.size() + 1, "(%i)", &read) == 1) {
            number = read;
        }
        largest = std::max(largest, number);
    }
    return largest < 0 ? base : base + " (" + std::to_string(largest + 1) + ")";
}

std::string MakeLayerName(const std::string& name, const std::string& prefix) {
    return !prefix.empty() && prefix != name ? prefix + " - " + name : name;
}

bool IsSmartObjectLayer() {
    Descriptor layer;
    Boolean has = false;
    return GetTarget(code("Lyr "), 0, layer) == 0 && layer &&
           state().descriptor->HasKey(layer.get(), StringId("smartObject"), &has) == 0 && has;
}

int16 ConvertDepthWithToning(std::int32_t depthCode) {
    int32 version = 0;
    intptr_t simple = 0;
    if (state().property &&
        state().property->getPropertyProc(code("8BIM"), code("vers"), 0, &simple, nullptr) == 0) {
        version = static_cast<int32>((simple >> 16) & 0xFFFF);
    }
    Descriptor toning, conversion;
    state().descriptor->PutInteger(toning.get(), code("Vrsn"), version > 11 ? 6 : 3);
    state().descriptor->PutEnumerated(toning.get(), code("Mthd"), StringId("hdrToningMethodType"),
                                      StringId("hdrtype2"));
    state().descriptor->PutFloat(toning.get(), code("Exps"), 0.0);
    state().descriptor->PutFloat(toning.get(), code("Gmm "), 1.0);
    if (version > 11) {
        state().descriptor->PutBoolean(toning.get(), StringId("deghosting"), false);
    }
    state().descriptor->PutInteger(conversion.get(), code("Dpth"), depthCode == 2 ? 16 : 8);
    state().descriptor->PutObject(conversion.get(), code("With"), StringId("hdrOptions"),
                                  toning.get());
    return Play(code("CnvM"), conversion.get(), plugInDialogSilentOption);
}

int16 RestoreSelection(PIActionReference reference) {
    DescriptorClassID desired = 0;
    if (state().reference->GetDesiredClass(reference, &desired) != 0) {
        return paramErr;
    }
    if (desired == code("Chnl") || desired == code("Lyr ")) {
        warn();
        const int16 result = SelectLayerByName(state().elementsHost ? state().workBaseName + " 3"
                                                                    : state().workBaseName);
        if (result != 0 || state().elementsHost) {
            return result;
        }
        const int16 mask = SelectChannel(true);
        if (mask == -25920) {
            AddHideAllMask();
            return SelectChannel(true);
        }
        return mask;
    }
    if (desired == code("Dcmn")) {
        int32 offset = 0;
        if (state().reference->GetOffset(reference, &offset) != 0) {
            return paramErr;
        }
        return SelectDocumentByOffset(-offset);
    }
    return 0;
}
