// Deleting and renaming every parameter below a prefix.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "classic/params/DynamicParametersCommon.h"
#include "classic/params/PrefixedParams.h"

namespace {

// Sorted, so that the expected lists do not depend on the order in which the store iterates.
std::vector<wxString> Names(DynamicParameters& store) {
    std::vector<wxString> names;
    for (auto it = store.begin(); it != store.end(); ++it) {
        names.push_back(it.GetName());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class PrefixedParamsTest : public ::testing::Test {
protected:
    // The names are close on purpose: "F.Handle[10]" shares all but the bracket with "F.Handle[1]"
    // and must not be taken for it. The renaming test calls this again after Clear to start
    // afresh.
    void SetUp() override {
        for (const char* name : {"F.Handle[1]", "F.Handle[1].Shadow", "F.Handle[10]",
                                 "F.Handle[2].Shadow", "G.Handle[1]"}) {
            store.SetIntParam(name, 7L, false);
        }
        store.SetDoubleParam("F.Handle[1].Structure", 2.5, false);
    }
    DynamicParametersCommon store;
};

TEST_F(PrefixedParamsTest, DeletingTakesThePrefixAndItsNamesOnly) {
    DeleteParamsBelow(&store, "F.Handle[1]");
    EXPECT_EQ(Names(store),
              (std::vector<wxString>{"F.Handle[10]", "F.Handle[2].Shadow", "G.Handle[1]"}));
    // A prefix that matches nothing leaves the three remaining names alone.
    DeleteParamsBelow(&store, "nothing");
    EXPECT_EQ(Names(store).size(), 3u);
}

TEST_F(PrefixedParamsTest, RenamingMovesValuesAndEndsEvenWhenTheNewNameStartsAlike) {
    // The expected names are in sorted order, where "[10]" comes before "[1]" because '0' sorts
    // before ']'. The second row has no parameter named exactly like the prefix, so just its
    // Shadow moves.
    const struct {
        const char* before;
        const char* after;
        std::vector<wxString> names;
    } rows[] = {
        {"F.Handle[1]",
         "F.Handle[0]",
         {"F.Handle[0]", "F.Handle[0].Shadow", "F.Handle[0].Structure", "F.Handle[10]",
          "F.Handle[2].Shadow", "G.Handle[1]"}},
        // The new names start with the old prefix again: each name moves once.
        {"F.Handle[2]",
         "F.Handle[2]x",
         {"F.Handle[10]", "F.Handle[1]", "F.Handle[1].Shadow", "F.Handle[1].Structure",
          "F.Handle[2]x.Shadow", "G.Handle[1]"}},
        {"F.Handle[1]",
         "F.Handle[1]",
         {"F.Handle[10]", "F.Handle[1]", "F.Handle[1].Shadow", "F.Handle[1].Structure",
          "F.Handle[2].Shadow", "G.Handle[1]"}},
    };
    for (const auto& row : rows) {
        store.Clear();
        SetUp();
        RenameParamsBelow(&store, row.before, row.after);
        EXPECT_EQ(Names(store), row.names) << row.before << " to " << row.after;
    }
    store.Clear();
    SetUp();
    RenameParamsBelow(&store, "F.Handle[1]", "F.Handle[3]");
    // The value was stored as a double, so this shows that a rename keeps the kind as well as the
    // number.
    EXPECT_DOUBLE_EQ(store.GetDoubleParam("F.Handle[3].Structure"), 2.5);
}

}  // namespace
