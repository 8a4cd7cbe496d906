// The depth conversions, the questions about the open documents and the host, profiles and
// history states.
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/utf.h"
#include "plugin/common/host_integration/photoshop/ActionSteps.h"
#include "plugin/common/host_integration/photoshop/PhotoshopFunctions.h"

namespace lumo::photoshop {
namespace {

constexpr int32_t kParm = 1348563565;  // 'Parm'

// The host version, read once it is known.
int32_t cachedMajor = -1;
int32_t cachedMinor = -1;
int32_t cachedFix = -1;

void logCall(const char* label, int32_t code) {
    LUMO_LOGF(INFO, "Photoshop call %* returned %*") % label % code;
}

// The text of a host string, or false when it cannot be had.
bool zStringText(const ASZStringSuite1* suite, ASZString z, std::string& text) {
    uint32 length = 0;
    if (suite->LengthAsUnicodeCString(z, &length) != 0) {
        return false;
    }
    text.clear();
    if (length == 0) {
        return true;
    }
    std::vector<ASUnicode> units(size_t(length) + 1, 0);
    if (suite->AsUnicodeCString(z, units.data(), length + 1, true) != 0) {
        return false;
    }
    std::string utf8(text::utf8_len(units.data(), length), '\0');
    text::utf16_to_utf8(utf8.data(), units.data(), length);
    text = utf8;
    return true;
}

}  // namespace

int32_t PhotoshopFunctions::ChangeModeToning(int32_t mode) {
    const int32_t major = GetHostMajorVersion();
    ActionSteps s(*this);
    PIActionDescriptor o = s.makeDescriptor("ChangeMode MakeOptDesc");
    s.step("ChangeMode PutVers",
           [&] { return s.d()->PutInteger(o, fourCC("Vrsn"), major >= 12 ? 6 : 3); });
    DescriptorEnumID method = 0;
    DescriptorEnumTypeID methodType = 0;
    s.typeId("ChangeMode EnumID", "hdrtype2", &method);
    s.typeId("ChangeMode TypeID", "hdrToningMethodType", &methodType);
    s.step("ChangeMode PutEnum",
           [&] { return s.d()->PutEnumerated(o, fourCC("Mthd"), methodType, method); });
    s.step("ChangeMode PutFloatExp", [&] { return s.d()->PutFloat(o, fourCC("Exps"), 0.0); });
    s.step("ChangeMode PutFloatGamma", [&] { return s.d()->PutFloat(o, fourCC("Gmm "), 1.0); });
    if (major >= 12) {
        DescriptorKeyID deghosting = 0;
        s.typeId("ChangeMode KeyID", "deghosting", &deghosting);
        s.step("ChangeMode PutBool", [&] { return s.d()->PutBoolean(o, deghosting, false); });
    }
    PIActionDescriptor d = s.makeDescriptor("ChangeMode MakeDesc");
    s.step("ChangeMode PutInt",
           [&] { return s.d()->PutInteger(d, fourCC("Dpth"), mode == 2 ? 16 : 8); });
    DescriptorClassID options = 0;
    s.typeId("ChangeMode ObjID", "hdrOptions", &options);
    s.step("ChangeMode PutObj", [&] { return s.d()->PutObject(d, fourCC("With"), options, o); });
    s.play("ChangeMode Play", fourCC("CnvM"), d);
    return s.code();
}

int32_t PhotoshopFunctions::ChangeModeDepth(int32_t mode) {
    ActionSteps s(*this);
    PIActionDescriptor d = s.makeDescriptor("ChangeMode MakeDesc");
    s.step("ChangeMode PutInt", [&] {
        return s.d()->PutInteger(d, fourCC("Dpth"), mode == 3 ? 32 : mode == 2 ? 16 : 8);
    });
    s.step("ChangeMode PutBool", [&] { return s.d()->PutBoolean(d, fourCC("Mrge"), false); });
    s.step("ChangeMode PutBool1", [&] { return s.d()->PutBoolean(d, fourCC("Rstr"), false); });
    s.play("ChangeMode Play", fourCC("CnvM"), d);
    return s.code();
}

int32_t PhotoshopFunctions::GetDocCount(int32_t* count) {
    ActionSteps s(*this);
    PIActionReference r = s.makeReference("GetDocCount MakeRef");
    s.step("GetDocCount PutProp",
           [&] { return s.r()->PutProperty(r, fourCC("Prpr"), fourCC("NmbD")); });
    s.step("GetDocCount PutEnum",
           [&] { return s.r()->PutEnumerated(r, fourCC("capp"), fourCC("Ordn"), fourCC("Trgt")); });
    PIActionDescriptor a = nullptr;
    s.get("GetDocCount GetRef", r, &a);
    Boolean has = false;
    s.step("GetDocCount HasKey", [&] { return s.d()->HasKey(a, fourCC("NmbD"), &has); });
    int32 value = 0;
    if (s.ok() && has &&
        s.step("GetDocCount GetInt",
               [&] { return s.d()->GetInteger(a, fourCC("NmbD"), &value); }) &&
        count != nullptr) {
        *count = value;
    }
    return s.code();
}

int32_t PhotoshopFunctions::GetDocumentInfo(uint32_t index, DescriptorKeyID key,
                                            PIActionDescriptor* result) {
    if (result == nullptr) {
        return kParm;
    }
    ActionSteps s(*this);
    PIActionReference r = s.makeReference("GetDocumentInfo MakeRef");
    if (key != 0) {
        s.step("GetDocumentInfo PutProperty",
               [&] { return s.r()->PutProperty(r, fourCC("Prpr"), key); });
    }
    s.step("GetDocumentInfo PutIndx", [&] { return s.r()->PutIndex(r, fourCC("Dcmn"), index); });
    s.step("GetDocumentInfo GetRef", [&] { return s.c()->Get(result, r); });
    return s.code();
}

int32_t PhotoshopFunctions::GetDocumentInfoBitDepth(uint32_t index) {
    ActionSteps s(*this);
    PIActionDescriptor a = nullptr;
    s.check("GetDocumentInfoBitDepth GetDocumentInfo", GetDocumentInfo(index, fourCC("Dpth"), &a));
    s.adopt(a);
    Boolean has = false;
    int32 depth = 0;
    if (s.step(nullptr, [&] { return s.d()->HasKey(a, fourCC("Dpth"), &has); }) && has &&
        s.step(nullptr, [&] { return s.d()->GetInteger(a, fourCC("Dpth"), &depth); })) {
        return depth;
    }
    return 0;
}

bool PhotoshopFunctions::IsDocumentColorRGB(uint32_t index) {
    ActionSteps s(*this);
    PIActionDescriptor a = nullptr;
    s.check("IsDocumentColorRGB GetDocumentInfo", GetDocumentInfo(index, fourCC("Md  "), &a));
    s.adopt(a);
    Boolean has = false;
    DescriptorEnumTypeID type = 0;
    DescriptorEnumID value = 0;
    return s.step("IsDocumentColorRGB HasKey",
                  [&] { return s.d()->HasKey(a, fourCC("Md  "), &has); }) &&
           has &&
           s.step("IsDocumentColorRGB GetEnumerated",
                  [&] { return s.d()->GetEnumerated(a, fourCC("Md  "), &type, &value); }) &&
           type == fourCC("ClrS") && value == fourCC("RGBC");
}

void PhotoshopFunctions::GetBackgroundLayerDimensions(uint32_t index, int32_t& width,
                                                      int32_t& height) {
    width = 0;
    height = 0;
    ActionSteps s(*this);
    PIActionReference r = s.makeReference("GetBackgroundLayerDimensions MakeRef");
    s.step("GetBackgroundLayerDimensions PutProperty",
           [&] { return s.r()->PutProperty(r, fourCC("BckL"), fourCC("Bckg")); });
    s.step("GetBackgroundLayerDimensions PutIndx",
           [&] { return s.r()->PutIndex(r, fourCC("Dcmn"), index); });
    PIActionDescriptor a = nullptr;
    s.get("GetBackgroundLayerDimensions GetRef", r, &a);
    DescriptorKeyID bounds = 0;
    s.typeId("GetBackgroundLayerDimensions StringID2TypeID", "bounds", &bounds);
    Boolean has = false;
    s.step("GetBackgroundLayerDimensions HasKey", [&] { return s.d()->HasKey(a, bounds, &has); });
    if (!s.ok() || !has) {
        return;
    }
    DescriptorClassID kind = 0;
    PIActionDescriptor e = nullptr;
    s.step("GetBackgroundLayerDimensions GetObject",
           [&] { return s.d()->GetObject(a, bounds, &kind, &e); });
    s.adopt(e);
    if (!s.ok() || kind != fourCC("Rctn") || e == nullptr) {
        return;
    }
    const struct {
        const char* label;
        DescriptorKeyID key;
    } sides[] = {{"GetBackgroundLayerDimensions GetUnitFloat top", fourCC("Top ")},
                 {"GetBackgroundLayerDimensions GetUnitFloat left", fourCC("Left")},
                 {"GetBackgroundLayerDimensions GetUnitFloat bottom", fourCC("Btom")},
                 {"GetBackgroundLayerDimensions GetUnitFloat right", fourCC("Rght")}};
    double value[4] = {};
    for (int i = 0; i < 4; ++i) {
        DescriptorUnitID unit = 0;
        if (!s.step(sides[i].label,
                    [&] { return s.d()->GetUnitFloat(e, sides[i].key, &unit, &value[i]); })) {
            return;
        }
        value[i] = unit == fourCC("#Pxl") ? value[i] : 0.0;
    }
    width = static_cast<int32_t>(value[3] - value[1]);
    height = static_cast<int32_t>(value[2] - value[0]);
}

std::vector<std::string> PhotoshopFunctions::GetOpenDocumentsExt() {
    std::vector<std::string> entries;
    int32_t count = 0;
    const int32_t counted = GetDocCount(&count);
    if (counted != 0) {
        logCall("GetOpenDocumentsExt ", counted);
        return entries;
    }
    for (int32_t n = 1; n <= count; ++n) {
        ActionSteps s(*this);
        const auto info = [&](const char* label, DescriptorKeyID key) {
            PIActionDescriptor a = nullptr;
            s.check(label, GetDocumentInfo(uint32_t(n), key, &a));
            s.adopt(a);
            return a;
        };
        PIActionDescriptor dirty = info("GetOpenDocumentsExt GetDocumentInfoDirty", fourCC("IsDr"));
        Boolean changed = false;
        s.step("GetOpenDocumentsExt GetBoolean",
               [&] { return s.d()->GetBoolean(dirty, fourCC("IsDr"), &changed); });
        if (!s.ok()) {
            continue;
        }
        std::string entry = changed ? "*:" : "";
        PIActionDescriptor file =
            info("GetOpenDocumentsExt GetDocumentInfoFileRef", fourCC("FilR"));
        Boolean hasFile = false;
        s.step("GetOpenDocumentsExt HasKey",
               [&] { return s.d()->HasKey(file, fourCC("FilR"), &hasFile); });
        if (!s.ok()) {
            continue;
        }
        if (hasFile) {
            AliasHandle alias = nullptr;
            const SPErr got = _descriptor->GetAlias(file, fourCC("FilR"), &alias);
            char path[1024];
            if (got != 0) {
                logCall("GetOpenDocumentsExt GetAlias", got);
                logCall("GetOpenDocumentsExt GetPathAlias", got);
            } else if (const int32_t resolved = GetFullPath(alias, path, sizeof path);
                       resolved != 0) {
                logCall("GetOpenDocumentsExt GetPathAlias", resolved);
            } else {
                entry += "file:" + std::to_string(n) + "::" + path;
            }
            disposeAlias(alias);
            entries.push_back(entry);
            continue;
        }
        PIActionDescriptor titled =
            info("GetOpenDocumentsExt GetDocumentInfoTitle", fourCC("Ttl "));
        ASZString title = nullptr;
        s.step("GetOpenDocumentsExt GetTitle",
               [&] { return s.d()->GetZString(titled, fourCC("Ttl "), &title); });
        if (!s.ok()) {
            continue;
        }
        std::string text;
        if (zStringText(_zString, title, text)) {
            entry += "title:" + std::to_string(n) + "::" + text;
        } else {
            logCall("GetOpenDocumentsExt AsUnicodeCString", -1);
        }
        _zString->Release(title);
        entries.push_back(entry);
    }
    return entries;
}

std::vector<std::string> PhotoshopFunctions::GetOpenFiles() {
    std::vector<std::string> paths;
    int32_t count = 0;
    const int32_t counted = GetDocCount(&count);
    if (counted != 0) {
        logCall("GetOpenFiles ", counted);
        return paths;
    }
    for (int32_t n = 1; n <= count; ++n) {
        ActionSteps s(*this);
        PIActionDescriptor a = nullptr;
        s.check("GetOpenFiles GetDocumentInfo", GetDocumentInfo(uint32_t(n), fourCC("FilR"), &a));
        s.adopt(a);
        Boolean hasFile = false;
        if (!s.step("GetOpenFiles HasKey",
                    [&] { return s.d()->HasKey(a, fourCC("FilR"), &hasFile); }) ||
            !hasFile) {
            continue;
        }
        AliasHandle alias = nullptr;
        const SPErr got = _descriptor->GetAlias(a, fourCC("FilR"), &alias);
        char path[1024];
        if (got != 0) {
            logCall("GetOpenFiles GetAlias", got);
            logCall("GetOpenFiles GetPathAlias", got);
        } else if (const int32_t resolved = GetFullPath(alias, path, sizeof path); resolved != 0) {
            logCall("GetOpenFiles GetPathAlias", resolved);
        } else {
            paths.push_back(path);
        }
        disposeAlias(alias);
    }
    return paths;
}

std::vector<std::string> PhotoshopFunctions::GetOpenDocumentTitles() {
    std::vector<std::string> titles;
    int32_t count = 0;
    const int32_t counted = GetDocCount(&count);
    if (counted != 0) {
        logCall("GetOpenDocumentTitles ", counted);
        return titles;
    }
    for (int32_t n = 1; n <= count; ++n) {
        ActionSteps s(*this);
        PIActionDescriptor a = nullptr;
        s.check("GetOpenDocumentTitles GetDocumentInfo",
                GetDocumentInfo(uint32_t(n), fourCC("Ttl "), &a));
        s.adopt(a);
        ASZString title = nullptr;
        if (!s.step("GetOpenDocumentTitles GetTitle",
                    [&] { return s.d()->GetZString(a, fourCC("Ttl "), &title); })) {
            continue;
        }
        std::string text;
        if (zStringText(_zString, title, text)) {
            titles.push_back(text);
        } else {
            logCall("GetOpenDocumentTitles AsUnicodeCString", -1);
        }
        _zString->Release(title);
    }
    return titles;
}

bool PhotoshopFunctions::SmartLayer() {
    ActionSteps s(*this);
    PIActionReference r = s.makeReference("SmartLayer MakeRef");
    s.step("SmartLayer PutEnum",
           [&] { return s.r()->PutEnumerated(r, fourCC("Lyr "), fourCC("Ordn"), fourCC("Trgt")); });
    PIActionDescriptor a = nullptr;
    s.get("SmartLayer GetRef", r, &a);
    DescriptorKeyID smart = 0;
    s.typeId("SmartLayer TypeID", "smartObject", &smart);
    Boolean has = false;
    return s.step("SmartLayer HasKey", [&] { return s.d()->HasKey(a, smart, &has); }) && has;
}

int32_t PhotoshopFunctions::AssignProfile(const char* name) {
    ActionSteps s(*this);
    PIActionReference r = s.makeReference("AssignProfile MakeRef");
    s.step("AssignProfile PutEnum",
           [&] { return s.r()->PutEnumerated(r, fourCC("Dcmn"), fourCC("Ordn"), fourCC("Trgt")); });
    PIActionDescriptor d = s.makeDescriptor("AssignProfile MakeDesc");
    s.step("AssignProfile PutRef", [&] { return s.d()->PutReference(d, fourCC("null"), r); });
    DescriptorKeyID profile = 0;
    s.typeId("AssignProfile TypeID", "profile", &profile);
    s.step("AssignProfile PutString", [&] { return s.d()->PutString(d, profile, name); });
    DescriptorEventID event = 0;
    s.typeId("AssignProfile TypeID1", "assignProfile", &event);
    s.play("AssignProfile Play", event, d);
    return s.code();
}

int32_t PhotoshopFunctions::SelectSnapshot(const char* name) {
    const text::FastString<unsigned short> units =
        text::utf8_to_utf16(text::FastString<char>(name));
    ASZString z = nullptr;
    _zString->MakeFromUnicode(units.data(), units.length(), &z);
    int32_t code = 0;
    {
        ActionSteps s(*this);
        PIActionDescriptor d = s.makeDescriptor("SelectSnapshot MakeDesc");
        PIActionReference r = s.makeReference("SelectSnapshot MakeRef");
        s.step("SelectSnapshot PutName",
               [&] { return s.r()->PutNameZString(r, fourCC("SnpS"), z); });
        s.step("SelectSnapshot PutRef", [&] { return s.d()->PutReference(d, fourCC("null"), r); });
        s.play("SelectSnapshot Play", fourCC("slct"), d);
        code = s.code();
    }
    if (z != nullptr) {
        _zString->Release(z);
    }
    return code;
}

int32_t PhotoshopFunctions::StepBack(int32_t offset) {
    ActionSteps s(*this);
    PIActionDescriptor d = s.makeDescriptor("StepBack MakeDesc");
    PIActionReference r = s.makeReference("StepBack MakeRef");
    s.step("StepBack PutOffs", [&] { return s.r()->PutOffset(r, fourCC("HstS"), offset); });
    s.step("StepBack PutRef", [&] { return s.d()->PutReference(d, fourCC("null"), r); });
    s.play("StepBack Play", fourCC("slct"), d);
    return s.code();
}

int32_t PhotoshopFunctions::SetResolution(double resolution) {
    ActionSteps s(*this);
    PIActionDescriptor d = s.makeDescriptor(nullptr);
    s.step(nullptr,
           [&] { return s.d()->PutUnitFloat(d, fourCC("Rslt"), fourCC("#Rsl"), resolution); });
    s.play(nullptr, fourCC("ImgS"), d);
    return s.code();
}

int32_t PhotoshopFunctions::GetDocumentBitDepth() {
    ActionSteps s(*this);
    PIActionReference r = s.makeReference(nullptr);
    s.step(nullptr,
           [&] { return s.r()->PutEnumerated(r, fourCC("Dcmn"), fourCC("Ordn"), fourCC("Trgt")); });
    PIActionDescriptor a = nullptr;
    s.get(nullptr, r, &a);
    Boolean has = false;
    int32 depth = 0;
    return s.step(nullptr, [&] { return s.d()->HasKey(a, fourCC("Dpth"), &has); }) && has &&
                   s.step(nullptr, [&] { return s.d()->GetInteger(a, fourCC("Dpth"), &depth); })
               ? depth
               : 0;
}

void PhotoshopFunctions::GetHostVer(int32_t* major, int32_t* minor, int32_t* fix) {
    if (cachedMajor == -1) {
        intptr_t value = 0;
        const OSErr code =
            _property->getPropertyProc(kPhotoshopSignature, propVersion, 0, &value, nullptr);
        if (code != 0) {
            logCall("GetHostVer", code);
            for (int32_t* place : {major, minor, fix}) {
                if (place != nullptr) {
                    *place = 0;
                }
            }
            return;
        }
        const auto v = static_cast<uint32_t>(value);
        cachedMajor = int32_t(v >> 16);
        cachedMinor = int32_t((v >> 8) & 0xFF);
        cachedFix = int32_t(v & 0xFF);
    }
    if (major != nullptr) {
        *major = cachedMajor;
    }
    if (minor != nullptr) {
        *minor = cachedMinor;
    }
    if (fix != nullptr) {
        *fix = cachedFix;
    }
}

int32_t PhotoshopFunctions::GetHostMajorVersion() {
    int32_t major = 0;
    GetHostVer(&major, nullptr, nullptr);
    return major;
}

int32_t PhotoshopFunctions::GetHostVersionPacked() {
    int32_t major = 0, minor = 0, fix = 0;
    GetHostVer(&major, &minor, &fix);
    return major * 65536 + minor * 256 + fix;
}

int32_t PhotoshopFunctions::GetHostVersionNumber() {
    int32_t major = 0, minor = 0;
    GetHostVer(&major, &minor, nullptr);
    return major * 100 + minor;
}

int32_t PhotoshopFunctions::GetHostEdition(bool* standard, bool* extended) {
    const void* acquired = nullptr;
    const SPErr code = _basic->AcquireSuite(kPSFeatureSuite, kPSFeatureSuiteVersion1, &acquired);
    const auto* suite = static_cast<const PSFeatureSuite1*>(acquired);
    const struct {
        bool* place;
        const char* feature;
    } asked[] = {{standard, "photoshop/standard"}, {extended, "photoshop/extended"}};
    for (const auto& a : asked) {
        if (a.place == nullptr) {
            continue;
        }
        Boolean enabled = false;
        *a.place = code == 0 && suite != nullptr &&
                   suite->IsFeatureEnabled(a.feature, &enabled) == 0 && enabled != 0;
    }
    if (code == 0) {
        _basic->ReleaseSuite(kPSFeatureSuite, kPSFeatureSuiteVersion1);
    }
    return code;
}

std::string PhotoshopFunctions::GetPluginPath2() {
    ActionSteps s(*this);
    PIActionReference r = s.makeReference("GetPluginPath2 makeRef");
    s.step("GetPluginPath2 putProp",
           [&] { return s.r()->PutProperty(r, fourCC("Prpr"), fourCC("PlgP")); });
    s.step("GetPluginPath2 putEnum",
           [&] { return s.r()->PutEnumerated(r, fourCC("capp"), fourCC("Ordn"), fourCC("Trgt")); });
    PIActionDescriptor a = nullptr;
    s.get("GetPluginPath2 getRef", r, &a);
    DescriptorClassID kind = 0;
    PIActionDescriptor p = nullptr;
    s.step("GetPluginPath2 getObj", [&] { return s.d()->GetObject(a, fourCC("PlgP"), &kind, &p); });
    s.adopt(p);
    if (!s.ok() || kind != fourCC("PlgP")) {
        return std::string();
    }
    Boolean additional = false;
    AliasHandle alias = nullptr;
    if (!s.step("GetPluginPath2 getBool",
                [&] { return s.d()->GetBoolean(p, fourCC("AdPl"), &additional); }) ||
        !additional || !s.step("GetPluginPath2 getAlias", [&] {
            return s.d()->GetAlias(p, fourCC("PlgF"), &alias);
        })) {
        return std::string();
    }
    const std::string path = GetFullPathString(alias);
    disposeAlias(alias);
    return path;
}

int32_t PhotoshopFunctions::GetFullPath(AliasHandle alias, char* buffer, uint32_t size) {
    return fullPath(_handle, alias, buffer, size);
}

std::string PhotoshopFunctions::GetFullPathString(AliasHandle alias) {
    return fullPathString(_handle, alias);
}

}  // namespace lumo::photoshop
