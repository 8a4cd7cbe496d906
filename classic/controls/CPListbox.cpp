/*
 * Keeps the rows of an owner-drawn list, changes them by index or by named value, and reports
 * toggles as queued events. A constructor stores its options and rows first and then runs Create,
 * whose layout needs them. Named values enter through SetDynamicValue, which finds the row,
 * changes it and asks for a repaint; GetDynamicValue reads row flags back. Rows and label
 * rectangles sit in two parallel vectors: the geometry pass rebuilds the second, so with grouped
 * rows it can be shorter than the first until that pass has run.
 */
#include "classic/controls/CPListbox.h"

#include <wx/tooltip.h>

#include "classic/controls/ControlPointRow.h"
#include "classic/controls/ParamType.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/debug/Log.h"

namespace {

constexpr int kToolTipDelay = 500;

// Reads the whole text as a decimal int.
bool ReadDecimal(const wxString& text, int* out) {
    long number = 0;
    // ToLong refuses trailing text, so "12px" is no number. The range test matters where long has
    // 64 bits: without it 4294967297 would pass and the cast would turn it into 1. On failure out
    // keeps its old value.
    if (text.empty() || !text.ToLong(&number, 10) || number < INT32_MIN || number > INT32_MAX) {
        return false;
    }
    *out = static_cast<int>(number);
    return true;
}

// The low 32 bits of a pushed integer.
int LowBits(const void* value) {
    // The pointer must lead to a long. Where that has 64 bits the upper half is dropped, so
    // 4294967295 comes out as -1.
    return static_cast<int32_t>(static_cast<uint32_t>(*static_cast<const long*>(value)));
}

}  // namespace

wxBEGIN_EVENT_TABLE(CPListbox, wxControl) EVT_MOUSE_EVENTS(CPListbox::OnMouse)
    EVT_MOUSE_AUX1_DOWN(CPListbox::OnMouse) EVT_MOUSE_AUX1_UP(CPListbox::OnMouse)
        EVT_MOUSE_AUX1_DCLICK(CPListbox::OnMouse) EVT_MOUSE_AUX2_DOWN(CPListbox::OnMouse)
            EVT_MOUSE_AUX2_UP(CPListbox::OnMouse) EVT_MOUSE_AUX2_DCLICK(CPListbox::OnMouse)
                EVT_PAINT(CPListbox::OnPaint) EVT_ERASE_BACKGROUND(CPListbox::OnEraseBg)
                    EVT_CHILD_FOCUS(CPListbox::OnChildFocus) wxEND_EVENT_TABLE()

                        CPListbox::CPListbox(wxWindow* parent, int id, const wxPoint& pos,
                                             const wxSize& size, int n, const wxString choices[],
                                             long style, const wxValidator& validator,
                                             const wxString& name) {
    // Rows go in before Create because its geometry pass gives them their rectangles; AddChoice
    // does no layout of its own. A null array gives an empty list, whatever n says.
    for (int i = 0; choices != nullptr && i < n; ++i) {
        AddChoice(choices[i]);
    }
    Create(parent, id, pos, size, style, validator, name);
}

CPListbox::CPListbox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                     const wxArrayString& choices, long style, const wxValidator& validator,
                     const wxString& name) {
    for (const wxString& choice : choices) {
        AddChoice(choice);
    }
    Create(parent, id, pos, size, style, validator, name);
}

CPListbox::CPListbox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                     const wxValidator& validator, const wxString& name, bool hasBorder,
                     bool showColour, bool showReset, bool showInking, bool showHeader,
                     bool boldSelection) {
    SetOptions(hasBorder, showColour, showReset, showInking, showHeader, boldSelection);
    // The geometry pass gives rows an inking box even when the column is not drawn; this flag
    // keeps the mouse from hitting it.
    _inkingDisabled = !showInking;
    Create(parent, id, pos, size, style, validator, name);
}

CPListbox::CPListbox(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                     const wxValidator& validator, const wxString& name, bool hasBorder,
                     bool showColour, bool showReset)
    : CPListbox(parent, id, pos, size, style, validator, name, hasBorder, showColour, showReset,
                true, true, true) {}

CPListbox::~CPListbox() {
    Clear();
}

void CPListbox::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                       const wxValidator& validator, const wxString& name) {
    wxControl::Create(parent, id, pos, size, style, validator, name);
    wxToolTip::SetDelay(kToolTipDelay);
    ResetHover();
    _anchor = -1;
    // The geometry pass takes the header button, swatch and reset sizes from the bitmaps, so they
    // must be loaded before it.
    InitBitmaps();
    CalcGeometry();
    SetupFont();
}

void CPListbox::Init() {
    wxToolTip::SetDelay(kToolTipDelay);
    SetOptions(true, true, false, true, true, true);
    _inkingDisabled = false;
    _anchor = -1;
    ResetHover();
    InitBitmaps();
    CalcGeometry();
    SetupFont();
}

void CPListbox::SetOptions(bool hasBorder, bool showColour, bool showReset, bool showInking,
                           bool showHeader, bool boldSelection) {
    _hasBorder = hasBorder;
    _showColour = showColour;
    _showReset = showReset;
    _showInking = showInking;
    _showHeader = showHeader;
    _boldSelection = boldSelection;
}

void CPListbox::ResetHover() {
    _hoverInking = -1;
    _hoverEffect = -1;
    _hoverReset = -1;
    _overHeader = false;
}

void CPListbox::AddChoice(const wxString& label) {
    // A row made here keeps the struct's defaults: size 0, effect off and no valid colour, which
    // is painted as background. Append starts a row with other values.
    auto item = std::make_unique<CPListboxItem>();
    item->label = label;
    _items.push_back(std::move(item));
}

int CPListbox::Append(const wxString& label) {
    auto item = std::make_unique<CPListboxItem>();
    item->label = label;
    item->sizeValue = 50;
    item->colour = wxColour(0, 255, 150);
    item->effect = true;
    _items.push_back(std::move(item));
    // With grouped rows the caller must run CalcGeometry after adding. Until then the new row has
    // no label rectangle, so it is neither painted nor hit by the mouse.
    if (!_groupedRows) {
        CalcGeometry();
    }
    return static_cast<int>(_items.size()) - 1;
}

int CPListbox::AppendItem() {
    const wxString number = wxString::Format(" %d", static_cast<int>(_items.size()) + 1);
    if (!_groupedRows) {
        return Append("CCP" + number);
    }
    return Append(
        Translation::GetString("@VUZUzaz.Toolbar.ControlPointList.NameControlPoint.Label") +
        number);
}

void CPListbox::Clear() {
    // Both vectors are emptied together; an old rectangle left behind would be paired by index
    // with a row added later.
    _items.clear();
    _labelRects.clear();
}

void CPListbox::SetSizeValue(int n, int value) {
    if (ValidRow(n)) {
        _items[n]->sizeValue = value;
        _items[n]->sizeText.clear();
    }
}

void CPListbox::SetFormattedSizeValue(int n, const wxString& text) {
    if (ValidRow(n)) {
        // -1 is the mark that makes Render show the text, unless sizes are shown as percentages
        // only. SetSizeValue with -1 therefore shows an empty value, as it clears the text.
        _items[n]->sizeValue = -1;
        _items[n]->sizeText = text;
    }
}

void CPListbox::SetInkingValue(int n, bool on) {
    if (ValidRow(n)) {
        _items[n]->inking = on;
    }
}

void CPListbox::SetEffectValue(int n, bool on) {
    if (ValidRow(n)) {
        _items[n]->effect = on;
    }
}

void CPListbox::SetColorValue(int n, wxColour colour) {
    if (ValidRow(n)) {
        _items[n]->colour = colour;
    }
}

void CPListbox::SetIsSubValue(int n, bool isSub) {
    if (ValidRow(n)) {
        _items[n]->isSub = isSub;
    }
}

void CPListbox::SetIsParentValue(int n, bool isParent) {
    if (ValidRow(n)) {
        _items[n]->isParent = isParent;
    }
}

void CPListbox::Select(int n) {
    if (n == -1) {
        for (auto& item : _items) {
            item->selected = false;
        }
    } else if (ValidRow(n)) {
        _items[n]->selected = true;
    }
}

void CPListbox::Deselect(int n) {
    if (ValidRow(n)) {
        _items[n]->selected = false;
    }
}

bool CPListbox::IsSelected(int n) const {
    return ValidRow(n) && _items[n]->selected;
}

int CPListbox::GetSelections(wxArrayInt& out) const {
    for (size_t i = 0; i < _items.size(); ++i) {
        if (_items[i]->selected) {
            out.Add(static_cast<int>(i));
        }
    }
    return static_cast<int>(out.size());
}

bool CPListbox::ToggleAllInkingCheckboxesOn() {
    if (_items.empty()) {
        return false;
    }
    bool allOn = true;
    for (const auto& item : _items) {
        allOn = allOn && item->inking;
    }
    for (auto& item : _items) {
        item->inking = !allOn;
    }
    return !allOn;
}

// Gives one flag of the selected rows a common value: on if at least one was off, else off. With
// row 1 on and row 4 off the target is on, and only row 4 changes, posts an event with its index
// and is repainted. With nothing selected nothing happens. The rect argument names the box that
// belongs to the flag.
template <typename Field>
void CPListbox::ToggleSelected(Field field, const wxString& text, wxRect CPListboxItem::*rect) {
    bool allOn = true;
    for (const auto& item : _items) {
        if (item->selected) {
            allOn = allOn && (*item).*field;
        }
    }
    const bool target = !allOn;
    for (size_t i = 0; i < _items.size(); ++i) {
        CPListboxItem& item = *_items[i];
        if (item.selected && item.*field != target) {
            item.*field = target;
            Post(wxEVT_COMMAND_CHECKBOX_CLICKED, text, static_cast<int>(i));
            RefreshRect(item.*rect, false);
        }
    }
}

void CPListbox::HandleToggleInkingSelected() {
    ToggleSelected(&CPListboxItem::inking, "Inking", &CPListboxItem::inkingRect);
}

void CPListbox::HandleToggleEffectSelected() {
    ToggleSelected(&CPListboxItem::effect, "EffectActive", &CPListboxItem::effectRect);
}

CPListboxItem* CPListbox::IndexedRow(const wxString& name, const wxString& key) const {
    // "inking[3]" has its brackets at 6 and 8, so the key is the first 6 characters and the index
    // is the 1 character from position 7. The closing bracket is searched from the end.
    const int open = name.Find('[');
    const int close = name.Find(']', true);
    if (open == wxNOT_FOUND || close == wxNOT_FOUND || close < open || name.Left(open) != key) {
        return nullptr;
    }
    int row = 0;
    if (!ReadDecimal(name.Mid(open + 1, close - open - 1), &row) || !ValidRow(row)) {
        return nullptr;
    }
    return _items[row].get();
}

void CPListbox::Refill(const wxString* const* elements, size_t count) {
    Clear();
    // Elements come in pairs of label and size; an odd last one is left out. A pair with a null
    // half adds no row, so the following rows move up and are numbered without a gap.
    for (size_t k = 0; elements != nullptr && k + 1 < count; k += 2) {
        if (elements[k] == nullptr || elements[k + 1] == nullptr) {
            continue;
        }
        wxString label = *elements[k];
        const int row = static_cast<int>(_items.size());
        // A "%d" in the label becomes the row's number from 1: "Point %d" as the first row reads
        // "Point 1".
        label.Replace("%d", wxString::Format("%d", row + 1));
        Append(label);
        int number = 0;
        if (ReadDecimal(*elements[k + 1], &number)) {
            SetSizeValue(row, number);
        } else if (!_sizesAsPercentages) {
            SetFormattedSizeValue(row, *elements[k + 1]);
        }
    }
    // Append laid out nothing in this mode, so one pass here covers all the new rows.
    if (_groupedRows) {
        CalcGeometry();
    }
}

void CPListbox::SetDynamicValue(const wxString& name, int type, const void* value) {
    if (_groupedRows && type == ParamTypeControlPoint) {
        // The parameter layer must not bind control points to the list: one sent here
        // is logged and dropped, never thrown through the toolkit's event handling.
        LUMO_LOG(lumo::debug::LOG_WARNING, "Control Point in ListBox: %*") % name.utf8_str().data();
        return;
    }
    if (value != nullptr) {
        if (type == ParamTypeInt) {
            const int integer = LowBits(value);
            // Without the range check a -1 would reach Select as its request to unselect every
            // row.
            if (name == "select" && ValidRow(integer)) {
                Select(integer);
            } else if (name == "deselect") {
                Deselect(integer);
            } else if (CPListboxItem* inkingRow = IndexedRow(name, "inking")) {
                inkingRow->inking = integer != 0;
            } else if (CPListboxItem* effectRow = IndexedRow(name, "effectOn")) {
                effectRow->effect = integer != 0;
            } else if (CPListboxItem* sizeRow =
                           _sizesAsPercentages ? IndexedRow(name, "size") : nullptr) {
                sizeRow->sizeValue = integer;
            }
        } else if (type == ParamTypeBool && name == "disableInkings" && !_sizesAsPercentages) {
            _inkingDisabled = *static_cast<const bool*>(value);
        } else if (type == ParamTypeStringArray && name == "refill") {
            const auto& array = *static_cast<const wxArrayString*>(value);
            std::vector<const wxString*> elements;
            for (const wxString& element : array) {
                elements.push_back(&element);
            }
            Refill(elements.data(), elements.size());
        } else if (type == ParamTypeStringList && name == "refill") {
            const auto& list = *static_cast<const StringListValue*>(value);
            // A negative count cast directly would turn into a huge size, so it is taken as 0.
            Refill(list.items, list.count > 0 ? static_cast<size_t>(list.count) : 0);
        } else if (ControlPointRow point{};
                   type == ParamTypeControlPoint && ReadControlPoint(value, &point)) {
            SetSizeValue(point.nr, point.radius);
        }
    }
    // The row setters do not repaint, so it is done once here, even for an unknown name or a null
    // value.
    Refresh();
}

bool CPListbox::GetDynamicValue(const wxString& name, int type, void* value) {
    if (type != ParamTypeBool || value == nullptr) {
        return false;
    }
    bool* out = static_cast<bool*>(value);
    if (const CPListboxItem* selectedRow = IndexedRow(name, "selected")) {
        *out = selectedRow->selected;
    } else if (const CPListboxItem* inkingRow = IndexedRow(name, "inking")) {
        *out = inkingRow->inking;
    } else if (const CPListboxItem* effectRow = IndexedRow(name, "effectOn")) {
        *out = effectRow->effect;
    } else {
        return false;
    }
    return true;
}

void CPListbox::DynamicControlEnable(bool enable) {
    Enable(enable);
}

const CPListboxItem* CPListbox::GetItem(int n) const {
    // Rows are held by unique_ptr, so the pointer stays good while others are appended and ends
    // with Clear or a refill.
    return ValidRow(n) ? _items[n].get() : nullptr;
}

wxRect CPListbox::GetLabelRect(int n) const {
    return n >= 0 && n < static_cast<int>(_labelRects.size()) ? *_labelRects[n] : wxRect();
}

void CPListbox::Post(wxEventType type, const wxString& text, int integer) {
    // The text names the part concerned, or is empty for selection and hovering. AddPendingEvent
    // queues the event, so the owner's handler runs after the current method is done and may
    // refill the list without upsetting a loop over the rows.
    wxCommandEvent event(type, GetId());
    event.SetString(text);
    event.SetInt(integer);
    AddPendingEvent(event);
}
