/*
 * Links curve sets to the model's curve parameters, groups each mouse press in the curves editor
 * into one model change, and builds the row that selects the channel. One table ties channel
 * number, combo entry and parameter name together, so the same index works throughout. The
 * connections use raw pointers to the model, its values and the editor, which must outlive them.
 */
#include "plugin/sorrel/src/common/filter_module/curve_channels.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/gui/PluginComboBox.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "guiext/widgets/LevelAndCurvesWidget.h"
#include "plugin/common/filtering/LacDataValue.h"

namespace lumo::sorrel {

namespace {

using String = filtermodule::String;

String literal(const char* s) {
    return String(s, text::MrmStatic);
}

struct Channel {
    const char* entry;
    const char* parameter;
};

// The position is the channel number passed to the editor, so reordering entries would edit the
// wrong curve.
const Channel kChannels[kCurveChannelCount] = {{"RGB", "lacdataRGB"},
                                               {"Luminosity", "lacdataSmartBrightness"},
                                               {"Red", "lacdataR"},
                                               {"Green", "lacdataG"},
                                               {"Blue", "lacdataB"}};

}  // namespace

const char* curveChannelParameter(size_t channel) {
    return channel < kCurveChannelCount ? kChannels[channel].parameter : "";
}

bool bindCurveSet(CurveSet& set, size_t channel, filtermodule::FilterModel* model,
                  std::vector<plugin_common::ScopedConnection>& connections) {
    // The set is created even if the binding then fails, so the caller has one to work with either
    // way.
    if (!set) {
        set = CurveSet(new filtering::LevelsAndCurvesData);
    }
    // A null model, a channel of 5 or more, an absent parameter and a value of another type all
    // end as null here.
    auto* value = dynamic_cast<pluginfilter::LacDataValue*>(
        model && channel < kCurveChannelCount
            ? model->getValue(literal(kChannels[channel].parameter))
            : nullptr);
    if (!value) {
        return false;
    }
    const CurveSet kept = set;
    // This callback shares ownership of the set, which keeps it alive for the raw pointer in the
    // next one. Drop both connections together.
    connections.push_back(
        plugin_common::scoped(kept->changed().connect([value, kept] { value->set(*kept); })));
    filtering::LevelsAndCurvesData* data = kept.get();
    connections.push_back(plugin_common::scoped(
        value->changed().connect([value, data] { data->assign(value->get()); })));
    // The model wins at the start: whatever the set held before is overwritten.
    data->assign(value->get());
    return true;
}

bool CurvesEditor::onMouseDown(const gui::MouseButtonEvent& event) {
    // The start is signalled before the base class edits the curve and the end after it has
    // finished, so its edits fall between the two. The flag stops a repeated press from starting
    // twice.
    if (event.button == gui::MbLeft && !_pressed) {
        _pressed = true;
        pressStarted.emit();
    }
    return LevelAndCurvesWidget::onMouseDown(event);
}

bool CurvesEditor::onMouseUp(const gui::MouseButtonEvent& event) {
    const bool handled = LevelAndCurvesWidget::onMouseUp(event);
    if (event.button == gui::MbLeft && _pressed) {
        _pressed = false;
        pressFinished.emit();
    }
    return handled;
}

void connectCurveDrags(CurvesEditor* editor, filtermodule::FilterModel* model) {
    if (!model) {
        return;
    }
    // Looked up once and passed at each commit, whichever channel was edited.
    filtermodule::ParameterBase* last = model->findParameter(literal("lacdataB"));
    editor->pressStarted.connect([model] { model->changeStarted.emit(); });
    editor->pressFinished.connect([model, last] { model->changeCommitted.emit(last); });
}

gui::FrameLayout* createCurveChannelRow(guiext::LevelAndCurvesWidget* editor,
                                        const char* comboStyle, const char* font,
                                        const char* labelPart,
                                        filtermodule::PluginComboBox** combo) {
    auto* selector = new filtermodule::PluginComboBox(literal(comboStyle), literal("Button"));
    for (const Channel& c : kChannels) {
        selector->addItem(i18n::translate(literal(c.entry)), String(), String(), 2, 0);
    }
    selector->setAutoResize(true);
    selector->setMinimumSize(gui::Widget::Vec(100, 18));
    selector->setOverlayPart(literal("ComboboxText"));
    // Selected before the handler is connected, so this first choice does not reach the editor.
    selector->setCurrentIndex(0);
    selector->selectionChanged.connect([editor](const uint64_t& index) {
        // Indexes outside the table are ignored, leaving the editor's channel unchanged.
        if (index < kCurveChannelCount) {
            editor->setChannel(index);
            editor->repaint();
        }
    });

    auto* label = new gui::Label;
    label->setCaption(i18n::translate(literal("Channel")));
    label->setFontName(literal(font));
    label->setStylePart(literal(labelPart));
    label->setWrapMode(4);

    auto* row = new gui::FrameLayout(false, true);
    row->setAutoResize(true);
    row->addOwnedWidget(label, gui::FrameLayout::Left, 0, 5, 0, 0, 12);
    row->addOwnedWidget(selector, gui::FrameLayout::Right, 0, 0, 0, 0, 0);
    // The row keeps ownership of the box; the caller only borrows the pointer, and may pass null
    // if it does not need it.
    if (combo) {
        *combo = selector;
    }
    return row;
}

}  // namespace lumo::sorrel
