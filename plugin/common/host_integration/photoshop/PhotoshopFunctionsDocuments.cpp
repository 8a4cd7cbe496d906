// The actions on whole documents: close, duplicate, make, select, and the channel choice.
#include "plugin/common/host_integration/photoshop/ActionSteps.h"
#include "plugin/common/host_integration/photoshop/PhotoshopFunctions.h"

namespace lumo::photoshop {
namespace {

// Selects the document that `putElement` names in R.
template <typename PutElement>
int32_t selectDocument(PhotoshopFunctions& f, const char* putLabel, PutElement putElement) {
    // Both ways of selecting a document share these steps and labels; only the step that fills the
    // reference has a label of its own, so the log can tell them apart.
    ActionSteps s(f);
    PIActionDescriptor d = s.makeDescriptor("SelectFormerImage MakeDesc");
    PIActionReference r = s.makeReference("SelectFormerImage MakeRef");
    // The reference has to name its document before the next step puts it into the descriptor as
    // the target of the action.
    s.step(putLabel, [&] { return putElement(s, r); });
    s.step("SelectFormerImage PutRef", [&] { return s.d()->PutReference(d, fourCC("null"), r); });
    s.play("SelectFormerImage Play", fourCC("slct"), d);
    return s.code();
}

}  // namespace

int32_t PhotoshopFunctions::CloseFile() {
    ActionSteps s(*this);
    PIActionDescriptor d = s.makeDescriptor("CloseFile MakeDesc");
    // Answers the question of saving with no, so unsaved changes are discarded and the silent play
    // has nothing to ask.
    s.step("CloseFile PutEnum",
           [&] { return s.d()->PutEnumerated(d, fourCC("Svng"), fourCC("YsN "), fourCC("N   ")); });
    s.play("CloseFile Play", fourCC("Cls "), d);
    return s.code();
}

int32_t PhotoshopFunctions::DuplicateImage(const char* name) {
    ActionSteps s(*this);
    PIActionDescriptor d = s.makeDescriptor("DuplicateImage MakeDesc");
    PIActionReference r = s.makeReference("DuplicateImage MakeRef");
    // The source is named by an ordinal, not by an index, so the caller does not choose which
    // document is copied.
    s.step("DuplicateImage PutEnum",
           [&] { return s.r()->PutEnumerated(r, fourCC("Dcmn"), fourCC("Ordn"), fourCC("Frst")); });
    s.step("DuplicateImage PutRef", [&] { return s.d()->PutReference(d, fourCC("null"), r); });
    // With no name the key is left out altogether, and the host names the copy itself.
    if (name != nullptr) {
        s.step("DuplicateImage PutZString", [&] { return putNameAsZString(d, name); });
    }
    s.play("DuplicateImage Play", fourCC("Dplc"), d);
    return s.code();
}

int32_t PhotoshopFunctions::MakeNewImage(int32_t width, int32_t height, int32_t bytesPerChannel) {
    ActionSteps s(*this);
    PIActionDescriptor d = s.makeDescriptor("MakeNewImage MakeDesc");
    // `n` describes the new document and `d` is the action that carries it. `n` is filled
    // completely before PutObject places it in `d`.
    PIActionDescriptor n = s.makeDescriptor("MakeNewImage MakeDesc1");
    s.step("MakeNewImage PutClass",
           [&] { return s.d()->PutClass(n, fourCC("Md  "), fourCC("RGBM")); });
    s.step("MakeNewImage PutUnitFloat W",
           [&] { return s.d()->PutUnitFloat(n, fourCC("Wdth"), fourCC("#Rlt"), double(width)); });
    s.step("MakeNewImage PutUnitFloat H",
           [&] { return s.d()->PutUnitFloat(n, fourCC("Hght"), fourCC("#Rlt"), double(height)); });
    // Width and height are given as distances at 72 to the inch, so a resolution of 72 makes one
    // unit one pixel: a width of 800 yields 800 pixels. Another value here would change the pixel
    // size.
    s.step("MakeNewImage PutUnitFloat D",
           [&] { return s.d()->PutUnitFloat(n, fourCC("Rslt"), fourCC("#Rsl"), 72.0); });
    // This key has no four-character code, so its id is looked up by name at run time. The lookup
    // must come before the step that uses it, and the lambda captures `scale` by reference to see
    // the result.
    DescriptorKeyID scale = 0;
    s.typeId("MakeNewImage StringIDToTypeID", "pixelScaleFactor", &scale);
    s.step("MakeNewImage PutFloat", [&] { return s.d()->PutFloat(n, scale, 1.0); });
    s.step("MakeNewImage PutEnumerated",
           [&] { return s.d()->PutEnumerated(n, fourCC("Fl  "), fourCC("Fl  "), fourCC("Wht ")); });
    // The host wants bits per channel: 1 byte becomes 8, 2 become 16 and 4 become 32.
    s.step("MakeNewImage PutInteger",
           [&] { return s.d()->PutInteger(n, fourCC("Dpth"), bytesPerChannel * 8); });
    // Looked up like the scale key, since the profile key is also known only by its string.
    DescriptorKeyID profile = 0;
    s.typeId("MakeNewImage StringIDToTypeID1", "profile", &profile);
    s.step("MakeNewImage PutString",
           [&] { return s.d()->PutString(n, profile, "sRGB IEC61966-2.1"); });
    s.step("MakeNewImage PutObject1",
           [&] { return s.d()->PutObject(d, fourCC("Nw  "), fourCC("Dcmn"), n); });
    s.play("MakeNewImage Play", fourCC("Mk  "), d);
    return s.code();
}

int32_t PhotoshopFunctions::SelectFormerImageByIndex(uint32_t index) {
    return selectDocument(*this, "SelectFormerImage PutIndex",
                          [&](ActionSteps& s, PIActionReference r) {
                              // The index is passed on unchanged, so callers must use the host's
                              // own numbering.
                              return s.r()->PutIndex(r, fourCC("Dcmn"), index);
                          });
}

int32_t PhotoshopFunctions::SelectFormerImage() {
    return selectDocument(*this, "SelectFormerImage PutOffs",
                          [&](ActionSteps& s, PIActionReference r) {
                              // An offset counts from the current document, so -1 is the one
                              // before it in the host's order.
                              return s.r()->PutOffset(r, fourCC("Dcmn"), -1);
                          });
}

int32_t PhotoshopFunctions::SelectChannel(bool mask) {
    ActionSteps s(*this);
    PIActionReference r = s.makeReference("SelectChannel MakeRef");
    s.step("SelectChannel PutEnum", [&] {
        // Chooses between the layer's mask and the composite RGB channel, so the second choice
        // needs an RGB document.
        return s.r()->PutEnumerated(r, fourCC("Chnl"), fourCC("Chnl"),
                                    mask ? fourCC("Msk ") : fourCC("RGB "));
    });
    PIActionDescriptor d = s.makeDescriptor("SelectChannel MakeDesc");
    s.step("SelectChannel PutRef", [&] { return s.d()->PutReference(d, fourCC("null"), r); });
    // Make-visible is off, so the choice changes which channel is edited but not which ones are
    // shown.
    s.step("SelectChannel PutBool", [&] { return s.d()->PutBoolean(d, fourCC("MkVs"), false); });
    s.play("SelectChannel Play", fourCC("slct"), d);
    return s.code();
}

}  // namespace lumo::photoshop
