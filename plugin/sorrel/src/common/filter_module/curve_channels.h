#pragma once

#include <vector>

#include "filtering/LevelsAndCurvesData.h"
#include "filtermodule/FilterModel.h"
#include "guiext/widgets/LevelAndCurvesWidget.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::filtermodule {
class PluginComboBox;
}
namespace lumo::gui {
class FrameLayout;
}

namespace lumo::sorrel {

// The five channels of the modules' curve editors, by editor channel and combo entry: 0 "RGB",
// 1 "Luminosity", 2 "Red", 3 "Green", 4 "Blue", each over one curve parameter of the model.
constexpr size_t kCurveChannelCount = 5;
const char* curveChannelParameter(size_t channel);

using CurveSet = util::SharedPtr<filtering::LevelsAndCurvesData>;

// Keeps `set` (created when empty) and the model's curve parameter of `channel` equal both
// ways, from the parameter's value on; the connections go to `connections`. False, binding
// nothing, when the model lacks the parameter.
bool bindCurveSet(CurveSet& set, size_t channel, filtermodule::FilterModel* model,
                  std::vector<plugin_common::ScopedConnection>& connections);

// The curves editor with its whole press, from the button going down to its release, as one
// change: the press on the curve adds the point that the drag then moves, and a release
// outside the editor removes the dragged point, so the drag alone would leave these steps
// apart.
class CurvesEditor : public guiext::LevelAndCurvesWidget {
public:
    using LevelAndCurvesWidget::LevelAndCurvesWidget;

    util::Signal0 pressStarted;
    util::Signal0 pressFinished;

    bool onMouseDown(const gui::MouseButtonEvent& event) override;
    bool onMouseUp(const gui::MouseButtonEvent& event) override;

private:
    bool _pressed = false;
};

// A press in the editor is one interaction of the model, ended in the name of "lacdataB".
void connectCurveDrags(CurvesEditor* editor, filtermodule::FilterModel* model);

// The "Channel" caption and the channel combo box (style `comboStyle`) that switches the
// editor's channel; the box starts at "RGB".
gui::FrameLayout* createCurveChannelRow(guiext::LevelAndCurvesWidget* editor,
                                        const char* comboStyle, const char* font,
                                        const char* labelPart,
                                        filtermodule::PluginComboBox** combo);

}  // namespace lumo::sorrel
