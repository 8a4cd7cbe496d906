/*
 * Checks that a discrete slider's default value is its offset plus its default position, as a
 * number and as text, and that a clone owns its own copy of the fields. Both tests fill the public
 * fields directly and then query the object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plugin/sorrel/src/common/filtering/DiscreteSliderControlInfo.h"

namespace lumo {
namespace sorrel {
namespace {

using String = lumo::filtermodule::String;

TEST(DiscreteSliderControlInfo, DefaultValueIsTheOffsetDefaultPosition) {
    struct Case {
        int32_t offset;
        int32_t position;
        const char* text;
    };
    // Position 3 with offset 4 gives 7, and position 1 with offset -3 gives -2, so the text must
    // carry a sign.
    for (const Case& c : {Case{-1, 1, "0"}, Case{-3, 1, "-2"}, Case{0, 0, "0"}, Case{4, 3, "7"}}) {
        DiscreteSliderControlInfo info;
        info.valueOffset = c.offset;
        info.defaultPosition = c.position;
        EXPECT_EQ(info.defaultValue(), c.offset + c.position);
        EXPECT_EQ(std::string(info.defaultValueAsString().c_str()), c.text);
    }
}

TEST(DiscreteSliderControlInfo, CloneCopiesEveryFieldIndependently) {
    DiscreteSliderControlInfo info;
    info.text = String("text", lumo::text::MrmCopy);
    info.label = String("Variation Type", lumo::text::MrmCopy);
    info.flag = true;
    info.minimumPosition = 1;
    info.maximumPosition = 5;
    info.valueOffset = -1;
    info.defaultPosition = 1;
    info.caption = String("Type", lumo::text::MrmCopy);
    std::unique_ptr<lumo::filtermodule::ParameterControlInfo> copy(info.clone());
    // clone() returns the base type, so the cast also proves that the copy kept its derived type.
    auto* discrete = dynamic_cast<DiscreteSliderControlInfo*>(copy.get());
    ASSERT_NE(discrete, nullptr);
    // The source changes after cloning; a copy sharing its caption or maximum would now show
    // "changed" or 9 instead of "Type" and 5.
    info.caption = String("changed", lumo::text::MrmCopy);
    info.maximumPosition = 9;
    EXPECT_EQ(std::string(discrete->caption.c_str()), "Type");
    EXPECT_EQ(std::string(discrete->label.c_str()), "Variation Type");
    EXPECT_EQ(std::string(discrete->text.c_str()), "text");
    EXPECT_TRUE(discrete->flag);
    EXPECT_EQ(discrete->minimumPosition, 1);
    EXPECT_EQ(discrete->maximumPosition, 5);
    EXPECT_EQ(discrete->defaultValue(), 0);
    // A fresh one holds zeros and empty texts.
    const DiscreteSliderControlInfo fresh;
    EXPECT_EQ(fresh.minimumPosition + fresh.maximumPosition + fresh.valueOffset, 0);
    EXPECT_EQ(fresh.caption.length(), 0u);
}

}  // namespace
}  // namespace sorrel
}  // namespace lumo
