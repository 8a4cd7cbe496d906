// The parameter sets of the output-sharpening presets, kept as text entries in a
// preferences store.
#include <cmath>

#include "classic/params/ParamObject.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"

namespace {

// For filter "KSW_3_0.OutputSharpening" and set "3" this gives "KSW_3_0.OutputSharpening[3].", and
// the parameter's full name, filter included, follows it. The closing bracket keeps set 1 from
// matching the keys of set 10.
wxString SetKey(const wxString& filter, const wxString& set) {
    return filter + "[" + set + "].";
}

// Plain decimal, so the number 3 and the text "3" name the same set.
wxString SetName(int set) {
    return wxString::Format("%d", set);
}

// Keys of a group in enumeration order.
std::vector<wxString> EntryKeys(wxConfigBase* preferences) {
    // The keys are gathered before the caller acts on them, as a wxConfig enumeration should not
    // be mixed with changes to the store. Entries of the current group are listed, not those of
    // its subgroups.
    std::vector<wxString> keys;
    wxString key;
    long cookie = 0;
    for (bool more = preferences->GetFirstEntry(key, cookie); more;
         more = preferences->GetNextEntry(key, cookie)) {
        keys.push_back(key);
    }
    return keys;
}

// An empty list matches nothing, so a form with no parts to leave out excludes no key.
bool HasAny(const wxString& text, const std::vector<const char*>& parts) {
    for (const char* part : parts) {
        if (text.Contains(part)) {
            return true;
        }
    }
    return false;
}

bool BeginsWithAny(const wxString& text, const wxString& stem,
                   const std::vector<const char*>& parts) {
    for (const char* part : parts) {
        if (text.StartsWith(stem + part)) {
            return true;
        }
    }
    return false;
}

// A key of the set that is a parameter's value: no control point, ".fixmode" or ".values".
bool IsValueKey(const wxString& key, const wxString& setKey) {
    // "Handle" counts only directly after the set's prefix, whereas ".fixmode" and ".values" rule
    // a key out wherever they stand in it.
    return key.StartsWith(setKey) && !key.StartsWith(setKey + "Handle") &&
           !HasAny(key, {".fixmode", ".values"});
}

int MeasurementUnit() {
    const long fallback = Translation::GetRegion() == "en" ? 0 : 1;
    // `false` keeps wxWidgets from creating a configuration when there is none; the region's
    // default then decides.
    wxConfigBase* global = wxConfigBase::Get(false);
    return global ? static_cast<int>(global->ReadLong("MeasurementUnit", fallback))
                  : static_cast<int>(fallback);
}

// Printed sizes and the halftone ruling are stored in one unit and shown in the user's:
// a stored value as the slider in the user's unit shows it.
wxString ToUserUnit(const wxString& name, const wxString& value) {
    const bool ruling = name == "KSW_3_0.OutputSharpening.PrintResolution.HalftonePanel";
    const bool printedSize = name == "KSW_3_0.OutputSharpening.ImageSizeSlider.Width" ||
                             name == "KSW_3_0.OutputSharpening.ImageSizeSlider.Height";
    if (!ruling && !printedSize) {
        return value;
    }
    const int unit = MeasurementUnit();
    // The ruling is converted only for unit 1 and the printed sizes only for unit 0; in the other
    // cases the stored text is returned as it is.
    if ((ruling && unit != 1) || (printedSize && unit != 0)) {
        return value;
    }
    // Text that is not a whole number throughout counts as 0.
    long stored = 0;
    if (!value.ToLong(&stored)) {
        stored = 0;
    }
    // Adding 0.5 before the cast rounds to the nearest whole number: a stored 30 gives 11.81 and
    // is shown as 12, and 133 gives 52.36 and is shown as 52.
    const int shown = static_cast<int>(static_cast<float>(stored) / 2.54f + 0.5f);
    return wxString::Format("%d", shown);
}

}  // namespace

const ParameterSetForm& DynamicParametersHostZUZ::SharpeningForm() {
    static const ParameterSetForm form{
        {"Handle", "Inking"}, {"Inking"}, {"ColorRangesPanel", "Inking"}, {}, ToUserUnit};
    return form;
}

const ParameterSetForm& DynamicParametersHostZUZ::SetForm() const {
    return SharpeningForm();
}

void DynamicParametersHostZUZ::StoreParams(const wxString& filter, const wxString& set,
                                           wxConfigBase* preferences) const {
    if (!preferences) {
        return;
    }
    const wxString own = filter + ".";
    const wxString key = SetKey(filter, set);
    for (const auto& entry : _params) {
        const wxString& name = entry.first;
        // Parameters of other filters are passed over. The form's names are matched right after
        // "filter.", so the same word further along a name does not keep it out.
        if (name.StartsWith(own) && !BeginsWithAny(name, own, SetForm().unsetNames)) {
            entry.second->WriteToConfig(preferences, key + name);
        }
    }
}

void DynamicParametersHostZUZ::LoadParams(const wxString& filter, const wxString& set,
                                          wxConfigBase* preferences) {
    if (!preferences) {
        return;
    }
    const ParameterSetForm& form = SetForm();
    const wxString key = SetKey(filter, set);
    // The stored keys drive the loop, not the parameters held, so an entry whose parameter does
    // not exist yet can still be applied. A parameter without an entry keeps its present value.
    for (const wxString& entryKey : EntryKeys(preferences)) {
        if (!IsValueKey(entryKey, key) || HasAny(entryKey, form.unloadedParts)) {
            continue;
        }
        const wxString name = entryKey.Mid(key.length());
        wxString value;
        if (!preferences->Read(entryKey, &value)) {
            value.clear();
        }
        if (form.toShownUnit) {
            value = form.toShownUnit(name, value);
        }
        // When the value cannot be set directly under its name, the name's ancestors are tried.
        if (!SetParamValue(name, value, true, true)) {
            ApplyThroughAncestor(name, value);
        }
    }
}

void DynamicParametersHostZUZ::ApplyThroughAncestor(const wxString& name, const wxString& value) {
    const bool point = value.Contains("(") && value.Contains(",") && value.Contains(")");
    // The last part is dropped step by step: "A.B.C" tries "A.B", then "A", then ends, because
    // BeforeLast gives an empty string once no dot is left. If none of these is held, the value is
    // dropped.
    for (wxString ancestor = name.BeforeLast('.'); !ancestor.empty();
         ancestor = ancestor.BeforeLast('.')) {
        ParamObject* held = Find(ancestor);
        if (!held) {
            continue;
        }
        // Text with both brackets and a comma, such as "(12,30)", is set as a point, anything else
        // as an integer.
        if (point) {
            SetPointParam(name, value);
        } else {
            SetIntParam(name, value);
        }
        // The nearest held ancestor that has a control lends it to the parameter, and the search
        // ends. The value is set before the control is attached, so the control is updated from
        // the new value. An ancestor without a control lets the search go on upward.
        if (DynamicControlInterface* control = held->GetControl()) {
            SetParamControl(name, control, false);
            if (ParamObject* made = Find(name)) {
                made->UpdateControl(name, control);
            }
            return;
        }
    }
}

void DynamicParametersHostZUZ::DeleteParams(const wxString& filter, const wxString& set,
                                            wxConfigBase* preferences) {
    if (!preferences) {
        return;
    }
    const ParameterSetForm& form = SetForm();
    const wxString key = SetKey(filter, set);
    const wxString own = filter + ".";
    // This first pass only asks whether the set has an entry that may be deleted; if not, the
    // store is left untouched.
    bool anySetEntry = false;
    for (const wxString& entryKey : EntryKeys(preferences)) {
        if (IsValueKey(entryKey, key) && !HasAny(entryKey, form.undeletedParts)) {
            anySetEntry = true;
            break;
        }
    }
    if (!anySetEntry) {
        return;
    }
    // Deletion goes by the parameters held, not by the keys found above, so a stored entry whose
    // parameter is not held stays. Names containing one of the form's protected parts stay too.
    for (const auto& entry : _params) {
        if (entry.first.StartsWith(own) && !HasAny(entry.first, form.undeletedParts)) {
            // `true` also removes the group if this was its last entry. A parameter that was never
            // stored has nothing to delete, and the result is not looked at.
            preferences->DeleteEntry(key + entry.first, true);
        }
    }
}

void DynamicParametersHostZUZ::StoreParams(const wxString& filter, int set,
                                           wxConfigBase* preferences) const {
    StoreParams(filter, SetName(set), preferences);
}

void DynamicParametersHostZUZ::LoadParams(const wxString& filter, int set,
                                          wxConfigBase* preferences) {
    LoadParams(filter, SetName(set), preferences);
}

void DynamicParametersHostZUZ::DeleteParams(const wxString& filter, int set,
                                            wxConfigBase* preferences) {
    DeleteParams(filter, SetName(set), preferences);
}
