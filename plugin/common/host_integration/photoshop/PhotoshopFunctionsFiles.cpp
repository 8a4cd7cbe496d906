// The host check and the opening, placing and saving of files.
#include <algorithm>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/utf.h"
#include "plugin/common/host_integration/photoshop/ActionSteps.h"
#include "plugin/common/host_integration/photoshop/PhotoshopFunctions.h"

namespace lumo::photoshop {
namespace {

constexpr int32_t kCancelled = -128;

// The alias handed to an operation, disposed whatever happens.
struct OwnedAlias {
    const PSHandleSuite1* handles;
    AliasHandle alias;
    ~OwnedAlias() {
        if (alias != nullptr && handles != nullptr) {
            handles->Dispose(alias);
        }
    }
};

}  // namespace

bool PhotoshopFunctions::CheckHost() {
    ActionSteps s(*this);
    PIActionReference r = s.makeReference("CheckHost makeRef");
    DescriptorKeyID limited = 0;
    s.typeId("CheckHost s2t", "limited", &limited);
    s.step("CheckHost putProp", [&] { return s.r()->PutProperty(r, fourCC("Prpr"), limited); });
    s.step("CheckHost putEnum",
           [&] { return s.r()->PutEnumerated(r, fourCC("capp"), fourCC("Ordn"), fourCC("Trgt")); });
    if (!s.ok()) {
        return false;
    }
    PIActionDescriptor a = nullptr;
    if (!s.get("CheckHost get", r, &a)) {
        return s.code() == -1;
    }
    Boolean has = false;
    s.step("CheckHost hasKey", [&] { return s.d()->HasKey(a, limited, &has); });
    if (s.ok() && has) {
        Boolean value = false;
        return s.step("CheckHost getBool", [&] { return s.d()->GetBoolean(a, limited, &value); }) &&
               value;
    }
    if (!s.ok()) {
        return false;
    }
    ActionSteps v(*this);
    r = v.makeReference("CheckHost makeRef2");
    v.step("CheckHost putProp2",
           [&] { return v.r()->PutProperty(r, fourCC("Prpr"), fourCC("HstV")); });
    v.step("CheckHost putEnum2",
           [&] { return v.r()->PutEnumerated(r, fourCC("capp"), fourCC("Ordn"), fourCC("Trgt")); });
    v.get("CheckHost get2", r, &a);
    DescriptorClassID kind = 0;
    PIActionDescriptor version = nullptr;
    v.step("CheckHost getObj",
           [&] { return v.d()->GetObject(a, fourCC("HstV"), &kind, &version); });
    v.adopt(version);
    if (!v.ok() || kind != fourCC("Vrsn")) {
        return false;
    }
    v.step("CheckHost hasKey2", [&] { return v.d()->HasKey(version, fourCC("VrsM"), &has); });
    if (!v.ok() || !has) {
        return false;
    }
    int32 major = 0;
    return v.step("CheckHost getInt", [&] {
        return v.d()->GetInteger(version, fourCC("VrsM"), &major);
    }) && (major == 1 || major == 2);
}

int32_t PhotoshopFunctions::OpenFileUTF8(const char* path, int32_t format) {
    AliasHandle alias = nullptr;
    const int32_t code = AliasFromPath(_handle, path, &alias);
    if (code != 0) {
        disposeAlias(alias);
        return code;
    }
    return OpenFile(alias, format);
}

int32_t PhotoshopFunctions::OpenFileInFolder(const char* folder, const char* name, int32_t format) {
    AliasHandle alias = nullptr;
    const int32_t code = AliasFromFolderAndName(_handle, folder, name, &alias);
    if (code != 0) {
        disposeAlias(alias);
        return code;
    }
    return OpenFile(alias, format);
}

int32_t PhotoshopFunctions::OpenFile(AliasHandle alias, int32_t format) {
    OwnedAlias owned{_handle, alias};
    ActionSteps s(*this);
    PIActionDescriptor d = s.makeDescriptor("OpenFile MakeDesc");
    s.step("OpenFile PutAlias", [&] { return s.d()->PutAlias(d, fourCC("null"), alias); });
    if (format == 1 || format == 2) {
        s.step("OpenFile PutClass", [&] {
            return s.d()->PutClass(d, fourCC("As  "),
                                   format == 1 ? fourCC("TIFF") : fourCC("JPEG"));
        });
    } else if (format == 3) {
        PIActionDescriptor e = s.makeDescriptor("OpenFile MakeDesc2");
        DescriptorClassID raw = 0;
        s.typeId("OpenFile TypeID", "Adobe Camera Raw", &raw);
        s.step("OpenFile PutObject", [&] { return s.d()->PutObject(d, fourCC("As  "), raw, e); });
    }
    PIActionDescriptor result = nullptr;
    if (!s.play("OpenFile Play", fourCC("Opn "), d, &result)) {
        return s.code();
    }
    return result == nullptr ? kCancelled : CheckPlayResult(result, "OpenFile");
}

int32_t PhotoshopFunctions::CheckPlayResult(PIActionDescriptor result, const char* label) {
    if (result == nullptr) {
        return 0;
    }
    DescriptorEnumTypeID type = 0;
    DescriptorEnumID value = 0;
    const SPErr read = _descriptor->GetEnumerated(result, fourCC("Rslt"), &type, &value);
    if (read == 0 && value == fourCC("OK  ")) {
        return 0;
    }
    const int32_t answer = read == errKeyNotFound ? 0 : -1;
    uint32 length = 0;
    if (_descriptor->GetStringLength(result, fourCC("Msge"), &length) == 0) {
        std::vector<char> message(size_t(length) + 1, '\0');
        if (_descriptor->GetString(result, fourCC("Msge"), message.data(), length + 1) == 0) {
            message.back() = '\0';
            LUMO_LOGF(ERROR, "Photoshop (%*) failed with message: %*") % label % message.data();
        } else {
            LUMO_LOGF(ERROR, "Photoshop (%*) failed.") % label;
        }
    }
    return answer;
}

int32_t PhotoshopFunctions::PlaceFileUTF8(const char* path, double angle) {
    AliasHandle alias = nullptr;
    const int32_t code = AliasFromPath(_handle, path, &alias);
    if (code != 0) {
        disposeAlias(alias);
        return code;
    }
    return PlaceFile(alias, angle, 0, 0, 0);
}

int32_t PhotoshopFunctions::PlaceFileInFolder(const char* folder, const char* name, double angle) {
    AliasHandle alias = nullptr;
    const int32_t code = AliasFromFolderAndName(_handle, folder, name, &alias);
    if (code != 0) {
        disposeAlias(alias);
        return code;
    }
    return PlaceFile(alias, angle, 0, 0, 0);
}

int32_t PhotoshopFunctions::PlaceFile(AliasHandle alias, double angle, double scale, double width,
                                      double height) {
    OwnedAlias owned{_handle, alias};
    ActionSteps s(*this);
    PIActionDescriptor d = s.makeDescriptor("PlaceFile MakeDesc");
    s.step("PlaceFile PutAlias", [&] { return s.d()->PutAlias(d, fourCC("null"), alias); });
    s.step("PlaceFile PutEnum",
           [&] { return s.d()->PutEnumerated(d, fourCC("FTcs"), fourCC("QCSt"), fourCC("Qcsa")); });
    PIActionDescriptor o = s.makeDescriptor("PlaceFile MakeDescOffs");
    s.step("PlaceFile PutFloatHoriz",
           [&] { return s.d()->PutUnitFloat(o, fourCC("Hrzn"), fourCC("#Pxl"), 0.0); });
    s.step("PlaceFile PutFloatVert",
           [&] { return s.d()->PutUnitFloat(o, fourCC("Vrtc"), fourCC("#Pxl"), 0.0); });
    s.step("PlaceFile PutObj",
           [&] { return s.d()->PutObject(d, fourCC("Ofst"), fourCC("Ofst"), o); });
    s.step("PlaceFile PutFloatAngle",
           [&] { return s.d()->PutUnitFloat(d, fourCC("Angl"), fourCC("#Ang"), angle); });
    if (scale > 0) {
        s.step("PlaceFile PutFloatWidthR",
               [&] { return s.d()->PutUnitFloat(d, fourCC("Wdth"), fourCC("#Prc"), scale * 100); });
        s.step("PlaceFile PutFloatHeightR",
               [&] { return s.d()->PutUnitFloat(d, fourCC("Hght"), fourCC("#Prc"), scale * 100); });
    } else if (width > 0 && height > 0) {
        s.step("PlaceFile PutFloatWidthP",
               [&] { return s.d()->PutUnitFloat(d, fourCC("Wdth"), fourCC("#Pxl"), width); });
        s.step("PlaceFile PutFloatHeightP",
               [&] { return s.d()->PutUnitFloat(d, fourCC("Hght"), fourCC("#Pxl"), height); });
    }
    s.play("PlaceFile Play", fourCC("Plc "), d);
    return s.code();
}

int32_t PhotoshopFunctions::SaveAsTiffUTF8(const char* path) {
    AliasHandle alias = nullptr;
    const int32_t code = AliasFromPath(_handle, path, &alias);
    if (code != 0 && code != kFileNotFound) {
        disposeAlias(alias);
        return code;
    }
    return SaveAsTiff(alias);
}

int32_t PhotoshopFunctions::SaveAsTiffInFolder(const char* folder, const char* name) {
    AliasHandle alias = nullptr;
    const int32_t code = AliasFromFolderAndName(_handle, folder, name, &alias);
    if (code != 0 && code != kFileNotFound) {
        disposeAlias(alias);
        return code;
    }
    return SaveAsTiff(alias);
}

int32_t PhotoshopFunctions::SaveAsTiff(AliasHandle alias) {
    OwnedAlias owned{_handle, alias};
    ActionSteps s(*this);
    PIActionDescriptor d = s.makeDescriptor(nullptr);
    PIActionDescriptor t = s.makeDescriptor(nullptr);
    s.step(nullptr,
           [&] { return s.d()->PutEnumerated(t, fourCC("BytO"), fourCC("Pltf"), fourCC("IBMP")); });
    s.step(nullptr, [&] { return s.d()->PutBoolean(t, fourCC("LZWC"), true); });
    s.step(nullptr, [&] { return s.d()->PutObject(d, fourCC("As  "), fourCC("TIFF"), t); });
    s.step(nullptr, [&] { return s.d()->PutAlias(d, fourCC("In  "), alias); });
    s.step(nullptr, [&] { return s.d()->PutBoolean(d, fourCC("Cpy "), true); });
    s.step(nullptr, [&] { return s.d()->PutBoolean(d, fourCC("Lyrs"), false); });
    s.step(nullptr, [&] { return s.d()->PutBoolean(d, fourCC("LwCs"), true); });
    s.play(nullptr, fourCC("save"), d);
    return s.code();
}

int32_t PhotoshopFunctions::putNameAsZString(PIActionDescriptor descriptor, const char* name) {
    const text::FastString<unsigned short> units =
        text::utf8_to_utf16(text::FastString<char>(name));
    std::vector<ASUnicode> buffer(units.length() + 1, 0);
    std::copy(units.data(), units.data() + units.length(), buffer.begin());
    ASZString z = nullptr;
    _zString->MakeFromUnicode(buffer.data(), units.length(), &z);
    const SPErr code = _descriptor->PutZString(descriptor, fourCC("Nm  "), z);
    if (z != nullptr) {
        _zString->Release(z);
    }
    return code;
}

void PhotoshopFunctions::disposeAlias(AliasHandle alias) {
    if (alias != nullptr && _handle != nullptr) {
        _handle->Dispose(alias);
    }
}

}  // namespace lumo::photoshop
