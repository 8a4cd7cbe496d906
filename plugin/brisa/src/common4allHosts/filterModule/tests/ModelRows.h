#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "filtermodule/FilterModel.h"
#include "filtermodule/Parameter.h"

namespace lumo {
namespace pluginfilter {
namespace modeltest {

// Makes a fresh model of type M for each call.
template <class M>
std::function<std::unique_ptr<lumo::filtermodule::FilterModel>()> maker() {
    return [] { return std::unique_ptr<lumo::filtermodule::FilterModel>(new M()); };
}

// One slider of a model as the panel shows it and the value its filter holds.
struct Row {
    const char* name;
    const char* label;
    float value;
    float displayScale;
    float sliderMaximum;
    float sliderMinimum = 0.0f;
};

// The model's parameters are exactly `rows`, in order.
inline void expectRows(lumo::filtermodule::FilterModel& model, const std::vector<Row>& rows) {
    using String = lumo::filtermodule::String;
    std::vector<lumo::filtermodule::ParameterBase*> list = model.cloneParameterList();
    ASSERT_EQ(list.size(), rows.size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_STREQ(list[i]->name().c_str(), rows[i].name);
        EXPECT_STREQ(list[i]->label().c_str(), rows[i].label);
        EXPECT_STREQ(list[i]->uiinfo().tooltip.c_str(), "") << rows[i].name;
        EXPECT_EQ(list[i]->uiinfo().displayScale, rows[i].displayScale) << rows[i].name;
        EXPECT_EQ(list[i]->uiinfo().sliderMaximum, rows[i].sliderMaximum) << rows[i].name;
        EXPECT_EQ(list[i]->uiinfo().sliderMinimum, rows[i].sliderMinimum) << rows[i].name;
        const auto filter = model.getFilter()->readLock();
        EXPECT_EQ(filter->parameterValues(String(rows[i].name))[0], rows[i].value) << rows[i].name;
        delete list[i];
    }
}

}  // namespace modeltest
}  // namespace pluginfilter
}  // namespace lumo
