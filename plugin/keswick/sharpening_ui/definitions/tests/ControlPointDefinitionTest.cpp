/*
 * Checks how control-point definitions store and find their sliders, first on small definitions
 * made in place and then on the two built-in kinds. The built-in definitions, the size slider and
 * the text table are state of the whole process, so tests that change them put them back or
 * release them before they end. Order matters around the text table: it is loaded before a slider
 * is added and may be dropped afterwards, because the sliders hold texts that are already looked
 * up. ExpectSliders compares a whole definition with a table of expected rows.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/sharpening_ui/definitions/SharpeningCPDefinitions.h"

namespace cp_definition_test {

// A table holding one key of each kind the definitions look up.
void LoadTexts() {
    // Create comes before Init, which registers the table under the prefix "@Test"; the key
    // "@Test.T.Label" then walks from T to Label. The caller has to end with
    // Translation::Cleanup().
    Translation::Create("en", "us", true);
    Translation::Init(
        "<localization><key name=\"T\">"
        "<key name=\"Label\"><language regioncode=\"en:us\">Lbl</language></key>"
        "<key name=\"Unit\"><language regioncode=\"en:us\">px</language></key>"
        "</key></localization>",
        "@Test");
}

TEST(ControlPointDefinition, SizeSliderIsSharedAndAnsweredBeforeAnyLookUp) {
    ControlPointDefinition empty("x", "tip");
    ControlPointDefinition other("y", "");
    other.AddSlider("size", "L", "", 0, 5, "", "", "", false, 0,
                    -1);  // shadowed by the size slider
    EXPECT_EQ(empty.GetSliderDefinition("size"), &ControlPointDefinition::_sizeSliderDef);
    EXPECT_EQ(empty.GetSliderDefinition(-1), &ControlPointDefinition::_sizeSliderDef);
    EXPECT_EQ(other.GetSliderDefinition("size"), &ControlPointDefinition::_sizeSliderDef);
    EXPECT_EQ(empty.GetSliderCount(), 0);
    // The shadowed slider still takes a place in its definition's list, while the shared size
    // slider is in neither count.
    EXPECT_EQ(other.GetSliderCount(), 1);

    const _SliderDefinition& size = ControlPointDefinition::_sizeSliderDef;
    EXPECT_EQ(size.minimum, 0.01);
    EXPECT_TRUE(size.isInteger);
    EXPECT_EQ(size.divisions, 10);
    EXPECT_FALSE(size.hasLimits);
    EXPECT_EQ(size.stickyPoints, (std::vector<int>{0, 10, 20, 40, 60, 80, 100}));

    ControlPointDefinition::SetMaxSize(900);
    // Both definitions answer the same record, so the one call above moves the maximum and the
    // upper limit for both and leaves the minimum at 0.01.
    for (const ControlPointDefinition* d : {&empty, &other}) {
        EXPECT_EQ(d->GetSliderDefinition(-1)->maximum, 900);
        EXPECT_EQ(d->GetSliderDefinition(-1)->upperLimit, 900);
        EXPECT_EQ(d->GetSliderDefinition(-1)->minimum, 0.01);
    }
    // The record outlives this test, so a maximum of 900 would carry over into whatever runs next
    // in the process.
    ControlPointDefinition::SetMaxSize(1.0);
}

TEST(ControlPointDefinition, IndicesAndNamesOutsideTheSlidersAnswerNothing) {
    ControlPointDefinition d("t", "");
    d.AddSlider("a", "A", "", 0, 1, "", "", "", false, 0, -1);
    d.AddSlider("b", "B", "", 0, 1, "", "", "", false, 0, -1);
    // Two sliders make 0 and 1 the valid indices, so 2 is the first one past the end. -1 is left
    // out because it answers the size slider.
    for (int index : {-2, -100, 2, 3}) {
        EXPECT_EQ(d.GetSliderDefinition(index), nullptr) << index;
    }
    // "A" is the label of the slider named "a" and "Size" differs from "size" only in case, so the
    // look-up goes by name and is case-sensitive.
    for (const char* name : {"", "c", "A", "Size"}) {
        EXPECT_EQ(d.GetSliderDefinition(wxString(name)), nullptr) << name;
    }
    EXPECT_EQ(d.GetSliderDefinition("b"), d.GetSliderDefinition(1));
}

TEST(ControlPointDefinition, EachAddFormSetsLabelIconAndLimits) {
    const wxBitmap icon(CPIconOpacity_xpm);
    ControlPointDefinition d("t", "");
    d.AddSlider("text", "L", "tip", -5, 5, "u", "min", "max", true, 2, 4);
    d.AddSlider("textLimits", "L", "tip", -5, 5, -1, 3, "u", "", "", false, 0.5, -1);
    d.AddSlider("icon", icon, "tip", 0, 9, "", "", "", false, 0, 1);
    d.AddSlider("iconLimits", icon, "tip", 0, 9, 2, 7, "", "", "", false, 0, 1);
    // Expected results by slider name. The forms without limits are expected to copy the range
    // into them, so "text" with -5 to 5 has the limits -5 and 5 but hasLimits false.
    struct Row {
        const char* name;
        bool hasIcon;
        const char* label;
        double lower, upper;
        bool hasLimits;
    } rows[] = {
        {"text", false, "L", -5, 5, false},
        {"textLimits", false, "L", -1, 3, true},
        {"icon", true, "", 0, 9, false},
        {"iconLimits", true, "", 2, 7, true},
    };
    ASSERT_EQ(d.GetSliderCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const Row& row = rows[i];
        const _SliderDefinition* s = d.GetSliderDefinition(wxString(row.name));
        // Name and index must lead to the same record. A fatal check is used because the lines
        // below dereference the pointer.
        ASSERT_EQ(s, d.GetSliderDefinition(i)) << row.name;
        EXPECT_EQ(s->icon.IsOk(), row.hasIcon) << row.name;
        EXPECT_EQ(s->label, row.label) << row.name;
        EXPECT_EQ(s->lowerLimit, row.lower) << row.name;
        EXPECT_EQ(s->upperLimit, row.upper) << row.name;
        EXPECT_EQ(s->hasLimits, row.hasLimits) << row.name;
        EXPECT_TRUE(s->stickyPoints.empty()) << row.name;
    }
    const _SliderDefinition* text = d.GetSliderDefinition(0);
    EXPECT_EQ(text->minimum, -5);
    EXPECT_EQ(text->maximum, 5);
    EXPECT_EQ(text->minimumText, "min");
    EXPECT_EQ(text->maximumText, "max");
    EXPECT_TRUE(text->isInteger);
    EXPECT_EQ(text->step, 2);
    EXPECT_EQ(text->divisions, 4);
    // The bitmap keeps its own size of 7 by 7 and is not scaled when the slider is added.
    EXPECT_EQ(d.GetSliderDefinition(2)->icon.GetSize(), wxSize(7, 7));
}

TEST(ControlPointDefinition, KeysAreLookedUpAndUnknownKeysKept) {
    LoadTexts();
    ControlPointDefinition d("t", "");
    // Covers the cases of a look-up in one call: keys with an entry, a key missing from a loaded
    // table, a key whose table does not exist, and a plain text without "@".
    const _SliderDefinition* s = d.AddSlider("a", "@Test.T.Label", "@Test.T.Missing", 0, 1,
                                             "@Test.T.Unit", "@Nowhere", "plain", false, 0, -1);
    // The table is dropped before the checks, so they pass only if the texts were resolved while
    // the slider was being added.
    Translation::Cleanup();
    EXPECT_EQ(s->label, "Lbl");
    EXPECT_EQ(s->tooltip, "@Test.T.Missing");
    EXPECT_EQ(s->unit, "px");
    EXPECT_EQ(s->minimumText, "@Nowhere");
    EXPECT_EQ(s->maximumText, "plain");
}

TEST(ControlPointDefinition, RepeatedNameResolvesToTheLaterSlider) {
    ControlPointDefinition d("t", "");
    d.AddSlider("a", "first", "", 0, 1, "", "", "", false, 0, -1);
    d.AddSlider("a", "second", "", 0, 1, "", "", "", false, 0, -1);
    // Adding a name again does not replace the first slider. Both stay in the list, and the
    // earlier one can then be reached only by its index.
    EXPECT_EQ(d.GetSliderCount(), 2);
    EXPECT_EQ(d.GetSliderDefinition("a")->label, "second");
}

TEST(ControlPointDefinition, BeginAdvancedMarksTheSlidersAddedAfterIt) {
    ControlPointDefinition d("t", "");
    EXPECT_EQ(d.GetAdvancedIndex(), -1);
    for (const char* name : {"a", "b", "c"}) {
        d.AddSlider(name, "", "", 0, 1, "", "", "", false, 0, -1);
    }
    // With three sliders present the answer is 3, one past the last, so until "d" is added the
    // index points at no slider.
    EXPECT_EQ(d.BeginAdvanced(), 3);
    d.AddSlider("d", "", "", 0, 1, "", "", "", false, 0, -1);
    EXPECT_EQ(d.GetAdvancedIndex(), 3);
    EXPECT_EQ(d.GetSliderDefinition(3)->name, "d");
    // -1 is also the value a new definition starts with, so setting it returns to having no
    // advanced part.
    d.SetAdvancedIndex(-1);
    EXPECT_EQ(d.GetAdvancedIndex(), -1);
}

// One expected slider of a built-in definition; what the built-in sliders have in common is
// checked in ExpectSliders instead.
struct BuiltIn {
    const char* name;
    double minimum, maximum;
    std::vector<int> sticky;
    bool hasIcon;
};

// Compares the sliders in display order with the rows. The fatal count check leaves only this
// helper, not the calling test, and it keeps the loop from reading past the end of the rows.
void ExpectSliders(const ControlPointDefinition& d, const std::vector<BuiltIn>& rows) {
    ASSERT_EQ(d.GetSliderCount(), static_cast<int>(rows.size()));
    for (int i = 0; i < d.GetSliderCount(); ++i) {
        const _SliderDefinition* s = d.GetSliderDefinition(i);
        const BuiltIn& row = rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(s->name, row.name);
        EXPECT_EQ(s->minimum, row.minimum) << row.name;
        EXPECT_EQ(s->maximum, row.maximum) << row.name;
        EXPECT_EQ(s->stickyPoints, row.sticky) << row.name;
        EXPECT_EQ(s->icon.IsOk(), row.hasIcon) << row.name;
        EXPECT_EQ(s->unit, "%") << row.name;
        EXPECT_TRUE(s->isInteger) << row.name;
        // A step of 0 and one division are what the built-in sliders pass to AddSlider, in
        // contrast to the shared size slider with its ten divisions.
        EXPECT_EQ(s->step, 0) << row.name;
        EXPECT_EQ(s->divisions, 1) << row.name;
        EXPECT_FALSE(s->hasLimits) << row.name;
        EXPECT_TRUE(s->minimumText.empty() && s->maximumText.empty()) << row.name;
    }
}

TEST(SharpeningCPDefinitions, BuiltInKindsHoldTheirSliders) {
    const std::vector<int> creative{-100, -80, -60, -40, -20, 0, 20, 40, 60, 80, 100};
    ControlPointDefinition* selection = GetSelectionCPDefinition();
    EXPECT_EQ(selection->GetTypeName(), "selection");
    EXPECT_EQ(selection->GetPointTooltip(), "");
    EXPECT_EQ(selection->GetAdvancedIndex(), -1);
    ExpectSliders(*selection, {{"opacity", 0, 100, {0, 10, 20, 40, 60, 80, 100}, true}});

    ControlPointDefinition* sharpening = GetSharpeningCPDefinition();
    EXPECT_EQ(sharpening->GetTypeName(), "sharpening");
    EXPECT_EQ(sharpening->GetAdvancedIndex(), 1);
    ExpectSliders(*sharpening,
                  {{"opacity", 0, 200, {0, 10, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200}, true},
                   {"structure", -100, 100, creative, false},
                   {"diffusion", -100, 100, creative, false},
                   {"focus", -100, 100, creative, false}});
    // A second request must answer the same object, not an equal copy, since the pointer is kept
    // until the release.
    EXPECT_EQ(GetSelectionCPDefinition(), selection);
    EXPECT_EQ(GetSharpeningCPDefinition(), sharpening);
    // Without the release the next test would receive these objects, whose texts were looked up
    // before its own table was loaded.
    ReleaseSelectionCPDefinition();
    ReleaseSharpeningCPDefinition();
}

TEST(SharpeningCPDefinitions, TextsComeFromTheTableAndReleaseBuildsAnew) {
    // The table has to be in place before the first request, because the getter resolves the texts
    // while it builds. The prefix "@VUZUzaz" is the one the built-in keys start with.
    Translation::Create("en", "us", true);
    Translation::Init(
        "<localization><key name=\"FilterArea\">"
        "<key name=\"CreativeControls\"><key name=\"FocusSlider\">"
        "<language regioncode=\"en:us\">Focus</language></key></key>"
        "<key name=\"SelectiveControls\"><key name=\"ControlPoints\">"
        "<key name=\"FocusSliderAbbrev\"><language regioncode=\"en:us\">F</language></key>"
        "</key></key></key></localization>",
        "@VUZUzaz");
    ControlPointDefinition* first = GetSharpeningCPDefinition();
    EXPECT_EQ(first->GetSliderDefinition("focus")->label, "F");
    EXPECT_EQ(first->GetSliderDefinition("focus")->tooltip, "Focus");
    // A key the table lacks stays the key.
    EXPECT_EQ(first->GetSliderDefinition("structure")->label,
              "@VUZUzaz.FilterArea.SelectiveControls.ControlPoints.StructureSliderAbbrev");
    // Opacity was added through the icon form, which takes no label, so the label stays empty and
    // the looked-up text is the tooltip.
    EXPECT_EQ(first->GetSliderDefinition("opacity")->label, "");
    ReleaseSharpeningCPDefinition();
    ReleaseSharpeningCPDefinition();  // a second release is harmless
    // Requested before the clean-up, so the rebuilt sliders are looked up in the same table and
    // "focus" reads "F" again.
    ControlPointDefinition* second = GetSharpeningCPDefinition();
    Translation::Cleanup();
    EXPECT_EQ(second->GetSliderCount(), 4);
    EXPECT_EQ(second->GetSliderDefinition("focus")->label, "F");
    EXPECT_EQ(second->GetAdvancedIndex(), 1);
    ReleaseSharpeningCPDefinition();
}

}  // namespace cp_definition_test
