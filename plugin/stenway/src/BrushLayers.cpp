#include "plugin/stenway/src/BrushLayers.h"

#include <vector>

#include "plugin/stenway/src/HostEvents.h"
#include "plugin/stenway/src/HostRequests.h"

using namespace HostRequests;

namespace {

constexpr int kSilent = plugInDialogSilentOption;

PaletteState& state() {
    return Palette();
}

int16 targetLayerReference(const Reference& r, std::uint32_t desiredClass = code("Lyr ")) {
    return static_cast<int16>(
        state().reference->PutEnumerated(r.get(), desiredClass, code("Ordn"), code("Trgt")));
}

// Plays `event` with a descriptor holding 'null' = `r`.
int16 playOnReference(std::uint32_t event, const Reference& r, Descriptor& d) {
    state().descriptor->PutReference(d.get(), code("null"), r.get());
    return Play(event, d.get(), kSilent);
}

int16 duplicateLayer() {
    Reference r;
    Descriptor d;
    targetLayerReference(r);
    return playOnReference(code("Dplc"), r, d);
}

int16 renameLayer(const std::string& name) {
    Reference r;
    Descriptor d, to;
    targetLayerReference(r);
    state().descriptor->PutString(to.get(), code("Nm  "), name.c_str());
    state().descriptor->PutObject(d.get(), code("T   "), code("Lyr "), to.get());
    return playOnReference(code("setd"), r, d);
}

// The UTF-8 name as UTF-16 units.
std::vector<ASUnicode> utf16(const std::string& text) {
    std::vector<ASUnicode> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        std::uint32_t point = extra ? c & (0x3F >> extra) : c;
        std::size_t k = 1;
        for (; k <= std::size_t(extra) && i + k < text.size(); ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        i += k;
        if (point >= 0x10000) {
            point -= 0x10000;
            out.push_back(static_cast<ASUnicode>(0xD800 + (point >> 10)));
            out.push_back(static_cast<ASUnicode>(0xDC00 + (point & 0x3FF)));
        } else {
            out.push_back(static_cast<ASUnicode>(point));
        }
    }
    return out;
}

int16 renameLayerUnicode(const std::string& name) {
    if (!state().zstring) {
        return renameLayer(name);
    }
    const std::vector<ASUnicode> units = utf16(name);
    ASZString text = nullptr;
    if (state().zstring->MakeFromUnicode(units.data(), units.size(), &text) != 0 || !text) {
        return paramErr;
    }
    Reference r;
    Descriptor d, to;
    targetLayerReference(r);
    state().descriptor->PutZString(to.get(), code("Nm  "), text);
    state().zstring->Release(text);
    state().descriptor->PutObject(d.get(), code("T   "), code("Lyr "), to.get());
    return playOnReference(code("setd"), r, d);
}

int16 newLayerAbove() {
    Reference r;
    Descriptor d;
    state().reference->PutClass(r.get(), code("Lyr "));
    state().descriptor->PutBoolean(d.get(), StringId("below"), false);
    return playOnReference(code("Mk  "), r, d);
}

int16 moveLayer(std::uint32_t place) {
    Reference r, to;
    Descriptor d;
    targetLayerReference(r);
    state().reference->PutEnumerated(to.get(), code("Lyr "), code("Ordn"), place);
    state().descriptor->PutReference(d.get(), code("T   "), to.get());
    return playOnReference(code("move"), r, d);
}

int16 deleteLayer() {
    Reference r;
    Descriptor d;
    targetLayerReference(r);
    return playOnReference(code("Dlt "), r, d);
}

int16 applyLayerMask() {
    Reference r;
    Descriptor d;
    targetLayerReference(r, code("Chnl"));
    state().descriptor->PutBoolean(d.get(), code("Aply"), true);
    return playOnReference(code("Dlt "), r, d);
}

int16 fillWith(bool white) {
    Descriptor d;
    state().descriptor->PutEnumerated(d.get(), code("Usng"), code("FlCn"),
                                      white ? code("Wht ") : code("Blck"));
    state().descriptor->PutUnitFloat(d.get(), code("Opct"), code("#Prc"), 100.0);
    state().descriptor->PutEnumerated(d.get(), code("Md  "), code("BlnM"), code("Nrml"));
    return Play(code("Fl  "), d.get(), kSilent);
}

int16 selectTool(std::uint32_t tool) {
    Reference r;
    Descriptor d;
    state().reference->PutClass(r.get(), tool);
    return playOnReference(code("slct"), r, d);
}

int16 setColor(bool white, bool foreground) {
    Reference r;
    Descriptor d, color;
    state().reference->PutProperty(r.get(), code("Clr "), foreground ? code("FrgC") : code("BckC"));
    const double value = white ? 255.0 : 0.0;
    for (const std::uint32_t key : {code("Rd  "), code("Grn "), code("Bl  ")}) {
        state().descriptor->PutFloat(color.get(), key, value);
    }
    state().descriptor->PutObject(d.get(), code("T   "), code("RGBC"), color.get());
    return playOnReference(code("setd"), r, d);
}

int16 stampVisible() {
    Descriptor d;
    state().descriptor->PutBoolean(d.get(), code("Dplc"), true);
    return Play(code("MrgV"), d.get(), kSilent);
}

int16 mergeDown() {
    Descriptor d;
    if (state().elementsHost) {
        return Play(code("Mrg2"), d.get(), kSilent);
    }
    state().descriptor->PutBoolean(d.get(), code("Aply"), true);
    const int16 result = Play(code("Mrg2"), d.get(), kSilent);
    return result == -25920 ? Play(code("MrgL"), d.get(), kSilent) : result;
}

std::string layerN(int n) {
    return state().workBaseName + " " + std::to_string(n);
}

// Plays the steps in order and stops at the first failure.
template <typename... Steps>
int16 untilFailure(Steps... steps) {
    int16 result = 0;
    ((result == 0 ? (result = steps(), 0) : 0), ...);
    return result;
}

}  // namespace

int16 SelectChannel(bool mask) {
    Reference r;
    Descriptor d;
    state().reference->PutEnumerated(r.get(), code("Chnl"), code("Chnl"),
                                     mask ? code("Msk ") : code("RGB "));
    state().descriptor->PutBoolean(d.get(), code("MkVs"), false);
    return playOnReference(code("slct"), r, d);
}

int16 AddHideAllMask() {
    Reference at;
    Descriptor d;
    state().descriptor->PutClass(d.get(), code("Nw  "), code("Chnl"));
    state().reference->PutEnumerated(at.get(), code("Chnl"), code("Chnl"), code("Msk "));
    state().descriptor->PutReference(d.get(), code("At  "), at.get());
    state().descriptor->PutEnumerated(d.get(), code("Usng"), code("UsrM"), code("HdAl"));
    return Play(code("Mk  "), d.get(), kSilent);
}

int16 SelectLayerByName(const std::string& name) {
    Reference r;
    Descriptor d;
    state().reference->PutName(r.get(), code("Lyr "), name.c_str());
    return playOnReference(code("slct"), r, d);
}

int16 SelectBrushTool() {
    return selectTool(code("PbTl"));
}

int16 SelectDocumentByOffset(std::int32_t offset) {
    Reference r;
    Descriptor d;
    state().reference->PutOffset(r.get(), code("Dcmn"), offset);
    return playOnReference(code("slct"), r, d);
}

int16 PrepareWorkLayers(const std::string& name, bool stamp) {
    if (!state().elementsHost) {
        if (stamp) {
            return untilFailure(
                newLayerAbove, [] { return moveLayer(code("Frnt")); }, stampVisible,
                [&] { return renameLayer(name); }, AddHideAllMask,
                [] { return SelectChannel(false); });
        }
        return untilFailure(
            duplicateLayer, [&] { return renameLayer(name); },
            [] { return SelectChannel(true) == 0 ? int16(0) : AddHideAllMask(); },
            [] { return SelectChannel(false); });
    }
    const std::string n1 = name + " 1";
    int16 result = stamp ? untilFailure(
                               newLayerAbove, [] { return moveLayer(code("Frnt")); }, stampVisible)
                         : duplicateLayer();
    if (result == 0) {
        result = renameLayer(n1);
    }
    if (result == 0) {
        result = SelectLayerByName(n1);
        if (result != 0) {
            deleteLayer();
            return result;
        }
    }
    return result != 0 ? result
                       : untilFailure(
                             duplicateLayer, [&] { return renameLayer(name + " 2"); },
                             duplicateLayer, [&] { return renameLayer(name + " 3"); },
                             [&] { return SelectLayerByName(name + " 2"); });
}

int16 StartBrushing() {
    if (!state().elementsHost) {
        return untilFailure([] { return SelectChannel(true); }, [] { return fillWith(false); },
                            SelectBrushTool, [] { return setColor(true, true); },
                            [] { return setColor(false, false); });
    }
    duplicateLayer();
    renameLayer(layerN(0));
    SelectLayerByName(layerN(2));
    moveLayer(code("Nxt "));
    SelectLayerByName(layerN(1));
    moveLayer(code("Nxt "));
    SelectLayerByName(layerN(3));
    return selectTool(code("ErTl"));
}

int16 SetBrushMode(bool paintIn, bool fillFirst) {
    if (!state().elementsHost) {
        SelectChannel(true);
        if (fillFirst) {
            fillWith(!paintIn);
        }
        SelectBrushTool();
        if (setColor(paintIn, true) == 0) {
            setColor(!paintIn, false);
        }
        return 0;
    }
    const auto copyOf = [](int from, int to, bool up) {
        SelectLayerByName(layerN(from));
        duplicateLayer();
        renameLayer(layerN(to));
        if (up) {
            moveLayer(code("Nxt "));
        }
    };
    if (fillFirst) {
        SelectLayerByName(layerN(3));
        deleteLayer();
        SelectLayerByName(layerN(2));
        deleteLayer();
        if (paintIn) {
            copyOf(1, 3, false);
            copyOf(0, 2, true);
        } else {
            copyOf(0, 3, true);
            copyOf(1, 2, false);
        }
    } else {
        mergeDown();
        renameLayer(layerN(3));
        copyOf(paintIn ? 0 : 1, 2, paintIn);
    }
    SelectLayerByName(layerN(3));
    return selectTool(code("ErTl"));
}

int16 DiscardBrushing(bool all) {
    if (!state().elementsHost) {
        return deleteLayer();
    }
    int16 result = 0;
    for (int n = all ? 0 : 1; n <= 3; ++n) {
        SelectLayerByName(layerN(n));
        result = deleteLayer();
    }
    return result;
}

int16 ApplyBrushing(bool afterBrushing, bool keepSeparate) {
    if (!state().elementsHost) {
        if (!afterBrushing) {
            SelectChannel(true);
            fillWith(true);
            applyLayerMask();
        }
        int16 result = SelectChannel(false);
        if (keepSeparate) {
            if (state().workBaseName.empty()) {
                return result;
            }
            result = SelectLayerByName(state().workBaseName);
            return result == 0 ? renameLayerUnicode(state().resultLayerName) : result;
        }
        return mergeDown();
    }
    if (afterBrushing) {
        SelectLayerByName(layerN(0));
        deleteLayer();
        SelectLayerByName(layerN(3));
        mergeDown();
        mergeDown();
    } else {
        SelectLayerByName(layerN(3));
        deleteLayer();
        SelectLayerByName(layerN(1));
        deleteLayer();
        SelectLayerByName(layerN(2));
    }
    return keepSeparate ? renameLayerUnicode(state().resultLayerName) : mergeDown();
}

void RebuildElementsLayers() {
    renameLayer(layerN(3));
    SelectLayerByName(layerN(0));
    duplicateLayer();
    renameLayer(layerN(2));
    moveLayer(code("Nxt "));
    SelectLayerByName(layerN(3));
    selectTool(code("ErTl"));
}

BrushingRun CurrentBrushing() {
    return {state().workBaseName, state().resultLayerName, state().currentProduct,
            state().currentFilter};
}

int16 ResumeBrushing(const BrushingRun& run) {
    state().workBaseName = run.workBaseName;
    state().resultLayerName = run.resultLayerName;
    state().currentProduct = run.product;
    state().currentFilter = run.filter;
    if (!state().elementsHost) {
        return untilFailure([&] { return SelectLayerByName(run.workBaseName); },
                            [] { return SelectChannel(true); }, SelectBrushTool);
    }
    return untilFailure([] { return SelectLayerByName(layerN(3)); },
                        [] { return selectTool(code("ErTl")); });
}

const PaletteHostOperations& HostOperations() {
    static const PaletteHostOperations operations{
        PrepareWorkLayers, RunProductFilter, StartBrushing,   DiscardBrushing,
        ApplyBrushing,     SetBrushMode,     CurrentBrushing, ResumeBrushing};
    return operations;
}
