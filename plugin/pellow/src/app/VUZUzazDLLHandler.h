#pragma once

#include <map>
#include <memory>

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "plugin/pellow/src/app/VUZUzazFilterInstance.h"

// The binding of the built-in filter module, reached only through its exports, as a module
// loaded from a file would be: it lists the module's filters (in the order of the filter
// order file when there is one, else by display name) and makes, once per filter, its host
// record, its module instance and its filter object, which stay until the module is
// unbound. Unknown identifiers get empty answers. Used on the main thread only.
class VUZUzazDLLHandler {
public:
    // 2: the module supplies no function table.
    static constexpr int kNoModule = 2;

    VUZUzazDLLHandler(FilterRecord* record, pellow::ParameterStore* store, const wxSize& imageSize,
                      const wxRect& filterRect, int imageMode);
    ~VUZUzazDLLHandler();
    VUZUzazDLLHandler(const VUZUzazDLLHandler&) = delete;
    VUZUzazDLLHandler& operator=(const VUZUzazDLLHandler&) = delete;

    // Opens the module and, with `enumerate`, lists its filters. 0, or kNoModule.
    int LoadZUZ(const wxString& modulePath, bool enumerate);
    void UnloadZUZ();
    // Appends the identifiers of the order file's first filter section (its second for a
    // Japanese interface when the first names another language); false, changing nothing,
    // without a readable file or a "twirler" element.
    bool InitFilterIDOrder(const wxString& path);
    // The module's own texts, from "loc/<module>.loc" beside it, under the translation
    // prefix; nothing without a path, a prefix or the file.
    void LoadTranslation(const wxString& modulePath);
    void SetTranslationPrefix(const wxString& prefix) { _translationPrefix = prefix; }

    void ListFilterIDs(wxArrayString* out, bool ordered);
    wxString GetFilterName(const wxString& id) const;
    bool IsFilterID(const wxString& id) const { return Find(id) != nullptr; }
    bool IsControlPointFilter(const wxString& id) const;
    void SetControlPointUsage(const wxString& id, bool uses);
    wxString GetUIDescription(const wxString& id);
    _zuzEntryInstance* GetZUZEntryInstance(const wxString& id);
    ZUZFilterObject* GetFilterObject(const wxString& id);
    long GetStaticIndx(const wxString&) const { return 0; }
    long GetDynamicIndx(const wxString& id) const;
    // The filter's kinds of control point by type name, for the dialog to file its own kinds
    // in; null for an unknown identifier.
    ControlPointDefinitionHash* GetControlPointDefinitions(const wxString& id) const;
    const wxArrayString& FilterOrder() const { return _filterOrder; }

    VUZUzaz* SetupVUZUzaz(VUZUzazFilterInstance* filter);
    _zuzEntryInstance* SetupZUZEntryInstance(VUZUzazFilterInstance* filter);

private:
    VUZUzazFilterInstance* Find(const wxString& id) const;

    pellow::ParameterStore* _store;
    wxSize _imageSize;
    wxRect _filterRect;
    int _imageMode;
    FilterRecord* _record;
    _zuzFunctions* _functions = nullptr;
    unsigned long _nextDynamicIndex = 0;
    std::map<wxString, std::unique_ptr<VUZUzazFilterInstance>> _filters;
    wxArrayString _filterOrder;
    wxString _translationPrefix;
};
