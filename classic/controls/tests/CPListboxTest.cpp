// The control-point list's rows, selection, toggles, parameter binding and events.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include "classic/controls/CPListbox.h"
#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"

namespace cplistbox_test {

using lumo::guitest::EventLog;
using lumo::guitest::Flush;

// A panel in a frame, so that no sizing of the frame reaches the lists.
struct Host {
    // The frame is declared first because the panel's initialiser uses it. A frame stretches its
    // single child to its own size, and the panel takes that stretching instead of the lists.
    lumo::guitest::TestFrame frame;
    wxPanel* panel = new wxPanel(frame.frame(), wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
};

// A list with border, colour, inking and header, no reset column, 200 wide.
CPListbox* NewList(wxWindow* parent, int rows) {
    // The panel owns the list and deletes it. The id 42 is what the event checks below look for.
    auto* list = new CPListbox(parent, 42, wxPoint(0, 0), wxSize(200, 120), 0, wxDefaultValidator,
                               "CPListBox", true, true, false, true, true, true);
    for (int i = 0; i < rows; ++i) {
        list->AppendItem();
    }
    return list;
}

// The pointer to member chooses which flag to read, so one helper serves selection, inking and
// effect, with one entry for each row in row order.
std::vector<bool> Column(const CPListbox& list, bool CPListboxItem::*field) {
    std::vector<bool> out;
    for (unsigned i = 0; i < list.GetCount(); ++i) {
        out.push_back(list.GetItem(int(i))->*field);
    }
    return out;
}

void SetInt(CPListbox* list, const wxString& name, long value) {
    // An integer parameter is handed over as the address of a long, so a value wider than 32 bits
    // can be passed in to test how it is cut.
    list->SetDynamicValue(name, ParamTypeInt, &value);
}

TEST(CPListbox, ConstructorRowsAndAppendedRowsCarryTheirOwnDefaults) {
    Host host;
    const wxString choices[] = {"One", "Two"};
    // This list lives on the stack. It is declared after the host and so destroyed before it,
    // which lets it leave its parent before the parent deletes its children.
    CPListbox fromStrings(host.panel, 1, wxDefaultPosition, wxSize(200, 100), 2, choices);
    ASSERT_EQ(fromStrings.GetCount(), 2u);
    const CPListboxItem* row = fromStrings.GetItem(1);
    EXPECT_EQ(row->label, "Two");
    // Rows given to the constructor start bare: size 0, no colour and the effect off. Rows
    // appended later start with size 50, a colour and the effect on, so the two ways of filling a
    // list are not interchangeable.
    EXPECT_EQ(row->sizeValue, 0);
    EXPECT_FALSE(row->colour.IsOk());
    EXPECT_FALSE(row->inking || row->effect || row->selected);
    EXPECT_EQ(fromStrings.GetName(), "CPListBox");

    wxArrayString array;
    array.Add("A");
    CPListbox fromArray(host.panel, 2, wxDefaultPosition, wxSize(200, 100), array);
    EXPECT_EQ(fromArray.GetCount(), 1u);
    EXPECT_FALSE(fromArray.IsInkingDisabled());

    CPListbox* list = NewList(host.panel, 0);
    // Appending returns the index of the new row, counted from 0, while the label made for it
    // counts from 1: index 0 becomes "CCP 1".
    EXPECT_EQ(list->AppendItem(), 0);
    EXPECT_EQ(list->AppendItem(), 1);
    EXPECT_EQ(list->GetItem(0)->label, "CCP 1");
    EXPECT_EQ(list->GetItem(1)->label, "CCP 2");
    EXPECT_EQ(list->Append("Named"), 2);
    row = list->GetItem(2);
    EXPECT_EQ(row->sizeValue, 50);
    EXPECT_TRUE(row->sizeText.empty());
    EXPECT_EQ(row->colour, wxColour(0, 255, 150));
    EXPECT_TRUE(row->effect);
    EXPECT_FALSE(row->inking || row->selected);
    EXPECT_EQ(list->GetLabelRect(2).y, 27 + 2 * 18);  // each append lays the rows out

    list->Clear();
    EXPECT_EQ(list->GetCount(), 0u);
    // Asking for the rectangle of a row that is gone gives an empty one, not the place it had
    // before.
    EXPECT_EQ(list->GetLabelRect(0), wxRect());
    EXPECT_EQ(list->AppendItem(), 0);  // numbering starts again
    EXPECT_EQ(list->GetItem(0)->label, "CCP 1");
}

TEST(CPListbox, WithoutInkingColumnTheInkingStartsDisabledAndInitRestoresTheDefaults) {
    Host host;
    // Only the third flag, the reset column, is on. With the inking column off, inking counts as
    // disabled from the start.
    auto* list = new CPListbox(host.panel, 1, wxDefaultPosition, wxSize(200, 100), 0,
                               wxDefaultValidator, "x", false, false, true, false, false, false);
    EXPECT_TRUE(list->IsInkingDisabled());
    list->AppendItem();
    list->Select(0);
    // Init puts the options back to their defaults but keeps the rows and their selection, so it
    // can be called on a filled list.
    list->Init();
    EXPECT_FALSE(list->IsInkingDisabled());
    EXPECT_EQ(list->GetCount(), 1u);
    EXPECT_TRUE(list->IsSelected(0));
    // The rectangle shows that the rows were laid out anew: the label starts at y 27, below the
    // header, and is 113 wide and 18 high.
    EXPECT_EQ(list->GetLabelRect(0), wxRect(27, 27, 113, 18));  // border and header again
}

TEST(CPListbox, RowSettersIgnoreRowsThatDoNotExist) {
    Host host;
    CPListbox* list = NewList(host.panel, 2);
    list->SetFormattedSizeValue(1, "Auto");
    // A row shows either a number or a text. Setting the text puts -1 in the number, and setting a
    // number clears the text, so the two cannot disagree.
    EXPECT_EQ(list->GetItem(1)->sizeValue, -1);
    EXPECT_EQ(list->GetItem(1)->sizeText, "Auto");
    list->SetSizeValue(1, 12);
    EXPECT_EQ(list->GetItem(1)->sizeValue, 12);
    EXPECT_TRUE(list->GetItem(1)->sizeText.empty());
    list->SetInkingValue(0, true);
    list->SetEffectValue(0, false);
    list->SetColorValue(0, *wxRED);
    EXPECT_TRUE(list->GetItem(0)->inking);
    EXPECT_FALSE(list->GetItem(0)->effect);
    EXPECT_EQ(list->GetItem(0)->colour, *wxRED);
    // The values cover one before the first row, one past the last of two rows, and far outside.
    for (int bad : {-1, 2, 1000}) {
        list->SetSizeValue(bad, 1);
        list->SetFormattedSizeValue(bad, "x");
        list->SetInkingValue(bad, false);
        list->SetEffectValue(bad, false);
        list->SetColorValue(bad, *wxBLUE);
        // Select(-1) has a meaning of its own, clearing the selection, so another missing row
        // takes its place here.
        list->Select(bad == -1 ? 5 : bad);
        list->Deselect(bad);
        EXPECT_FALSE(list->IsSelected(bad));
        EXPECT_EQ(list->GetItem(bad), nullptr);
    }
    // Row 0 still has its values, so a bad index was not bent to the nearest row.
    EXPECT_EQ(list->GetItem(0)->sizeValue, 50);
    EXPECT_TRUE(list->GetItem(0)->inking);
}

TEST(CPListbox, SelectionKeepsOtherRowsAndReportsEveryCall) {
    Host host;
    CPListbox* list = NewList(host.panel, 4);
    EventLog selected(host.panel, wxEVT_COMMAND_LISTBOX_SELECTED);
    list->Select(0);
    // SetSelection adds to the selection just as Select does; row 0 stays selected.
    list->SetSelection(2);
    EXPECT_EQ(Column(*list, &CPListboxItem::selected), (std::vector<bool>{1, 0, 1, 0}));
    wxArrayInt out;
    EXPECT_EQ(list->GetSelections(out), 2);
    // The result is the length of the array after appending. The second call leaves 0, 2, 0, 2 in
    // it and returns 4, so a caller who wants the number of selected rows must pass an empty
    // array.
    EXPECT_EQ(list->GetSelections(out), 4);  // appended, not replaced
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 2);
    list->Deselect(0);
    EXPECT_EQ(Column(*list, &CPListboxItem::selected), (std::vector<bool>{0, 0, 1, 0}));
    // The index -1 deselects every row.
    list->Select(-1);
    EXPECT_EQ(Column(*list, &CPListboxItem::selected), (std::vector<bool>{0, 0, 0, 0}));
    // The flush must come before the count, as an event still in the queue would go unnoticed.
    // Selecting by code posts none and leaves the anchor unset.
    Flush();
    EXPECT_EQ(selected.size(), 0u);
    EXPECT_EQ(list->GetAnchor(), -1);
}

TEST(CPListbox, ToggleAllInkingSwitchesAllOnUnlessAllWereOn) {
    Host host;
    CPListbox* empty = NewList(host.panel, 0);
    EXPECT_FALSE(empty->ToggleAllInkingCheckboxesOn());
    CPListbox* list = NewList(host.panel, 2);
    EventLog checks(host.panel, wxEVT_COMMAND_CHECKBOX_CLICKED);
    list->SetInkingValue(0, true);
    // The result is the new state of all rows: true when they were switched on. One row on and one
    // off counts as not all on. An empty list answers false.
    EXPECT_TRUE(list->ToggleAllInkingCheckboxesOn());
    EXPECT_EQ(Column(*list, &CPListboxItem::inking), (std::vector<bool>{1, 1}));
    EXPECT_FALSE(list->ToggleAllInkingCheckboxesOn());
    EXPECT_EQ(Column(*list, &CPListboxItem::inking), (std::vector<bool>{0, 0}));
    Flush();
    // This method posts nothing, unlike the one for selected rows, so a caller that wants
    // listeners to know must send its own event.
    EXPECT_EQ(checks.size(), 0u);
}

TEST(CPListbox, ToggleSelectedPostsOneEventPerChangedRow) {
    Host host;
    CPListbox* list = NewList(host.panel, 3);
    EventLog checks(host.panel, wxEVT_COMMAND_CHECKBOX_CLICKED);
    // With nothing selected there is no fallback to all rows: no flag changes and no event goes
    // out.
    list->HandleToggleInkingSelected();  // nothing selected
    list->HandleToggleEffectSelected();
    Flush();
    EXPECT_EQ(checks.size(), 0u);
    EXPECT_EQ(Column(*list, &CPListboxItem::effect), (std::vector<bool>{1, 1, 1}));

    list->SetInkingValue(0, true);
    list->Select(0);
    list->Select(2);
    // Rows 0 and 2 are selected, with row 0 on and row 2 off. The mixed state goes on, so only row
    // 2 changes and is reported, and the unselected row 1 is left alone.
    list->HandleToggleInkingSelected();
    EXPECT_EQ(Column(*list, &CPListboxItem::inking), (std::vector<bool>{1, 0, 1}));
    Flush();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks.entries()[0].text, "Inking");
    EXPECT_EQ(checks.entries()[0].integer, 2);
    EXPECT_EQ(checks.entries()[0].id, 42);

    checks.clear();
    list->HandleToggleEffectSelected();  // all selected are on: both go off
    EXPECT_EQ(Column(*list, &CPListboxItem::effect), (std::vector<bool>{0, 1, 0}));
    Flush();
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks.entries()[0].text, "EffectActive");
    EXPECT_EQ(checks.entries()[0].integer, 0);
    EXPECT_EQ(checks.entries()[1].integer, 2);
}

TEST(CPListbox, IndexedIntegerNamesReachOnlyExistingRows) {
    Host host;
    CPListbox* list = NewList(host.panel, 3);
    // Any integer other than zero switches on, here 5, and zero switches off.
    SetInt(list, "inking[1]", 5);
    SetInt(list, "effectOn[2]", 0);
    EXPECT_EQ(Column(*list, &CPListboxItem::inking), (std::vector<bool>{0, 1, 0}));
    EXPECT_EQ(Column(*list, &CPListboxItem::effect), (std::vector<bool>{1, 1, 0}));
    // The low 32 bits count: 2^32 is 0 and switches row 1 off again.
    SetInt(list, "inking[1]", 1L << 32);
    EXPECT_FALSE(list->GetItem(1)->inking);

    // These names fail for different reasons: an index that is no number or no row, brackets
    // missing, empty or reversed, a capital letter, and a name close to the right one.
    for (const char* name : {"inking[x]", "inking[9]", "inking[-1]", "inking", "inking[]",
                             "inking]0[", "Inking[0]", "inking[0", "effect[0]"}) {
        SCOPED_TRACE(name);
        // The value 1 would switch on, and each row's inking and the effect of row 2 are off, so a
        // wrongly accepted name would show in the columns.
        SetInt(list, name, 1);
        EXPECT_EQ(Column(*list, &CPListboxItem::inking), (std::vector<bool>{0, 0, 0}));
        EXPECT_EQ(Column(*list, &CPListboxItem::effect), (std::vector<bool>{1, 1, 0}));
    }
    // The index runs to the last "]".
    SetInt(list, "inking[0]]", 1);
    // The text between the first "[" and the last "]" is "0]", which is not a number, so the name
    // is refused.
    EXPECT_FALSE(list->GetItem(0)->inking);
    SetInt(list, "inking[2] ]", 1);
    EXPECT_FALSE(list->GetItem(2)->inking);
}

TEST(CPListbox, SelectDeselectAndDisableByBinding) {
    Host host;
    CPListbox* list = NewList(host.panel, 3);
    EventLog selected(host.panel, wxEVT_COMMAND_LISTBOX_SELECTED);
    // Binding adds rows one at a time: 2, then 0, then 2 is taken out again, which leaves row 0.
    SetInt(list, "select", 2);
    SetInt(list, "select", 0);
    SetInt(list, "deselect", 2);
    EXPECT_EQ(Column(*list, &CPListboxItem::selected), (std::vector<bool>{1, 0, 0}));
    SetInt(list, "select", (1L << 32) + 1);  // row 1 by the low bits
    EXPECT_TRUE(list->IsSelected(1));
    // A row that does not exist changes nothing, -1 included.
    SetInt(list, "select", -1);
    SetInt(list, "select", 3);
    SetInt(list, "deselect", 7);
    // Through the binding -1 counts as a missing row. It does not clear the selection as a direct
    // Select(-1) does.
    EXPECT_EQ(Column(*list, &CPListboxItem::selected), (std::vector<bool>{1, 1, 0}));
    // Wrong types change nothing.
    const bool on = true;
    list->SetDynamicValue("select", ParamTypeBool, &on);
    list->SetDynamicValue("inking[2]", ParamTypeBool, &on);
    list->SetDynamicValue("inking[2]", ParamTypeString, "1");
    // A null value is ignored even when the name and the type are right.
    list->SetDynamicValue("select", ParamTypeInt, nullptr);
    EXPECT_FALSE(list->IsSelected(2));
    EXPECT_FALSE(list->GetItem(2)->inking);

    EXPECT_FALSE(list->IsInkingDisabled());
    list->SetDynamicValue("disableInkings", ParamTypeBool, &on);
    EXPECT_TRUE(list->IsInkingDisabled());
    const long one = 1;
    const bool off = false;
    list->SetDynamicValue("disableInkings", ParamTypeInt, &one);   // wrong type
    // Names are compared with their case. Had this one been accepted, the inkings would be enabled
    // again and the next check would fail.
    list->SetDynamicValue("disableinkings", ParamTypeBool, &off);  // wrong name
    EXPECT_TRUE(list->IsInkingDisabled());
    list->SetDynamicValue("disableInkings", ParamTypeBool, &off);
    EXPECT_FALSE(list->IsInkingDisabled());
    Flush();
    EXPECT_EQ(selected.size(), 0u);
    EXPECT_EQ(list->GetAnchor(), -1);

    list->DynamicControlEnable(false);
    EXPECT_FALSE(list->IsEnabled());
    list->DynamicControlEnable(true);
    EXPECT_TRUE(list->IsEnabled());
}

TEST(CPListbox, GetDynamicValueAnswersIndexedBooleansOnly) {
    Host host;
    CPListbox* list = NewList(host.panel, 3);
    list->Select(0);
    list->SetInkingValue(1, true);
    list->SetEffectValue(2, false);
    struct Case {
        const char* name;
        bool answered;
        bool value;
    };
    // Reading uses "selected" with an index, while writing uses "select" with the row as its
    // value, so "select[0]" gets no answer.
    const Case cases[] = {
        {"selected[0]", true, true},   {"selected[1]", true, false}, {"inking[1]", true, true},
        {"inking[0]", true, false},    {"effectOn[2]", true, false}, {"effectOn[0]", true, true},
        {"selected[3]", false, false}, {"selected", false, false},   {"select[0]", false, false},
        {"inking[a]", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bytes start with a pattern that is neither true nor false as stored, so a write can
        // be told from no write. The second byte catches a write that is too long.
        unsigned char out[8] = {0x5a, 0x5a};
        EXPECT_EQ(list->GetDynamicValue(c.name, ParamTypeBool, out), c.answered);
        // The buffer may be read as a bool only after an answer, because the pattern is not a
        // valid bool.
        if (c.answered) {
            EXPECT_EQ(*reinterpret_cast<bool*>(out), c.value);
        } else {
            EXPECT_EQ(out[0], 0x5a);
        }
        EXPECT_EQ(out[1], 0x5a);  // one bool written, no more
    }
    long integer = 77;
    EXPECT_FALSE(list->GetDynamicValue("selected[0]", ParamTypeInt, &integer));
    EXPECT_EQ(integer, 77);
}

TEST(CPListbox, RefillTakesLabelAndValuePairsFromBothListKinds) {
    Host host;
    CPListbox* list = NewList(host.panel, 5);
    list->Select(0);
    wxArrayString array;
    // Strings are taken in pairs of label and value. Five strings make two rows, and the fifth is
    // dropped for lack of a partner.
    for (const char* s : {"Point %d (%d)", "35", "Point %d", "auto", "orphan"}) {
        array.Add(s);
    }
    list->SetDynamicValue("refill", ParamTypeStringArray, &array);
    ASSERT_EQ(list->GetCount(), 2u);
    // Every "%d" in a label becomes the row's number counted from 1, and a label without one stays
    // as it is.
    EXPECT_EQ(list->GetItem(0)->label, "Point 1 (1)");
    EXPECT_EQ(list->GetItem(0)->sizeValue, 35);
    EXPECT_EQ(list->GetItem(1)->label, "Point 2");
    // A value that is not a number is kept as text, with -1 as its size.
    EXPECT_EQ(list->GetItem(1)->sizeValue, -1);
    EXPECT_EQ(list->GetItem(1)->sizeText, "auto");
    // A refill replaces the rows, so the old selection is gone. The new rows take the same effect
    // and colour as appended ones.
    EXPECT_FALSE(list->IsSelected(0));
    EXPECT_TRUE(list->GetItem(1)->effect);
    EXPECT_EQ(list->GetItem(1)->colour, wxColour(0, 255, 150));
    EXPECT_EQ(list->GetLabelRect(1).y, 45);

    const wxString a("Spot %d"), b("-4"), c("Spot"), d("12abc");
    const wxString* items[] = {&a, &b, &c, &d};
    // The record only points to the strings, which must live until the refill call has returned.
    // The second field counts strings, not rows.
    const StringListValue record{99, 4, items};
    list->SetDynamicValue("refill", ParamTypeStringList, &record);
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetItem(0)->label, "Spot 1");
    EXPECT_EQ(list->GetItem(0)->sizeValue, -4);
    // The whole value has to be a number: "-4" is one, while "12abc" stays a text and is not cut
    // to 12.
    EXPECT_EQ(list->GetItem(1)->sizeText, "12abc");

    // Other names and types leave the rows alone; an empty refill empties the list.
    list->SetDynamicValue("Refill", ParamTypeStringList, &record);
    list->SetDynamicValue("refill", ParamTypeString, "Spot");
    EXPECT_EQ(list->GetCount(), 2u);
    // A count below zero is treated as no strings at all, though the array itself is filled.
    const StringListValue negative{0, -3, items};
    list->SetDynamicValue("refill", ParamTypeStringList, &negative);
    EXPECT_EQ(list->GetCount(), 0u);
    // A missing array counts as empty even with a count of 2, so the count alone does not lead to
    // a read.
    const StringListValue none{0, 2, nullptr};
    list->SetDynamicValue("refill", ParamTypeStringList, &none);
    EXPECT_EQ(list->GetCount(), 0u);
}

}  // namespace cplistbox_test
