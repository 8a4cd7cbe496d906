// The action suites' C tables over the current action host.
#include <algorithm>
#include <cstring>

#include "host/action/ActionHost.h"
#include "host/action/Vocabulary.h"
#include "host/run/PluginCall.h"
#include "host/run/StringIds.h"

namespace orvane::host {
namespace {

// The action suites answer 16-bit codes: -50 for a bad argument or an object the host did not
// give out, -1715 for a missing key, -1700 for a key of another type.
constexpr SPErr kBad = paramErr;
constexpr SPErr kMissing = errKeyNotFound;
constexpr SPErr kWrongType = errWrongType;

ActionHost* enter(const char* callback) {
    HostServices* services = HostServices::current();
    if (!services || !services->onEntryThread(callback)) {
        return nullptr;
    }
    return ActionHost::current();
}

Descriptor* descriptorOf(ActionHost* host, PIActionDescriptor d) {
    return host ? host->descriptors().find(d) : nullptr;
}

DescriptorItem* listOf(ActionHost* host, PIActionList l) {
    return host ? host->lists().find(l) : nullptr;
}

std::vector<ReferenceElement>* referenceOf(ActionHost* host, PIActionReference r) {
    return host ? host->references().find(r) : nullptr;
}

// The text of a ZString of the current services.
bool zText(ASZString z, std::string& text) {
    HostServices* services = HostServices::current();
    if (!services || !services->ownsString(z)) {
        return false;
    }
    text = services->stringText(z);
    return true;
}

std::string handleBytes(Handle h, bool& ok) {
    HostServices* services = HostServices::current();
    ok = services && h && services->handles().owns(h);
    return ok ? std::string(*h, static_cast<std::size_t>(services->handles().size(h)))
              : std::string();
}

Handle newHandleOf(const std::string& bytes) {
    HostServices* services = HostServices::current();
    Handle h = services ? services->handles().create(static_cast<int32>(bytes.size())) : nullptr;
    if (h && !bytes.empty()) {
        std::memcpy(*h, bytes.data(), bytes.size());
    }
    return h;
}

// --- descriptors -------------------------------------------------------------------------

SPErr put(const char* callback, PIActionDescriptor d, DescriptorKeyID key, DescriptorItem item) {
    Descriptor* descriptor = descriptorOf(enter(callback), d);
    if (!descriptor) {
        return kBad;
    }
    item.key = key;
    if (DescriptorItem* existing = descriptor->find(key)) {
        *existing = std::move(item);
    } else {
        descriptor->items.push_back(std::move(item));
    }
    return kSPNoError;
}

// The item under `key` of type `type` (any type when 0), or the error code.
SPErr find(const char* callback, PIActionDescriptor d, DescriptorKeyID key, DescType type,
           const DescriptorItem*& item) {
    const Descriptor* descriptor = descriptorOf(enter(callback), d);
    if (!descriptor) {
        return kBad;
    }
    item = descriptor->find(key);
    if (!item) {
        return kMissing;
    }
    return type == 0 || item->type == type ? kSPNoError : kWrongType;
}

DescriptorItem typed(DescType type) {
    DescriptorItem item;
    item.type = type;
    return item;
}

SPErr dMake(PIActionDescriptor* d) {
    ActionHost* host = enter("Make");
    if (!host || !d) {
        return kBad;
    }
    *d = host->descriptors().make(Descriptor());
    return kSPNoError;
}
SPErr dFree(PIActionDescriptor d) {
    ActionHost* host = enter("Free");
    return host && host->descriptors().free(d) ? kSPNoError : kBad;
}
SPErr dGetType(PIActionDescriptor d, DescriptorKeyID key, DescType* type) {
    const DescriptorItem* item = nullptr;
    const SPErr e = find("GetType", d, key, 0, item);
    if (e == kSPNoError && type) {
        *type = item->type;
    }
    return type ? e : kBad;
}
SPErr dGetKey(PIActionDescriptor d, uint32 index, DescriptorKeyID* key) {
    const Descriptor* descriptor = descriptorOf(enter("GetKey"), d);
    if (!descriptor || !key || index >= descriptor->items.size()) {
        return kBad;
    }
    *key = descriptor->items[index].key;
    return kSPNoError;
}
SPErr dHasKey(PIActionDescriptor d, DescriptorKeyID key, Boolean* has) {
    const Descriptor* descriptor = descriptorOf(enter("HasKey"), d);
    if (!descriptor || !has) {
        return kBad;
    }
    *has = descriptor->find(key) != nullptr;
    return kSPNoError;
}
SPErr dGetCount(PIActionDescriptor d, uint32* count) {
    const Descriptor* descriptor = descriptorOf(enter("GetCount"), d);
    if (!descriptor || !count) {
        return kBad;
    }
    *count = static_cast<uint32>(descriptor->items.size());
    return kSPNoError;
}
SPErr dErase(PIActionDescriptor d, DescriptorKeyID key) {
    Descriptor* descriptor = descriptorOf(enter("Erase"), d);
    if (!descriptor) {
        return kBad;
    }
    auto& items = descriptor->items;
    const auto before = items.size();
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const DescriptorItem& i) { return i.key == key; }),
                items.end());
    return items.size() < before ? kSPNoError : kMissing;
}
SPErr dClear(PIActionDescriptor d) {
    Descriptor* descriptor = descriptorOf(enter("Clear"), d);
    if (!descriptor) {
        return kBad;
    }
    descriptor->items.clear();
    return kSPNoError;
}
SPErr dPutInteger(PIActionDescriptor d, DescriptorKeyID key, int32 value) {
    return put("PutInteger", d, key, integerItem(key, value));
}
SPErr dPutFloat(PIActionDescriptor d, DescriptorKeyID key, double value) {
    DescriptorItem item = typed(typeFloat);
    item.real = value;
    return put("PutFloat", d, key, item);
}
SPErr dPutUnitFloat(PIActionDescriptor d, DescriptorKeyID key, DescriptorUnitID unit,
                    double value) {
    return put("PutUnitFloat", d, key, unitItem(key, unit, value));
}
SPErr dPutString(PIActionDescriptor d, DescriptorKeyID key, const char* text) {
    return text ? put("PutString", d, key, textItem(key, text, typeChar)) : kBad;
}
SPErr dPutBoolean(PIActionDescriptor d, DescriptorKeyID key, Boolean value) {
    return put("PutBoolean", d, key, booleanItem(key, value != 0));
}
SPErr dPutList(PIActionDescriptor d, DescriptorKeyID key, PIActionList list) {
    const DescriptorItem* l = listOf(enter("PutList"), list);
    return l ? put("PutList", d, key, *l) : kBad;
}
SPErr putObject(const char* callback, PIActionDescriptor d, DescriptorKeyID key,
                DescriptorClassID type, PIActionDescriptor value, DescType kind) {
    const Descriptor* body = descriptorOf(enter(callback), value);
    if (!body) {
        return kBad;
    }
    DescriptorItem item = objectItem(key, type, *body);
    item.type = kind;
    return put(callback, d, key, std::move(item));
}
SPErr dPutObject(PIActionDescriptor d, DescriptorKeyID key, DescriptorClassID type,
                 PIActionDescriptor value) {
    return putObject("PutObject", d, key, type, value, typeObject);
}
SPErr dPutGlobalObject(PIActionDescriptor d, DescriptorKeyID key, DescriptorClassID type,
                       PIActionDescriptor value) {
    return putObject("PutGlobalObject", d, key, type, value, typeGlobalObject);
}
SPErr dPutEnumerated(PIActionDescriptor d, DescriptorKeyID key, DescriptorEnumTypeID type,
                     DescriptorEnumID value) {
    return put("PutEnumerated", d, key, enumItem(key, type, value));
}
SPErr dPutReference(PIActionDescriptor d, DescriptorKeyID key, PIActionReference reference) {
    const std::vector<ReferenceElement>* r = referenceOf(enter("PutReference"), reference);
    if (!r) {
        return kBad;
    }
    DescriptorItem item = typed(typeObjectSpecifier);
    item.reference = *r;
    return put("PutReference", d, key, std::move(item));
}
SPErr dPutClass(PIActionDescriptor d, DescriptorKeyID key, DescriptorClassID type) {
    DescriptorItem item = typed(typeType);
    item.unit = type;
    return put("PutClass", d, key, item);
}
SPErr dPutGlobalClass(PIActionDescriptor d, DescriptorKeyID key, DescriptorClassID type) {
    DescriptorItem item = typed(typeGlobalClass);
    item.unit = type;
    return put("PutGlobalClass", d, key, item);
}
SPErr dPutAlias(PIActionDescriptor d, DescriptorKeyID key, AliasHandle alias) {
    if (!enter("PutAlias")) {
        return kBad;
    }
    bool ok = false;
    std::string path = handleBytes(alias, ok);
    return ok ? put("PutAlias", d, key, textItem(key, std::move(path), typeAlias)) : kBad;
}
SPErr dPutData(PIActionDescriptor d, DescriptorKeyID key, int32 length, const void* data) {
    if (length < 0 || (length > 0 && !data)) {
        return kBad;
    }
    return put("PutData", d, key,
               textItem(key, std::string(static_cast<const char*>(data), length), typeRawData));
}
SPErr dPutZString(PIActionDescriptor d, DescriptorKeyID key, ASZString text) {
    std::string value;
    if (!enter("PutZString") || !zText(text, value)) {
        return kBad;
    }
    return put("PutZString", d, key, textItem(key, value, typeChar));
}

// Readers of one value, shared by the descriptors' Get procedures (by key) and the lists'
// (by index).
SPErr copyText(const std::string& text, char* buffer, uint32 maxLength) {
    if (!buffer || maxLength == 0) {
        return kBad;
    }
    // Like the host's: at most maxLength - 1 bytes and a terminating 0.
    const std::size_t n = std::min<std::size_t>(text.size(), maxLength - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return kSPNoError;
}
template <typename T, typename V>
SPErr store(T* place, V value) {
    if (!place) {
        return kBad;
    }
    *place = static_cast<T>(value);
    return kSPNoError;
}
SPErr readInteger(const DescriptorItem& item, int32* value) {
    return store(value, item.integer);
}
SPErr readFloat(const DescriptorItem& item, double* value) {
    return store(value, item.real);
}
SPErr readUnitFloat(const DescriptorItem& item, DescriptorUnitID* unit, double* value) {
    if (unit) {
        *unit = item.unit;
    }
    return store(value, item.real);
}
SPErr readLength(const DescriptorItem& item, uint32* length) {
    return store(length, item.text.size());
}
SPErr readString(const DescriptorItem& item, char* text, uint32 maxLength) {
    return copyText(item.text, text, maxLength);
}
SPErr readBoolean(const DescriptorItem& item, Boolean* value) {
    return store(value, item.integer != 0);
}
SPErr readList(const DescriptorItem& item, PIActionList* list) {
    DescriptorItem copy = item;
    copy.key = 0;
    return list ? store(list, ActionHost::current()->lists().make(std::move(copy))) : kBad;
}
SPErr readObject(const DescriptorItem& item, DescriptorClassID* type, PIActionDescriptor* value) {
    if (!value) {
        return kBad;
    }
    if (type) {
        *type = item.unit;
    }
    Descriptor body;
    body.items = item.items;
    return store(value, ActionHost::current()->descriptors().make(std::move(body)));
}
SPErr readEnumerated(const DescriptorItem& item, DescriptorEnumTypeID* type,
                     DescriptorEnumID* value) {
    if (type) {
        *type = item.unit;
    }
    return store(value, item.value);
}
SPErr readReference(const DescriptorItem& item, PIActionReference* reference) {
    return reference ? store(reference, ActionHost::current()->references().make(item.reference))
                     : kBad;
}
SPErr readClass(const DescriptorItem& item, DescriptorClassID* type) {
    return store(type, item.unit);
}
SPErr readAlias(const DescriptorItem& item, AliasHandle* alias) {
    return alias && (*alias = newHandleOf(item.text)) ? kSPNoError : kBad;
}
SPErr readDataLength(const DescriptorItem& item, int32* length) {
    return store(length, item.text.size());
}
SPErr readData(const DescriptorItem& item, void* data) {
    if (!data) {
        return kBad;
    }
    std::memcpy(data, item.text.data(), item.text.size());
    return kSPNoError;
}
SPErr readZString(const DescriptorItem& item, ASZString* text) {
    return text ? store(text, HostServices::current()->makeString(item.text)) : kBad;
}

// A descriptor's Get procedure: the key's value of type kType, read by kRead.
template <DescType kType, auto kRead, typename... Out>
SPErr getByKey(PIActionDescriptor d, DescriptorKeyID key, Out... out) {
    const DescriptorItem* item = nullptr;
    const SPErr e = find("a descriptor's Get procedure", d, key, kType, item);
    return e != kSPNoError ? e : kRead(*item, out...);
}

const PSActionDescriptorProcs kDescriptorProcs = {
    dMake,
    dFree,
    dGetType,
    dGetKey,
    dHasKey,
    dGetCount,
    dErase,
    dClear,
    dPutInteger,
    dPutFloat,
    dPutUnitFloat,
    dPutString,
    dPutBoolean,
    dPutList,
    dPutObject,
    dPutGlobalObject,
    dPutEnumerated,
    dPutReference,
    dPutClass,
    dPutGlobalClass,
    dPutAlias,
    dPutData,
    dPutZString,
    getByKey<typeInteger, readInteger, int32*>,
    getByKey<typeFloat, readFloat, double*>,
    getByKey<typeUnitFloat, readUnitFloat, DescriptorUnitID*, double*>,
    getByKey<typeChar, readLength, uint32*>,
    getByKey<typeChar, readString, char*, uint32>,
    getByKey<typeBoolean, readBoolean, Boolean*>,
    getByKey<typeValueList, readList, PIActionList*>,
    getByKey<typeObject, readObject, DescriptorClassID*, PIActionDescriptor*>,
    getByKey<typeGlobalObject, readObject, DescriptorClassID*, PIActionDescriptor*>,
    getByKey<typeEnumerated, readEnumerated, DescriptorEnumTypeID*, DescriptorEnumID*>,
    getByKey<typeObjectSpecifier, readReference, PIActionReference*>,
    getByKey<typeType, readClass, DescriptorClassID*>,
    getByKey<typeGlobalClass, readClass, DescriptorClassID*>,
    getByKey<typeAlias, readAlias, AliasHandle*>,
    getByKey<typeRawData, readDataLength, int32*>,
    getByKey<typeRawData, readData, void*>,
    getByKey<typeChar, readZString, ASZString*>};

// --- references ----------------------------------------------------------------------------

SPErr rMake(PIActionReference* r) {
    ActionHost* host = enter("Make");
    if (!host || !r) {
        return kBad;
    }
    *r = host->references().make({});
    return kSPNoError;
}
SPErr rFree(PIActionReference r) {
    ActionHost* host = enter("Free");
    return host && host->references().free(r) ? kSPNoError : kBad;
}
SPErr rAppend(const char* callback, PIActionReference r, ReferenceElement e) {
    std::vector<ReferenceElement>* reference = referenceOf(enter(callback), r);
    if (!reference) {
        return kBad;
    }
    reference->push_back(std::move(e));
    return kSPNoError;
}
ReferenceElement element(DescriptorFormID form, DescriptorClassID desiredClass) {
    ReferenceElement e;
    e.form = form;
    e.desiredClass = desiredClass;
    return e;
}
// The first element, or the error.
SPErr first(const char* callback, PIActionReference r, const ReferenceElement*& e) {
    const std::vector<ReferenceElement>* reference = referenceOf(enter(callback), r);
    if (!reference) {
        return kBad;
    }
    if (reference->empty()) {
        return errNoSuchObject;
    }
    e = &reference->front();
    return kSPNoError;
}
SPErr rGetForm(PIActionReference r, DescriptorFormID* form) {
    const ReferenceElement* e = nullptr;
    const SPErr err = first("GetForm", r, e);
    return err ? err : form ? (*form = e->form, kSPNoError) : kBad;
}
SPErr rGetDesiredClass(PIActionReference r, DescriptorClassID* desiredClass) {
    const ReferenceElement* e = nullptr;
    const SPErr err = first("GetDesiredClass", r, e);
    return err ? err : desiredClass ? (*desiredClass = e->desiredClass, kSPNoError) : kBad;
}
SPErr rPutName(PIActionReference r, DescriptorClassID desiredClass, const char* name) {
    if (!name) {
        return kBad;
    }
    ReferenceElement e = element(formName, desiredClass);
    e.name = name;
    return rAppend("PutName", r, e);
}
SPErr rPutIndex(PIActionReference r, DescriptorClassID desiredClass, uint32 index) {
    ReferenceElement e = element(formIndex, desiredClass);
    e.value = index;
    return rAppend("PutIndex", r, e);
}
SPErr rPutIdentifier(PIActionReference r, DescriptorClassID desiredClass, uint32 identifier) {
    ReferenceElement e = element(formIdentifier, desiredClass);
    e.value = identifier;
    return rAppend("PutIdentifier", r, e);
}
SPErr rPutOffset(PIActionReference r, DescriptorClassID desiredClass, int32 offset) {
    ReferenceElement e = element(formOffset, desiredClass);
    e.offset = offset;
    return rAppend("PutOffset", r, e);
}
SPErr rPutEnumerated(PIActionReference r, DescriptorClassID desiredClass, DescriptorEnumTypeID type,
                     DescriptorEnumID value) {
    ReferenceElement e = element(formEnumerated, desiredClass);
    e.enumType = type;
    e.value = value;
    return rAppend("PutEnumerated", r, e);
}
SPErr rPutProperty(PIActionReference r, DescriptorClassID desiredClass, DescriptorKeyID key) {
    ReferenceElement e = element(formProperty, desiredClass);
    e.value = key;
    return rAppend("PutProperty", r, e);
}
SPErr rPutClass(PIActionReference r, DescriptorClassID desiredClass) {
    return rAppend("PutClass", r, element(formClass, desiredClass));
}
SPErr rGetNameLength(PIActionReference r, uint32* length) {
    const ReferenceElement* e = nullptr;
    const SPErr err = first("GetNameLength", r, e);
    if (err || !length) {
        return err ? err : kBad;
    }
    return e->form == formName ? (*length = static_cast<uint32>(e->name.size()), kSPNoError)
                               : kWrongType;
}
SPErr rGetName(PIActionReference r, char* name, uint32 maxLength) {
    const ReferenceElement* e = nullptr;
    const SPErr err = first("GetName", r, e);
    return err ? err : e->form == formName ? copyText(e->name, name, maxLength) : kWrongType;
}
SPErr rGetNumber(const char* callback, PIActionReference r, DescriptorFormID form, uint32* value) {
    const ReferenceElement* e = nullptr;
    const SPErr err = first(callback, r, e);
    if (err || !value) {
        return err ? err : kBad;
    }
    return e->form == form ? (*value = e->value, kSPNoError) : kWrongType;
}
SPErr rGetIndex(PIActionReference r, uint32* index) {
    return rGetNumber("GetIndex", r, formIndex, index);
}
SPErr rGetIdentifier(PIActionReference r, uint32* identifier) {
    return rGetNumber("GetIdentifier", r, formIdentifier, identifier);
}
SPErr rGetOffset(PIActionReference r, int32* offset) {
    const ReferenceElement* e = nullptr;
    const SPErr err = first("GetOffset", r, e);
    if (err || !offset) {
        return err ? err : kBad;
    }
    return e->form == formOffset ? (*offset = e->offset, kSPNoError) : kWrongType;
}
SPErr rGetEnumerated(PIActionReference r, DescriptorEnumTypeID* type, DescriptorEnumID* value) {
    const ReferenceElement* e = nullptr;
    const SPErr err = first("GetEnumerated", r, e);
    if (err || !value) {
        return err ? err : kBad;
    }
    if (e->form != formEnumerated) {
        return kWrongType;
    }
    if (type) {
        *type = e->enumType;
    }
    *value = e->value;
    return kSPNoError;
}
SPErr rGetProperty(PIActionReference r, DescriptorKeyID* key) {
    return rGetNumber("GetProperty", r, formProperty, key);
}
SPErr rGetContainer(PIActionReference r, PIActionReference* container) {
    ActionHost* host = enter("GetContainer");
    const std::vector<ReferenceElement>* reference = referenceOf(host, r);
    if (!reference || !container) {
        return kBad;
    }
    if (reference->size() < 2) {
        *container = nullptr;
        return errNoSuchObject;
    }
    *container = host->references().make({reference->begin() + 1, reference->end()});
    return kSPNoError;
}
SPErr rPutNameZString(PIActionReference r, DescriptorClassID desiredClass, ASZString name) {
    std::string text;
    if (!enter("PutNameZString") || !zText(name, text)) {
        return kBad;
    }
    ReferenceElement e = element(formName, desiredClass);
    e.name = text;
    return rAppend("PutNameZString", r, e);
}

const PSActionReferenceProcs kReferenceProcs = {
    rMake,      rFree,          rGetForm,     rGetDesiredClass, rPutName,
    rPutIndex,  rPutIdentifier, rPutOffset,   rPutEnumerated,   rPutProperty,
    rPutClass,  rGetNameLength, rGetName,     rGetIndex,        rGetIdentifier,
    rGetOffset, rGetEnumerated, rGetProperty, rGetContainer,    rPutNameZString};

// --- lists ---------------------------------------------------------------------------------

SPErr lMake(PIActionList* l) {
    ActionHost* host = enter("Make");
    if (!host || !l) {
        return kBad;
    }
    *l = host->lists().make(typed(typeValueList));
    return kSPNoError;
}
SPErr lFree(PIActionList l) {
    ActionHost* host = enter("Free");
    return host && host->lists().free(l) ? kSPNoError : kBad;
}
SPErr lAppend(const char* callback, PIActionList l, DescriptorItem item) {
    DescriptorItem* list = listOf(enter(callback), l);
    if (!list) {
        return kBad;
    }
    item.key = 0;
    list->items.push_back(std::move(item));
    return kSPNoError;
}
// Element `index` of type `type`, or the error.
SPErr lFind(const char* callback, PIActionList l, uint32 index, DescType type,
            const DescriptorItem*& item) {
    const DescriptorItem* list = listOf(enter(callback), l);
    if (!list) {
        return kBad;
    }
    if (index >= list->items.size()) {
        return errNoSuchObject;
    }
    item = &list->items[index];
    return type == 0 || item->type == type ? kSPNoError : kWrongType;
}
SPErr lGetType(PIActionList l, uint32 index, DescType* type) {
    const DescriptorItem* item = nullptr;
    const SPErr e = lFind("GetType", l, index, 0, item);
    return e ? e : type ? (*type = item->type, kSPNoError) : kBad;
}
SPErr lGetCount(PIActionList l, uint32* count) {
    const DescriptorItem* list = listOf(enter("GetCount"), l);
    if (!list || !count) {
        return kBad;
    }
    *count = static_cast<uint32>(list->items.size());
    return kSPNoError;
}
SPErr lPutInteger(PIActionList l, int32 value) {
    return lAppend("PutInteger", l, integerItem(0, value));
}
SPErr lPutFloat(PIActionList l, double value) {
    DescriptorItem item = typed(typeFloat);
    item.real = value;
    return lAppend("PutFloat", l, item);
}
SPErr lPutUnitFloat(PIActionList l, DescriptorUnitID unit, double value) {
    return lAppend("PutUnitFloat", l, unitItem(0, unit, value));
}
SPErr lPutString(PIActionList l, const char* text) {
    return text ? lAppend("PutString", l, textItem(0, text, typeChar)) : kBad;
}
SPErr lPutBoolean(PIActionList l, Boolean value) {
    return lAppend("PutBoolean", l, booleanItem(0, value != 0));
}
SPErr lPutList(PIActionList l, PIActionList value) {
    const DescriptorItem* inner = listOf(enter("PutList"), value);
    return inner ? lAppend("PutList", l, *inner) : kBad;
}
SPErr lPutObjectOf(const char* callback, PIActionList l, DescriptorClassID type,
                   PIActionDescriptor value, DescType kind) {
    const Descriptor* body = descriptorOf(enter(callback), value);
    if (!body) {
        return kBad;
    }
    DescriptorItem item = objectItem(0, type, *body);
    item.type = kind;
    return lAppend(callback, l, std::move(item));
}
SPErr lPutObject(PIActionList l, DescriptorClassID type, PIActionDescriptor value) {
    return lPutObjectOf("PutObject", l, type, value, typeObject);
}
SPErr lPutGlobalObject(PIActionList l, DescriptorClassID type, PIActionDescriptor value) {
    return lPutObjectOf("PutGlobalObject", l, type, value, typeGlobalObject);
}
SPErr lPutEnumerated(PIActionList l, DescriptorEnumTypeID type, DescriptorEnumID value) {
    return lAppend("PutEnumerated", l, enumItem(0, type, value));
}
SPErr lPutReference(PIActionList l, PIActionReference value) {
    const std::vector<ReferenceElement>* r = referenceOf(enter("PutReference"), value);
    if (!r) {
        return kBad;
    }
    DescriptorItem item = typed(typeObjectSpecifier);
    item.reference = *r;
    return lAppend("PutReference", l, std::move(item));
}
SPErr lPutClass(PIActionList l, DescriptorClassID value) {
    DescriptorItem item = typed(typeType);
    item.unit = value;
    return lAppend("PutClass", l, item);
}
SPErr lPutGlobalClass(PIActionList l, DescriptorClassID value) {
    DescriptorItem item = typed(typeGlobalClass);
    item.unit = value;
    return lAppend("PutGlobalClass", l, item);
}
SPErr lPutAlias(PIActionList l, AliasHandle value) {
    if (!enter("PutAlias")) {
        return kBad;
    }
    bool ok = false;
    std::string path = handleBytes(value, ok);
    return ok ? lAppend("PutAlias", l, textItem(0, std::move(path), typeAlias)) : kBad;
}
SPErr lPutData(PIActionList l, int32 length, const void* data) {
    if (length < 0 || (length > 0 && !data)) {
        return kBad;
    }
    return lAppend("PutData", l,
                   textItem(0, std::string(static_cast<const char*>(data), length), typeRawData));
}

// A list's Get procedure: the element's value of type kType, read by kRead.
template <DescType kType, auto kRead, typename... Out>
SPErr getByIndex(PIActionList l, uint32 index, Out... out) {
    const DescriptorItem* item = nullptr;
    const SPErr e = lFind("a list's Get procedure", l, index, kType, item);
    return e != kSPNoError ? e : kRead(*item, out...);
}

const PSActionListProcs kListProcs = {
    lMake,
    lFree,
    lGetType,
    lGetCount,
    lPutInteger,
    lPutFloat,
    lPutUnitFloat,
    lPutString,
    lPutBoolean,
    lPutList,
    lPutObject,
    lPutGlobalObject,
    lPutEnumerated,
    lPutReference,
    lPutClass,
    lPutGlobalClass,
    lPutAlias,
    lPutData,
    getByIndex<typeInteger, readInteger, int32*>,
    getByIndex<typeFloat, readFloat, double*>,
    getByIndex<typeUnitFloat, readUnitFloat, DescriptorUnitID*, double*>,
    getByIndex<typeChar, readLength, uint32*>,
    getByIndex<typeChar, readString, char*, uint32>,
    getByIndex<typeBoolean, readBoolean, Boolean*>,
    getByIndex<typeValueList, readList, PIActionList*>,
    getByIndex<typeObject, readObject, DescriptorClassID*, PIActionDescriptor*>,
    getByIndex<typeGlobalObject, readObject, DescriptorClassID*, PIActionDescriptor*>,
    getByIndex<typeEnumerated, readEnumerated, DescriptorEnumTypeID*, DescriptorEnumID*>,
    getByIndex<typeObjectSpecifier, readReference, PIActionReference*>,
    getByIndex<typeType, readClass, DescriptorClassID*>,
    getByIndex<typeGlobalClass, readClass, DescriptorClassID*>,
    getByIndex<typeAlias, readAlias, AliasHandle*>,
    getByIndex<typeRawData, readDataLength, int32*>,
    getByIndex<typeRawData, readData, void*>};

// --- control -------------------------------------------------------------------------------

SPErr cPlay(PIActionDescriptor* result, DescriptorEventID event, PIActionDescriptor descriptor,
            PIDialogPlayOptions options) {
    ActionHost* host = enter("Play");
    if (!host) {
        return kBad;
    }
    Descriptor played;
    if (descriptor) {
        const Descriptor* given = host->descriptors().find(descriptor);
        if (!given) {
            return kBad;
        }
        played = *given;
    }
    if (result) {
        *result = nullptr;
    }
    std::optional<Descriptor> answer;
    const OSErr e = host->play(event, played, options, answer);
    if (e == noErr && result && answer) {
        *result = host->descriptors().make(std::move(*answer));
    }
    return e;
}
SPErr cGet(PIActionDescriptor* result, PIActionReference reference) {
    ActionHost* host = enter("Get");
    const std::vector<ReferenceElement>* r = referenceOf(host, reference);
    if (!r || !result) {
        return kBad;
    }
    *result = nullptr;
    Descriptor answer;
    const OSErr e = host->get(*r, answer);
    if (e == noErr) {
        *result = host->descriptors().make(std::move(answer));
    }
    return e;
}
SPErr cStringIDToTypeID(const char* stringID, DescriptorClassID* typeID) {
    if (!enter("StringIDToTypeID") || !stringID || !typeID || !*stringID) {
        return kBad;
    }
    *typeID = typeIdOfString(stringID);
    return kSPNoError;
}
SPErr cTypeIDToStringID(DescriptorClassID typeID, char* stringID, uint32 maxLength) {
    if (!enter("TypeIDToStringID")) {
        return kBad;
    }
    std::optional<std::string> word = stringOfTypeId(typeID);
    if (!word) {
        const char bytes[4] = {char(typeID >> 24), char(typeID >> 16), char(typeID >> 8),
                               char(typeID)};
        word = std::string(bytes, 4);
    }
    if (!stringID || maxLength <= word->size()) {
        return kBad;
    }
    return copyText(*word, stringID, maxLength);
}
SPErr cAddNotify(SPPluginRef plugin, DescriptorEventID event, PIEventNotifierProc notifier,
                 void* data) {
    ActionHost* host = enter("AddNotify");
    return host ? host->addNotify(plugin, event, notifier, data) : kBad;
}
SPErr cRemoveNotify(SPPluginRef plugin, DescriptorEventID event) {
    ActionHost* host = enter("RemoveNotify");
    return host ? host->removeNotify(plugin, event) : kBad;
}
SPErr cSuspendHistory(PIActionReference document, PIHistoryProc proc, void* data, ASZString name) {
    ActionHost* host = enter("SuspendHistory");
    std::string text;
    if (!host || !referenceOf(host, document) || !proc || !zText(name, text)) {
        return kBad;
    }
    host->log().line("history " + text);
    return proc(data);
}

const PSActionControlProcs1 kControlProcs1 = {cPlay, cGet, cStringIDToTypeID, cTypeIDToStringID};
const PSActionControlProcs kControlProcs = {
    cPlay, cGet, cStringIDToTypeID, cTypeIDToStringID, cAddNotify, cRemoveNotify, cSuspendHistory};

// --- registry ------------------------------------------------------------------------------

SPErr gRegister(const char* key, PIActionDescriptor descriptor, Boolean) {
    ActionHost* host = enter("Register");
    const Descriptor* d = descriptorOf(host, descriptor);
    if (!d || !key) {
        return kBad;
    }
    host->registry()[key] = *d;
    return kSPNoError;
}
SPErr gErase(const char* key) {
    ActionHost* host = enter("Erase");
    if (!host || !key) {
        return kBad;
    }
    return host->registry().erase(key) ? kSPNoError : kMissing;
}
SPErr gGet(const char* key, PIActionDescriptor* descriptor) {
    ActionHost* host = enter("Get");
    if (!host || !key || !descriptor) {
        return kBad;
    }
    const auto found = host->registry().find(key);
    if (found == host->registry().end()) {
        *descriptor = nullptr;
        return kMissing;
    }
    *descriptor = host->descriptors().make(found->second);
    return kSPNoError;
}

const PSDescriptorRegistryProcs kRegistryProcs = {gRegister, gErase, gGet};

}  // namespace

const void* ActionHost::ownSuite(const std::string& name, int32 version) {
    if (name == kPSActionDescriptorSuite && version == kPSActionDescriptorSuiteVersion2) {
        return &kDescriptorProcs;
    }
    if (name == kPSActionReferenceSuite && version == kPSActionReferenceSuiteVersion2) {
        return &kReferenceProcs;
    }
    if (name == kPSActionListSuite && version == kPSActionListSuiteVersion1) {
        return &kListProcs;
    }
    if (name == kPSActionControlSuite && version == kPSActionControlSuiteVersion2) {
        return &kControlProcs;
    }
    if (name == kPSActionControlSuite1 && version == kPSActionControlSuiteVersion1) {
        return &kControlProcs1;
    }
    if (name == kPSDescriptorRegistrySuite && version == kPSDescriptorRegistrySuiteVersion1) {
        return &kRegistryProcs;
    }
    if (name == kPSUIHooksSuite && version == kPSUIHooksSuiteVersion1) {
        static const char kNoHooks = 0;
        return &kNoHooks;
    }
    return nullptr;
}

}  // namespace orvane::host
