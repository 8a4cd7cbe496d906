#include "plugin/pellow/src/app/VUZUzazDLLHandler.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include <wx/filename.h>

#include "common/libs/stdlib-classic/LanguageSDK/DOMElement.h"
#include "common/libs/stdlib-classic/LanguageSDK/DOMParser.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/pellow/ipmmodule/ModuleEntry.h"

namespace {

using GUI_Common::DOMElement;
using GUI_Common::DOMNode;

std::vector<const DOMElement*> Elements(const DOMNode* node) {
    std::vector<const DOMElement*> elements;
    if (node && node->children()) {
        for (const auto& child : *node->children()) {
            if (const auto* element = dynamic_cast<const DOMElement*>(child.get())) {
                elements.push_back(element);
            }
        }
    }
    return elements;
}

const DOMElement* FirstNamed(const DOMNode* node, const char* name) {
    for (const DOMElement* element : Elements(node)) {
        if (element->nodeName() == name) {
            return element;
        }
    }
    return nullptr;
}

// The element after `element` among its parent's children.
const DOMElement* NextSibling(const DOMElement* element) {
    const std::vector<const DOMElement*> siblings = Elements(element->parentNode());
    const auto at = std::find(siblings.begin(), siblings.end(), element);
    return at != siblings.end() && at + 1 != siblings.end() ? *(at + 1) : nullptr;
}

}  // namespace

VUZUzazDLLHandler::VUZUzazDLLHandler(FilterRecord* record, pellow::ParameterStore* store,
                                     const wxSize& imageSize, const wxRect& filterRect,
                                     int imageMode)
    : _store(store),
      _imageSize(imageSize),
      _filterRect(filterRect),
      _imageMode(imageMode),
      _record(record) {}

VUZUzazDLLHandler::~VUZUzazDLLHandler() {
    UnloadZUZ();
}

int VUZUzazDLLHandler::LoadZUZ(const wxString& modulePath, bool enumerate) {
    UnloadZUZ();
    zuzOpen();
    if (!enumerate) {
        return 0;
    }
    _functions = IPMGETFUNCTIONS();
    if (!_functions || !_functions->getInfo) {
        _functions = nullptr;
        return kNoModule;
    }
    LoadTranslation(modulePath);
    const _zuzModuleInfo* info = _functions->getInfo();
    for (const _zuzEntryInfo* entry = info ? info->entries : nullptr; entry; entry = entry->next) {
        if (!entry->id) {
            continue;
        }
        const wxString id = wxString::FromAscii(entry->id);
        if ((!_filterOrder.empty() && _filterOrder.Index(id, true) == wxNOT_FOUND) ||
            _filters.count(id)) {
            continue;
        }
        const wxString name = entry->name ? Translation::GetString(entry->name) : wxString();
        const long index = static_cast<long>(_filters.size());
        _filters[id] = std::make_unique<VUZUzazFilterInstance>(id, index, name);
    }
    return 0;
}

void VUZUzazDLLHandler::UnloadZUZ() {
    _filters.clear();
    _functions = nullptr;
    zuzClose();
}

bool VUZUzazDLLHandler::InitFilterIDOrder(const wxString& path) {
    if (path.empty() || !wxFileName::FileExists(path)) {
        return false;
    }
    std::ifstream file(path.utf8_string(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    GUI_Common::DOMParser parser;
    const std::unique_ptr<GUI_Common::DOMDocument> document = parser.parseString(text.str());
    const auto* root = document ? dynamic_cast<const DOMElement*>(document->getRoot()) : nullptr;
    if (!root) {
        return false;
    }
    const DOMElement* section = root;
    if (root->nodeName() == "root") {
        const std::vector<const DOMElement*> children = Elements(root);
        section = children.empty() ? nullptr : children.front();
    }
    if (section && section->nodeName() == "localization") {
        const std::vector<const DOMElement*> children = Elements(section);
        const wxString language = Translation::GetLanguage();
        if (!children.empty() && children.front()->nodeName() == "language" && language == "ja" &&
            wxString::FromUTF8(children.front()->textContent()) != language) {
            section = NextSibling(section);
        }
    }
    const DOMElement* twirler = section ? FirstNamed(section, "twirler") : nullptr;
    if (!twirler) {
        return false;
    }
    for (const DOMElement* tab : Elements(twirler)) {
        if (tab->nodeName() != "tab") {
            continue;
        }
        for (const DOMElement* group : Elements(tab)) {
            for (const DOMElement* param : Elements(group)) {
                if (param->nodeName() != "param") {
                    continue;
                }
                const std::vector<const DOMElement*> inner = Elements(param);
                const std::string id = !inner.empty() && inner.front()->nodeName() == "string"
                                           ? inner.front()->textContent()
                                           : param->valueOfAttributeNamed("name");
                _filterOrder.Add(wxString::FromUTF8(id));
            }
        }
    }
    return true;
}

void VUZUzazDLLHandler::LoadTranslation(const wxString& modulePath) {
    if (modulePath.empty() || _translationPrefix.empty()) {
        return;
    }
    wxString file = modulePath.AfterLast('/');
    file.Replace(".zuz", ".loc");
    const wxString catalogue = modulePath.BeforeLast('/') + "/loc/" + file;
    if (wxFileName::FileExists(catalogue)) {
        Translation::Init(catalogue, _translationPrefix);
    }
}

VUZUzazFilterInstance* VUZUzazDLLHandler::Find(const wxString& id) const {
    const auto found = _filters.find(id);
    return found == _filters.end() ? nullptr : found->second.get();
}

void VUZUzazDLLHandler::ListFilterIDs(wxArrayString* out, bool ordered) {
    if (!out) {
        return;
    }
    out->clear();
    if (!ordered) {
        for (const auto& entry : _filters) {
            out->Add(entry.first);
        }
        return;
    }
    if (!_filterOrder.empty()) {
        for (const wxString& id : _filterOrder) {
            if (_filters.count(id)) {
                out->Add(id);
            }
        }
        return;
    }
    std::vector<const VUZUzazFilterInstance*> byName;
    for (const auto& entry : _filters) {
        byName.push_back(entry.second.get());
    }
    std::stable_sort(byName.begin(), byName.end(),
                     [](const auto* a, const auto* b) { return a->name.compare(b->name) < 0; });
    for (const VUZUzazFilterInstance* filter : byName) {
        out->Add(filter->id);
    }
    _filterOrder = *out;
}

wxString VUZUzazDLLHandler::GetFilterName(const wxString& id) const {
    const VUZUzazFilterInstance* filter = Find(id);
    return filter ? filter->name : wxString();
}

bool VUZUzazDLLHandler::IsControlPointFilter(const wxString& id) const {
    const VUZUzazFilterInstance* filter = Find(id);
    return filter && filter->usesControlPoints;
}

void VUZUzazDLLHandler::SetControlPointUsage(const wxString& id, bool uses) {
    if (VUZUzazFilterInstance* filter = Find(id)) {
        filter->usesControlPoints = uses;
    }
}

long VUZUzazDLLHandler::GetDynamicIndx(const wxString& id) const {
    const VUZUzazFilterInstance* filter = Find(id);
    return filter ? filter->dynamicIndex : -1;
}

ControlPointDefinitionHash* VUZUzazDLLHandler::GetControlPointDefinitions(
    const wxString& id) const {
    VUZUzazFilterInstance* filter = Find(id);
    return filter ? filter->GetControlPointDefinitions() : nullptr;
}

VUZUzaz* VUZUzazDLLHandler::SetupVUZUzaz(VUZUzazFilterInstance* filter) {
    if (!filter->host) {
        filter->host = std::make_unique<VUZUzaz>(_record, filter->id, _store);
        filter->dynamicIndex = static_cast<long>(_nextDynamicIndex++);
    }
    return filter->host.get();
}

_zuzEntryInstance* VUZUzazDLLHandler::SetupZUZEntryInstance(VUZUzazFilterInstance* filter) {
    VUZUzaz* host = SetupVUZUzaz(filter);
    if (!filter->instance && _functions && _functions->createInstance) {
        // What the filter writes into existing parameters while it starts is undone.
        const auto lock = _store ? _store->Lock() : std::unique_lock<std::recursive_mutex>();
        if (_store) {
            _store->BeginIgnore();
        }
        filter->instance = _functions->createInstance(host->Host(), filter->asciiId.c_str());
        if (_store) {
            _store->EndIgnore();
        }
    }
    return filter->instance;
}

_zuzEntryInstance* VUZUzazDLLHandler::GetZUZEntryInstance(const wxString& id) {
    VUZUzazFilterInstance* filter = Find(id);
    return filter ? SetupZUZEntryInstance(filter) : nullptr;
}

wxString VUZUzazDLLHandler::GetUIDescription(const wxString& id) {
    VUZUzazFilterInstance* filter = Find(id);
    if (!filter) {
        return wxString();
    }
    if (filter->uiDescription.empty()) {
        if (_zuzEntryInstance* instance = SetupZUZEntryInstance(filter)) {
            ZUZ_CALL_GETUIDESCRIPTION call{};
            instance->getUIDescription(instance, &call);
            if (call.description) {
                filter->uiDescription = wxString::FromUTF8(call.description);
            }
        }
    }
    return filter->uiDescription;
}

ZUZFilterObject* VUZUzazDLLHandler::GetFilterObject(const wxString& id) {
    VUZUzazFilterInstance* filter = Find(id);
    if (!filter) {
        return nullptr;
    }
    if (!filter->filterObject) {
        _zuzEntryInstance* instance = SetupZUZEntryInstance(filter);
        filter->filterObject = std::make_unique<ZUZFilterObject>(
            instance, _store, _imageSize, _filterRect,
            ZUZFilterObject::GetBestSupportedMode(_imageMode), filter->id);
    }
    return filter->filterObject.get();
}
