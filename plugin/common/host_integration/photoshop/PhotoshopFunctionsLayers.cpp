// The layer actions of the current document.
#include <string>

#include "plugin/common/host_integration/photoshop/ActionSteps.h"
#include "plugin/common/host_integration/photoshop/PhotoshopFunctions.h"

namespace lumo::photoshop {
namespace {

// R names the target layer.
bool targetLayer(ActionSteps& s, const char* label, PIActionReference r) {
    return s.step(label, [&] {
        return s.r()->PutEnumerated(r, fourCC("Lyr "), fourCC("Ordn"), fourCC("Trgt"));
    });
}

// Selects all of the current layer and copies it.
void selectAllAndCopy(ActionSteps& s, PIActionDescriptor d, PIActionReference r,
                      const char* putProp, const char* putRef, const char* putEnum,
                      const char* playSet, const char* playCopy) {
    s.step(putProp, [&] { return s.r()->PutProperty(r, fourCC("Chnl"), fourCC("fsel")); });
    s.step(putRef, [&] { return s.d()->PutReference(d, fourCC("null"), r); });
    s.step(putEnum,
           [&] { return s.d()->PutEnumerated(d, fourCC("T   "), fourCC("Ordn"), fourCC("Al  ")); });
    s.play(playSet, fourCC("setd"), d);
    s.play(playCopy, fourCC("copy"), nullptr);
}

// Moves the target layer to where `place` ('Nxt ' or 'Frnt') says.
int32_t moveLayer(PhotoshopFunctions& f, const std::string& prefix, DescriptorEnumID place) {
    ActionSteps s(f);
    const auto label = [&](const char* word) { return prefix + " " + word; };
    PIActionReference r1 = s.makeReference(label("MakeRef").c_str());
    targetLayer(s, label("PutEnum").c_str(), r1);
    PIActionReference r2 = s.makeReference(label("MakeRef1").c_str());
    s.step(label("PutEnum1").c_str(),
           [&] { return s.r()->PutEnumerated(r2, fourCC("Lyr "), fourCC("Ordn"), place); });
    PIActionDescriptor d = s.makeDescriptor(label("MakeDesc").c_str());
    s.step(label("PutRef2").c_str(), [&] { return s.d()->PutReference(d, fourCC("null"), r1); });
    s.step(label("PutRef3").c_str(), [&] { return s.d()->PutReference(d, fourCC("T   "), r2); });
    s.play(label("Play").c_str(), fourCC("move"), d);
    return s.code();
}

}  // namespace

int32_t PhotoshopFunctions::NewLayer(const char* folder, const char* name) {
    const int32_t opened = OpenFileInFolder(folder, name, 0);
    if (opened != 0) {
        return opened;
    }
    {
        ActionSteps s(*this);
        PIActionDescriptor d1 = s.makeDescriptor("NewLayer MakeDesc");
        PIActionReference r = s.makeReference("NewLayer MakeRef");
        selectAllAndCopy(s, d1, r, "NewLayer PutProp", "NewLayer PutRef", "NewLayer PutEnum",
                         "NewLayer PlaySet", "NewLayer PlayCopy");
        if (!s.ok()) {
            return s.code();
        }
    }
    const int32_t closed = CloseFile();
    if (closed != 0) {
        return closed;
    }
    ActionSteps s(*this);
    PIActionDescriptor d2 = s.makeDescriptor("NewLayer MakeDesc2");
    s.step("NewLayer PutEnum2", [&] {
        return s.d()->PutEnumerated(d2, fourCC("AntA"), fourCC("Annt"), fourCC("Anno"));
    });
    s.play("NewLayer PlayPaste", fourCC("past"), d2);
    return s.code();
}

int32_t PhotoshopFunctions::SelectLayer(const char* name) {
    ActionSteps s(*this);
    PIActionReference r = s.makeReference("SelectLayer MakeRef");
    s.step("SelectLayer PutName", [&] { return s.r()->PutName(r, fourCC("Lyr "), name); });
    PIActionDescriptor d = s.makeDescriptor("SelectLayer MakeDesc");
    s.step("SelectLayer PutRef", [&] { return s.d()->PutReference(d, fourCC("null"), r); });
    s.play("SelectLayer Play", fourCC("slct"), d);
    return s.code();
}

int32_t PhotoshopFunctions::CopyLayer() {
    ActionSteps s(*this);
    PIActionDescriptor d = s.makeDescriptor("CopyLayer MakeDesc");
    PIActionReference r = s.makeReference("CopyLayer MakeRef");
    selectAllAndCopy(s, d, r, "CopyLayer PutProp", "CopyLayer PutRef", "CopyLayer PutEnum",
                     "CopyLayer PlaySet", "CopyLayer PlayCopy");
    return s.code();
}

int32_t PhotoshopFunctions::PasteLayer() {
    ActionSteps s(*this);
    PIActionDescriptor d = s.makeDescriptor("PasteLayer MakeDesc");
    s.step("PasteLayer PutEnum",
           [&] { return s.d()->PutEnumerated(d, fourCC("AntA"), fourCC("Annt"), fourCC("Anno")); });
    s.play("PasteLayer Play", fourCC("past"), d);
    return s.code();
}

int32_t PhotoshopFunctions::DuplicateLayer(const char* name) {
    ActionSteps s(*this);
    PIActionReference r = s.makeReference("");
    targetLayer(s, nullptr, r);
    PIActionDescriptor d = s.makeDescriptor(nullptr);
    s.step(nullptr, [&] { return s.d()->PutReference(d, fourCC("null"), r); });
    if (name != nullptr) {
        s.step("DuplicateLayer PutZString", [&] { return putNameAsZString(d, name); });
        s.step(nullptr, [&] { return s.d()->PutInteger(d, fourCC("Vrsn"), 2); });
    }
    s.play(nullptr, fourCC("Dplc"), d);
    return s.code();
}

int32_t PhotoshopFunctions::CreateLayerBG(const char* name) {
    ActionSteps s(*this);
    PIActionDescriptor d = s.makeDescriptor("CreateLayerBG MakeDesc");
    PIActionReference r = s.makeReference("CreateLayerBG MakeRef");
    s.step("CreateLayerBG PutProp",
           [&] { return s.r()->PutProperty(r, fourCC("Lyr "), fourCC("Bckg")); });
    s.step("CreateLayerBG PutRef", [&] { return s.d()->PutReference(d, fourCC("null"), r); });
    PIActionDescriptor o = s.makeDescriptor("CreateLayerBG MakeDesc2");
    s.step("CreateLayerBG PutString", [&] { return s.d()->PutString(o, fourCC("Nm  "), name); });
    s.step("CreateLayerBG PutFloat",
           [&] { return s.d()->PutUnitFloat(o, fourCC("Opct"), fourCC("#Prc"), 100.0); });
    s.step("CreateLayerBG PutEnum",
           [&] { return s.d()->PutEnumerated(o, fourCC("Md  "), fourCC("BlnM"), fourCC("Nrml")); });
    s.step("CreateLayerBG PutObj",
           [&] { return s.d()->PutObject(d, fourCC("T   "), fourCC("Lyr "), o); });
    s.play("CreateLayerBG Play", fourCC("setd"), d);
    return s.code();
}

int32_t PhotoshopFunctions::NameLayer(const char* name) {
    ActionSteps s(*this);
    PIActionReference r = s.makeReference("NameLayer MakeRef");
    targetLayer(s, "NameLayer PutEnum", r);
    PIActionDescriptor o = s.makeDescriptor("NameLayer MakeDesc");
    s.step("NameLayer PutString", [&] { return s.d()->PutString(o, fourCC("Nm  "), name); });
    PIActionDescriptor d = s.makeDescriptor("NameLayer MakeDesc");
    s.step("NameLayer PutRef", [&] { return s.d()->PutReference(d, fourCC("null"), r); });
    s.step("NameLayer PutObj",
           [&] { return s.d()->PutObject(d, fourCC("T   "), fourCC("Lyr "), o); });
    s.play("NameLayer Play", fourCC("setd"), d);
    return s.code();
}

int32_t PhotoshopFunctions::AddLayer() {
    ActionSteps s(*this);
    PIActionDescriptor d = s.makeDescriptor("AddLayer MakeDesc");
    PIActionReference r = s.makeReference("AddLayer MakeRef");
    s.step("AddLayer PutClass", [&] { return s.r()->PutClass(r, fourCC("Lyr ")); });
    s.step("AddLayer PutRef", [&] { return s.d()->PutReference(d, fourCC("null"), r); });
    DescriptorKeyID below = 0;
    s.typeId("AddLayer TypeID", "below", &below);
    s.step("AddLayer PutBool", [&] { return s.d()->PutBoolean(d, below, false); });
    s.play("AddLayer Play", fourCC("Mk  "), d);
    return s.code();
}

int32_t PhotoshopFunctions::DeleteLayer() {
    ActionSteps s(*this);
    PIActionReference r = s.makeReference("DeleteLayer MakeRef");
    targetLayer(s, "DeleteLayer PutEnum", r);
    PIActionDescriptor d = s.makeDescriptor("DeleteLayer MakeDesc");
    s.step("DeleteLayer PutRef", [&] { return s.d()->PutReference(d, fourCC("null"), r); });
    s.play("DeleteLayer Play", fourCC("Dlt "), d);
    return s.code();
}

int32_t PhotoshopFunctions::MoveLayerOneUp() {
    return moveLayer(*this, "MoveLayerOneUp", fourCC("Nxt "));
}

int32_t PhotoshopFunctions::MoveLayerTop() {
    return moveLayer(*this, "MoveLayerTop", fourCC("Frnt"));
}

int32_t PhotoshopFunctions::FlattenImage() {
    ActionSteps s(*this);
    s.play("FlattenImage Play", fourCC("FltI"), nullptr);
    return s.code();
}

int32_t PhotoshopFunctions::RasterizeLayer() {
    ActionSteps s(*this);
    PIActionDescriptor d = s.makeDescriptor("RasterizeLayer MakeDesc");
    PIActionReference r = s.makeReference("RasterizeLayer MakeRef");
    targetLayer(s, "RasterizeLayer PutEnum", r);
    s.step("RasterizeLayer PutRef", [&] { return s.d()->PutReference(d, fourCC("null"), r); });
    DescriptorEventID event = 0;
    s.typeId("RasterizeLayer TypeID", "rasterizeLayer", &event);
    s.play("RasterizeLayer Play", event, d);
    return s.code();
}

int32_t PhotoshopFunctions::ConvertToPlacedLayer() {
    ActionSteps s(*this);
    DescriptorEventID event = 0;
    s.typeId("ConvToPlaced TypeID", "newPlacedLayer", &event);
    s.play("ConvToPlaced Play", event, nullptr);
    return s.code();
}

int32_t PhotoshopFunctions::ConvAllToPlaced(const char* firstName, const char* lastName) {
    ActionSteps s(*this);
    PIActionDescriptor d1 = s.makeDescriptor("ConvAllToPlaced Make Desc");
    PIActionReference r1 = s.makeReference("ConvAllToPlaced MakeRef");
    s.step("ConvAllToPlaced PutName",
           [&] { return s.r()->PutName(r1, fourCC("Lyr "), firstName); });
    s.step("ConvAllToPlaced PutRef", [&] { return s.d()->PutReference(d1, fourCC("null"), r1); });
    s.step("ConvAllToPlaced PutBool", [&] { return s.d()->PutBoolean(d1, fourCC("MkVs"), false); });
    s.play("ConvAllToPlaced Play", fourCC("slct"), d1);
    PIActionDescriptor d2 = s.makeDescriptor("ConvAllToPlaced MakeDesc1");
    PIActionReference r2 = s.makeReference("ConvAllToPlaced MakeRef1");
    s.step("ConvAllToPlaced PutName1",
           [&] { return s.r()->PutName(r2, fourCC("Lyr "), lastName); });
    s.step("ConvAllToPlaced PutRef1", [&] { return s.d()->PutReference(d2, fourCC("null"), r2); });
    DescriptorKeyID modifier = 0;
    DescriptorEnumID continuous = 0;
    DescriptorEnumTypeID modifierType = 0;
    s.typeId("ConvAllToPlaced TypeID", "selectionModifier", &modifier);
    s.typeId("ConvAllToPlaced TypeID1", "addToSelectionContinuous", &continuous);
    s.typeId("ConvAllToPlaced TypeID2", "selectionModifierType", &modifierType);
    s.step("ConvAllToPlaced PutEnum",
           [&] { return s.d()->PutEnumerated(d2, modifier, modifierType, continuous); });
    s.step("ConvAllToPlaced PutBool1",
           [&] { return s.d()->PutBoolean(d2, fourCC("MkVs"), false); });
    s.play("ConvAllToPlaced Play1", fourCC("slct"), d2);
    DescriptorEventID event = 0;
    s.typeId("ConvAllToPlaced TypeID3", "newPlacedLayer", &event);
    s.play("ConvAllToPlaced Play2", event, nullptr);
    return s.code();
}

}  // namespace lumo::photoshop
