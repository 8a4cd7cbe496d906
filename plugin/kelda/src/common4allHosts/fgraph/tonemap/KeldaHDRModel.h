#pragma once
// The parameter model of Tessel's editing step: the tone-mapping filter's settings as named,
// labelled, grouped parameters, the style choices that drive groups of internal filter
// parameters, the finishing presets and curves, the finishing switch (kept off for vignette and
// curves while a control point shows its inking) and the selector of the developer panels.

#include <map>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "filtering/Filter.h"
#include "filtermodule/FilterModel.h"

namespace lumo::kelda {

class KeldaHDRModel : public filtermodule::FilterModel {
public:
    using String = filtermodule::String;
    using Group = std::vector<filtermodule::ParameterBase*>;

    // `input` is the tone-mapping filter's construction argument.
    explicit KeldaHDRModel(const filtering::ImagePtr& input);
    ~KeldaHDRModel() override;

    // Vignette and curves off while `inkingActive`; else back on when the finishing switch is.
    virtual void updateFinishingForInking(bool inkingActive, filtering::Filter& filter);

    // Every parameter of the group (or of the pseudo-group "Finishing") back to its default.
    void resetGroup(const String& groupName);
    void setVignetteCenter(const math::GenVec<double, 2>& point);
    // A control point has both "inking" and "activated" at exactly 1.
    bool isInkingActive() const;
    // By group name; a parameter may stand in two groups.
    const std::map<String, Group>& groups() const { return _groups; }

    // Control-point slider texts of values from 0 to 1: "0%" to "100%", and "-100%" to "100%"
    // around 0.5.
    static String percentText(float value);
    static String signedPercentText(float value);

private:
    void addToneParameters();
    void addInternalParameters();
    void setupControlPointDescriptions();
    void addVignetteParameters();
    void addLevelsAndCurvesParameters();
    void addGraduatedNDParameters();
    void addDeveloperPanelSelector();
    filtermodule::ParameterBase* addToGroup(filtermodule::ParameterBase* parameter,
                                            const String& groupName);

    // The style selectors and the method strength.
    filtermodule::ParameterBase* addDepthSelector();
    filtermodule::ParameterBase* addMethodStrength();
    filtermodule::ParameterBase* addDetailSelector();
    filtermodule::ParameterBase* addDramaSelector();
    void addTileChunkSelectors();
    void applyDepthChoice(int index);
    void onStyleStrengthChanged(float strength);
    void applyDetailChoice(int index);
    void applyDramaChoice(int index);
    void applyTileChunkDim(const String& filterParameter, int value);

    // The finishing presets and curves.
    void applyVignettePreset(int index);
    void applyLacPreset(int index);
    void applyPresetDocument(const char* document);
    void onLacDataChanged(int channel, const String& curveName);

    void onFinishingStateChanged(bool on);
    void onControlPointParameterChanged(const String& name);
    // Sets a parameter of the filter by name under its write lock.
    void setFilterParameter(const String& name, float value);
    int intValue(const String& name);

    std::map<String, Group> _groups;
    // Ended with the model: the filter and its control points may outlive it.
    std::vector<util::Connection> _connections;
};

}  // namespace lumo::kelda
