// The record of one module filter: what clearing it releases, empties and keeps.
#include <gtest/gtest.h>

#include <memory>

#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/VUZUzazFilterInstance.h"

namespace {

TEST(PellowFilterInstance, ANewRecordHasItsNamesAndNoObjects) {
    VUZUzazFilterInstance record("lumo::Velm", 3, "Pellow 2");
    EXPECT_STREQ(record.GetAsciiID(), "lumo::Velm");
    EXPECT_EQ(record.staticIndex, 3);
    EXPECT_EQ(record.dynamicIndex, -1);
    EXPECT_FALSE(record.usesControlPoints);
    EXPECT_EQ(record.GetControlPointDefinitions()->size(), 0u);
}

// Shared kinds (the colour-range selection and every kind named like the adjustment point)
// belong to their builders; clearing deletes only the record's own. The sanitizer reports a
// shared kind deleted (its later use) and an own kind kept (the leak).
TEST(PellowFilterInstance, ClearingDeletesOnlyTheRecordsOwnKinds) {
    const wxString adjustmentStem = NAME_TOLVAR_CP_TYPE.BeforeFirst('.') + ".";
    auto adjustment = std::make_unique<ControlPointDefinition>(NAME_TOLVAR_CP_TYPE, "");
    auto selection = std::make_unique<ControlPointDefinition>(NAME_SELECTION_CP_TYPE, "");
    auto sameStem = std::make_unique<ControlPointDefinition>(adjustmentStem + "other", "");

    VUZUzazFilterInstance record("lumo::Velm", 0, "Pellow 2");
    record.dynamicIndex = 7;
    record.usesControlPoints = true;
    ControlPointDefinitionHash& kinds = *record.GetControlPointDefinitions();
    kinds[NAME_TOLVAR_CP_TYPE] = adjustment.get();
    kinds[NAME_SELECTION_CP_TYPE] = selection.get();
    kinds["stem"] = sameStem.get();
    kinds["own"] = new ControlPointDefinition("colour", "");
    // Only the exact stem is shared: a kind that differs in letter case is the record's own.
    kinds["case"] = new ControlPointDefinition(NAME_TOLVAR_CP_TYPE.Upper(), "");
    kinds["empty"] = nullptr;

    record.Clear();
    EXPECT_EQ(kinds.size(), 0u);
    EXPECT_EQ(record.GetAsciiID(), nullptr);
    EXPECT_EQ(record.id, "");
    EXPECT_EQ(record.name, "");
    EXPECT_EQ(record.uiDescription, "");
    EXPECT_EQ(record.dynamicIndex, 7);
    EXPECT_TRUE(record.usesControlPoints);
    EXPECT_EQ(adjustment->GetTypeName(), NAME_TOLVAR_CP_TYPE);
    EXPECT_EQ(selection->GetTypeName(), NAME_SELECTION_CP_TYPE);
    EXPECT_EQ(sameStem->GetTypeName(), adjustmentStem + "other");

    // A second clearing finds nothing more to release.
    record.Clear();
    EXPECT_EQ(record.GetAsciiID(), nullptr);

    // A record deleted without clearing still releases its own kinds.
    auto unclear = std::make_unique<VUZUzazFilterInstance>("lumo::Velm", 1, "Pellow 2");
    (*unclear->GetControlPointDefinitions())["own"] = new ControlPointDefinition("colour", "");
    (*unclear->GetControlPointDefinitions())[NAME_TOLVAR_CP_TYPE] = adjustment.get();
    unclear.reset();
    EXPECT_EQ(adjustment->GetTypeName(), NAME_TOLVAR_CP_TYPE);
}

}  // namespace
