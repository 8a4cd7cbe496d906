// The control points of the selected filter, kept in two forms at once: the on-image points
// of the overlay list and their parameters under "F.Handle[n]". List position, point number
// and parameter number agree after every operation, and "F.HandleCount" is the list count.
#include <algorithm>
#include <vector>

#include <wx/confbase.h>

#include "classic/controls/ParamType.h"
#include "classic/host/ExtColourInfo.h"
#include "classic/host/PSDim.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/params/PrefixedParams.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/navigator/Navigator.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogVariant.h"
#include "plugin/keswick/host_dialog/art/Cursors.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelOutputSharpening.h"
#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"

using vuzuzaz::HandleName;

namespace {

constexpr double kNewPointSize = 0.3;
const char kSharpeningType[] = "sharpening";
const char kSelectionType[] = "selection";
// The fields a sharpening point carries besides its type, position, size and colour.
const char* const kSharpeningFields[] = {"opacity", "focus", "structure", "diffusion", "Inking"};

PreviewChildObject* ObjectAt(PreviewChildObjectList* list, size_t index) {
    size_t i = 0;
    for (PreviewChildObject* object : *list) {
        if (i++ == index) {
            return object;
        }
    }
    return nullptr;
}

void CopyIntField(DynamicParametersHostZUZ* store, const wxString& from, const wxString& to,
                  const char* field) {
    long value = 0;
    if (store->GetIntParam(from + "." + field, &value)) {
        store->SetIntParam(to + "." + field, value, false);
    }
}

void CopyDoubleField(DynamicParametersHostZUZ* store, const wxString& from, const wxString& to,
                     const char* field) {
    double value = 0;
    if (store->GetDoubleParam(from + "." + field, &value)) {
        store->SetDoubleParam(to + "." + field, value, false);
    }
}

void CopyStringField(DynamicParametersHostZUZ* store, const wxString& from, const wxString& to,
                     const char* field) {
    wxString value;
    if (store->GetStringParam(from + "." + field, &value)) {
        store->SetStringParam(to + "." + field, value, false);
    }
}

void CopyPointField(DynamicParametersHostZUZ* store, const wxString& from, const wxString& to,
                    const char* field) {
    wxPoint value;
    if (store->GetPointParam(from + "." + field, &value)) {
        store->SetPointParam(to + "." + field, value, false);
    }
}

void CopyColourField(DynamicParametersHostZUZ* store, const wxString& from, const wxString& to) {
    stExtColourInfo value{};
    if (store->GetColorExtParam(from + ".col", &value)) {
        store->SetColorExtParam(to + ".col", &value, false);
    }
}

}  // namespace

VUZUzazDialog::SharpeningStart VUZUzazDialog::SharpeningStartValues() const {
    SharpeningStart start;
    const wxConfigBase* config = wxConfigBase::Get(false);
    if (config && config->ReadLong("CPSettings", 0) != 0) {
        parameters->GetIntParam("KSW_3_0.OutputSharpening.FocusSlider", &start.focus);
        parameters->GetIntParam("KSW_3_0.OutputSharpening.StructureSlider", &start.structure);
        parameters->GetIntParam("KSW_3_0.OutputSharpening.DiffusionSlider", &start.diffusion);
        parameters->GetIntParam("KSW_3_0.OutputSharpening.MasterStrength", &start.strength);
    }
    return start;
}

bool VUZUzazDialog::GetColour(const wxPoint& pos, stExtColourInfo* info) {
    unsigned short values[4] = {};
    if (!preview || !preview->GetPixelNative(pos, values)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        info->native[i] = int16_t(values[i]);
        info->rgb[i] = int16_t(colourMode == 2 ? values[0] : values[i]);
    }
    info->mode = colourMode;
    return true;
}

stExtColourInfo VUZUzazDialog::ColourOrZeros(const wxPoint& pos) {
    stExtColourInfo colour{};
    colour.mode = colourMode;
    GetColour(pos, &colour);
    return colour;
}

void VUZUzazDialog::AddCtrlPoint() {
    ArmAddTool("KSW_3_0.controlpoint.BtnAddSelectionCP100", selectedFilter + ".controlpoint",
               wxString());
}

void VUZUzazDialog::ArmAddTool(const wxString& buttonName, const wxString& previewTool,
                               const wxString& navigatorTool) {
    armedAddButtonName = buttonName;
    parameters->SetBoolParam(buttonName, true, true);
    if (preview) {
        preview->SetMouseModeTool(previewTool, CursorAddCP_xpm, nullptr, 10, 10, -1, -1);
        if (previewControlPanel) {
            previewControlPanel->SelectTool(-1);
        }
        if (navigator && navigator->IsInPinMode()) {
            navigator->EndPinMode(true);
        }
    }
    if (navigator) {
        navigator->SetMouseModeTool(navigatorTool, CursorAddCP_xpm, nullptr, 10, 10, -1, -1);
    }
}

void VUZUzazDialog::ReleaseAddButton() {
    if (!armedAddButtonName.empty()) {
        parameters->SetBoolParam(armedAddButtonName, false, true);
        armedAddButtonName.clear();
    }
}

void VUZUzazDialog::AddSharpeningCP(const wxPoint& pos) {
    const long n = long(GetPointList()->GetCount());
    const SharpeningStart start = SharpeningStartValues();
    parameters->SetIntParam(HandleName(selectedFilter, n, "opacity"), start.strength, false);
    parameters->SetIntParam(HandleName(selectedFilter, n, "focus"), start.focus, false);
    parameters->SetIntParam(HandleName(selectedFilter, n, "structure"), start.structure, false);
    parameters->SetIntParam(HandleName(selectedFilter, n, "diffusion"), start.diffusion, false);
    parameters->SetIntParam(HandleName(selectedFilter, n, "Inking"), 0, false);
    parameters->SetIntParam(HandleName(selectedFilter, n, "EffectActive"), 1, false);
    parameters->SetStringParam(HandleName(selectedFilter, n, "type"), kSharpeningType, false);
    parameters->SetDoubleParam(HandleName(selectedFilter, n, "size"), kNewPointSize, false);
    parameters->SetPointParam(HandleName(selectedFilter, n, "pos"), pos, false);
    const stExtColourInfo colour = ColourOrZeros(pos);
    parameters->SetColorExtParam(HandleName(selectedFilter, n, "col"), &colour, false);
    parameters->SetIntParam(selectedFilter + ".HandleCount", n + 1, false);
    CreateCP(selectedFilter, (unsigned long)n);
}

void VUZUzazDialog::AddSelectionCP(const wxString& filter, const wxPoint& pos, int opacity) {
    const long n = long(GetPointList()->GetCount());
    parameters->SetStringParam(HandleName(filter, n, "type"), kSelectionType, false);
    parameters->SetDoubleParam(HandleName(filter, n, "size"), kNewPointSize, false);
    parameters->SetIntParam(HandleName(filter, n, "opacity"), opacity, false);
    parameters->SetIntParam(HandleName(filter, n, "EffectActive"), 1, false);
    parameters->SetPointParam(HandleName(filter, n, "pos"), pos, false);
    const stExtColourInfo colour = ColourOrZeros(pos);
    parameters->SetColorExtParam(HandleName(filter, n, "col"), &colour, false);
    parameters->SetIntParam(filter + ".HandleCount", n + 1, false);
    if (n == 0) {
        // The first point decides the base: one that adds the effect starts from none, one
        // that blocks it from all of it; a base the user set stays.
        long base = 0;
        parameters->GetIntParam(filter + ".BaseEffectSlider", &base);
        if (base == 0 || base == 100) {
            parameters->SetIntParam(filter + ".BaseEffectSlider", 100 - opacity, true);
        }
    }
    CreateCP(filter, (unsigned long)n);
}

PreviewChildObject* VUZUzazDialog::CreateCP(const wxString& filter, unsigned long n) {
    if (parameters->GetIntParam(filter + ".HandleCount") != long(n) + 1) {
        return nullptr;
    }
    PreviewChildGenericControlPoint* point = CreateCPFromParams(filter, n);
    ParamChange(true);
    GetPointList()->UpdateVal(point, wxString(), 0, 0);
    return point;
}

PreviewChildGenericControlPoint* VUZUzazDialog::CreateCPFromParams(const wxString& filter,
                                                                   unsigned long n) {
    const wxString handle = HandleName(filter, long(n));
    wxString type;
    if (!parameters->GetStringParam(handle + ".type", &type)) {
        return nullptr;
    }
    ControlPointDefinition* definition = GetDefinition(type);
    wxPoint pos;
    const bool known = type == kSelectionType || type == kSharpeningType;
    if (known && !parameters->GetPointParam(handle + ".pos", &pos)) {
        return nullptr;
    }
    if (!known || !definition) {
        parameters->SetParamControl(handle, nullptr, false);
        return nullptr;
    }
    PreviewChildObjectList* list = GetPointList();
    const size_t k = list->GetCount();
    const wxRect imageRect = filterRecord ? PSDimGetFilterRect(filterRecord) : wxRect();
    auto* point =
        new PreviewChildGenericControlPoint(list, imageRect, GetFont(), pos, &cpDefinitions, type);
    point->SetNr(int(k));
    double size = 0;
    if (parameters->GetDoubleParam(handle + ".size", &size)) {
        point->SetRelRadius(size);
    }
    for (int i = 0; i < definition->GetSliderCount(); ++i) {
        const _SliderDefinition* slider = definition->GetSliderDefinition(i);
        const wxString name = handle + "." + slider->name;
        long whole = 0;
        double value = 0;
        if (slider->isInteger && parameters->GetIntParam(name, &whole)) {
            point->SetParam(slider->name, double(whole));
        } else if (!slider->isInteger && parameters->GetDoubleParam(name, &value)) {
            point->SetParam(slider->name, value);
        }
    }
    if (DialogVariant().RestoresSliderDisplay()) {
        const wxConfigBase* config = wxConfigBase::Get(false);
        const long sliders = config ? config->ReadLong("CPSliders", 0) : 0;
        point->SetAdvancedState(sliders == 1);
        if (sliders == 2 && k > 0) {
            if (auto* before =
                    dynamic_cast<PreviewChildGenericControlPoint*>(ObjectAt(list, k - 1))) {
                point->SetAdvancedState(before->GetAdvancedState());
            }
        }
    }
    parameters->SetParamControl(handle, point, false);
    return point;
}

void VUZUzazDialog::RecreateControlPoints(bool atStart) {
    const long count = parameters->GetIntParam(selectedFilter + ".HandleCount");
    if (count <= 0 || !GetPointList()->IsEmpty()) {
        return;
    }
    PreviewChildGenericControlPoint* last = nullptr;
    for (long n = 0; n < count; ++n) {
        if (atStart) {
            parameters->SetStringParam(HandleName(selectedFilter, n, "type"), kSharpeningType,
                                       false);
        } else {
            parameters->SetIntParam(HandleName(selectedFilter, n, "EffectActive"), 1, false);
        }
        parameters->SetIntParam(HandleName(selectedFilter, n, "Inking"), 0, false);
        if (PreviewChildGenericControlPoint* point = CreateCPFromParams(selectedFilter, n)) {
            last = point;
        }
        if (atStart) {
            ParamChange(true);
        }
    }
    GetPointList()->UpdateVal(last, wxString(), 0, 0);
}

PreviewChildObject* VUZUzazDialog::DuplicateCP(const wxString& filter, int n) {
    const long m = long(GetPointList()->GetCount());
    parameters->SetIntParam(filter + ".HandleCount", m + 1, false);
    const wxString from = HandleName(filter, n);
    const wxString to = HandleName(filter, m);
    CopyStringField(parameters, from, to, "type");
    const wxString type = parameters->GetStringParam(to + ".type");
    CopyPointField(parameters, from, to, "pos");
    CopyColourField(parameters, from, to);
    CopyDoubleField(parameters, from, to, "size");
    if (type == kSharpeningType) {
        for (const char* field : kSharpeningFields) {
            CopyIntField(parameters, from, to, field);
        }
        CopyIntField(parameters, from, to, "EffectActive");
    } else {
        CopyIntField(parameters, from, to, "EffectActive");
        if (ControlPointDefinition* definition = GetDefinition(type)) {
            for (int i = 0; i < definition->GetSliderCount(); ++i) {
                const _SliderDefinition* slider = definition->GetSliderDefinition(i);
                const wxCharBuffer field = slider->name.utf8_str();
                if (slider->isInteger) {
                    CopyIntField(parameters, from, to, field.data());
                } else {
                    CopyDoubleField(parameters, from, to, field.data());
                }
            }
        }
    }
    return CreateCP(filter, (unsigned long)m);
}

void VUZUzazDialog::HandleDuplicateSelectedCtrlPoints() {
    PreviewChildObjectList* list = GetPointList();
    const wxRect image = preview ? preview->GetPreviewRect() : wxRect();
    std::vector<size_t> copies;
    // Copies are appended behind the walk unselected, so none is copied again.
    for (size_t i = 0; i < list->GetCount(); ++i) {
        auto* source = dynamic_cast<PreviewChildGenericControlPoint*>(ObjectAt(list, i));
        if (!source || !source->IsSelected()) {
            continue;
        }
        const wxString from = HandleName(selectedFilter, source->GetNr());
        const long m = long(list->GetCount());
        const wxString to = HandleName(selectedFilter, m);
        CopyStringField(parameters, from, to, "type");
        const wxPoint at = source->GetPos();
        const wxPoint pos(std::min(at.x + 30, image.x + image.width - 1),
                          std::min(at.y + 30, image.y + image.height - 1));
        parameters->SetPointParam(to + ".pos", pos, false);
        const stExtColourInfo colour = ColourOrZeros(pos);
        parameters->SetColorExtParam(to + ".col", &colour, false);
        CopyDoubleField(parameters, from, to, "size");
        CopyIntField(parameters, from, to, "opacity");
        if (parameters->GetStringParam(to + ".type") == kSharpeningType) {
            for (const char* field : {"focus", "structure", "diffusion", "Inking"}) {
                CopyIntField(parameters, from, to, field);
            }
        }
        CopyIntField(parameters, from, to, "EffectActive");
        parameters->SetIntParam(selectedFilter + ".HandleCount", m + 1, false);
        if (auto* copy = dynamic_cast<PreviewChildGenericControlPoint*>(
                CreateCP(selectedFilter, (unsigned long)m))) {
            copy->SetAdvancedState(source->GetAdvancedState());
        }
        copies.push_back(list->GetCount() - 1);
        source->Select(false);
    }
    for (size_t position : copies) {
        if (PreviewChildObject* copy = ObjectAt(list, position)) {
            copy->Select(true);
        }
    }
    ParamChange(true);
}

void VUZUzazDialog::HandleDeleteSelectedCtrlPoints() {
    DeleteControlPoints(selectedFilter, false, false);
}

void VUZUzazDialog::DeleteControlPoints(const wxString& filter, bool all, bool silent) {
    PreviewChildObjectList* list = GetPointList();
    const size_t count = list->GetCount();
    deletedPositions.Clear();
    for (PreviewChildObject* object : *list) {
        if (all || object->IsSelected()) {
            deletedPositions.Append(new PreviewChildPosition(object, object->GetPos()));
        }
    }
    const long remaining = all ? 0 : long(count - deletedPositions.GetCount());
    bool confirmed = true;
    if (!silent) {
        const wxString text = Translation::GetString(all ? "@VUZUzaz.WarningsErrors.WarningResetCP"
                                                         : "@VUZUzaz.WarningsErrors.WarningDelCP");
        confirmed = ShowQuestionDialog(text, all ? "ShowWarningResetCP" : "ShowWarningDelCP",
                                       deletedPositions.GetCount() > 1) == wxID_YES;
    }
    if (confirmed) {
        std::vector<int> numbers(count, 0);
        parameters->SetIntParam(filter + ".HandleCount", remaining, false);
        for (PreviewChildPosition* entry : deletedPositions) {
            PreviewChildObject* object = entry->GetChild();
            list->Delete(object);
            if (auto* point = dynamic_cast<ControlPoint*>(object)) {
                const int d = point->GetNr();
                DeleteCPParams(filter, d);
                if (d >= 0 && size_t(d) < count) {
                    numbers[size_t(d)] = -1;
                }
            }
            delete object;
        }
        int next = 0;
        for (int& number : numbers) {
            if (number == 0) {
                number = next++;
            }
        }
        for (PreviewChildObject* object : *list) {
            if (auto* point = dynamic_cast<ControlPoint*>(object)) {
                const int d = point->GetNr();
                if (d >= 0 && size_t(d) < count) {
                    RenameCPParams(filter, d, numbers[size_t(d)]);
                    point->SetNr(numbers[size_t(d)]);
                }
            }
        }
        if (!silent) {
            ParamChange(true);
        }
        long base = 0;
        parameters->GetIntParam(filter + ".BaseEffectSlider", &base);
        if (remaining == 0 && base == 0) {
            parameters->SetIntParam(filter + ".BaseEffectSlider", 100, true);
        }
    }
    if (outputPanel) {
        outputPanel->UpdateListBoxData(PreviewChildEvent::EventRemoved);
    }
    deletedPositions.Clear();
    RelayoutFilterPanel();
}

void VUZUzazDialog::DeleteCPParams(const wxString& filter, int n) {
    DeleteParamsBelow(parameters, HandleName(filter, n));
}

void VUZUzazDialog::RenameCPParams(const wxString& filter, int from, int to) {
    RenameParamsBelow(parameters, HandleName(filter, from), HandleName(filter, to));
}

void VUZUzazDialog::HandleResetSelectedCtrlPoints(int index) {
    const SharpeningStart start = SharpeningStartValues();
    if (index >= 0 && ObjectAt(GetPointList(), size_t(index))) {
        parameters->SetDoubleParam(HandleName(selectedFilter, index, "size"), kNewPointSize, false);
        parameters->SetIntParam(HandleName(selectedFilter, index, "opacity"), start.strength,
                                false);
        parameters->SetIntParam(HandleName(selectedFilter, index, "focus"), start.focus, false);
        parameters->SetIntParam(HandleName(selectedFilter, index, "structure"), start.structure,
                                false);
        parameters->SetIntParam(HandleName(selectedFilter, index, "diffusion"), start.diffusion,
                                false);
        parameters->SetIntParam(HandleName(selectedFilter, index, "Inking"), 0, false);
        parameters->SetIntParam(HandleName(selectedFilter, index, "EffectActive"), 1, false);
        if (DynamicControlInterface* row =
                parameters->GetParamControl(selectedFilter + ".CPListBox")) {
            // Integer values travel as longs.
            const long on = 1, off = 0, size = 30;
            row->SetDynamicValue(wxString::Format("effectOn[%d]", index), ParamTypeInt, &on);
            row->SetDynamicValue(wxString::Format("inking[%d]", index), ParamTypeInt, &off);
            row->SetDynamicValue(wxString::Format("size[%d]", index), ParamTypeInt, &size);
        }
    }
    UpdateCPSliders(selectedFilter, index);
    ParamChange(true);
}

void VUZUzazDialog::UpdateCPSliders(const wxString& filter, int n) {
    PreviewChildGenericControlPoint* point = GetCP(n);
    ControlPointDefinition* sharpening = GetDefinition(kSharpeningType);
    if (!point) {
        return;
    }
    const wxString handle = HandleName(filter, n);
    const double size = parameters->GetDoubleParam(handle + ".size");
    if (size != point->GetRelRadius()) {
        point->SetRelRadius(size);
    }
    const wxPoint pos = parameters->GetPointParam(handle + ".pos");
    if (pos != point->GetPos()) {
        point->SetPos(pos);
    }
    for (int i = 0; sharpening && i < int(point->GetNrOfCtrls()); ++i) {
        const _SliderDefinition* slider = sharpening->GetSliderDefinition(i);
        if (!slider) {
            break;
        }
        const wxString name = handle + "." + slider->name;
        if (slider->isInteger) {
            const long value = parameters->GetIntParam(name);
            if (value != point->GetCtrl(size_t(i))) {
                point->SetCtrl(size_t(i), int(value));
            }
        } else {
            const double value = parameters->GetDoubleParam(name);
            if (value != point->GetDblCtrl(size_t(i))) {
                point->SetCtrl(size_t(i), value);
            }
        }
    }
}

void VUZUzazDialog::UpdateCPParams(const wxString& filter, ControlPoint* point) {
    const wxString handle = HandleName(filter, point->GetNr());
    if (parameters->GetDoubleParam(handle + ".size") != point->GetRelRadius()) {
        parameters->SetDoubleParam(handle + ".size", point->GetRelRadius(), false);
    }
    if (parameters->GetPointParam(handle + ".pos") != point->GetPosition()) {
        parameters->SetPointParam(handle + ".pos", point->GetPosition(), false);
    }
    stExtColourInfo colour{};
    point->GetColour(&colour);
    parameters->SetColorExtParam(handle + ".col", &colour, false);
    ControlPointDefinition* definition =
        GetDefinition(parameters->GetStringParam(handle + ".type"));
    for (int i = 0; definition && i < int(point->GetNrOfCtrls()); ++i) {
        const _SliderDefinition* slider = definition->GetSliderDefinition(i);
        if (!slider) {
            break;
        }
        const wxString name = handle + "." + slider->name;
        if (slider->isInteger) {
            if (parameters->GetIntParam(name) != point->GetCtrl(size_t(i))) {
                parameters->SetIntParam(name, point->GetCtrl(size_t(i)), false);
            }
        } else if (parameters->GetDoubleParam(name) != point->GetDblCtrl(size_t(i))) {
            parameters->SetDoubleParam(name, point->GetDblCtrl(size_t(i)), false);
        }
    }
}

PreviewChildGenericControlPoint* VUZUzazDialog::GetCP(int n) const {
    if (n < 0 || size_t(n) >= GetPointList()->GetCount()) {
        return nullptr;
    }
    for (PreviewChildObject* object : *GetPointList()) {
        auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(object);
        if (point && point->GetNr() == n) {
            return point;
        }
    }
    return nullptr;
}
