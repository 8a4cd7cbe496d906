/*
 * Gives the filter module tests a small filter and a module around it, so that models can be
 * tested without real image processing or widgets. A test calls makeFilter and passes the result
 * to makeModule, which builds a FilterModel over it and keeps that in a TestModule. When the
 * filter is asked for a result it returns a new image and, if a list was supplied, notes the call
 * there.
 */
#pragma once

#include <string>
#include <vector>

#include "filtering/Filter.h"
#include "filtermodule/IFilterModule.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"

namespace lumo::filtermodule::modeltest {

// The length is passed along, so a null character inside the text does not cut it short.
inline std::string str(const String& s) {
    return std::string(s.data(), s.length());
}

inline lumo::imaging::Image::Ptr makeImage(int width, int height) {
    return lumo::imaging::Image::create(
        lumo::imaging::ImageData<uint8_t, 4>::create(width, height));
}

// A filter with one parameter of each shape the model mirrors. Its result is a new image of
// its first source's size, and every build is written to `calls` as the filter's label and
// its source count.
class TestFilter : public lumo::filtering::Filter {
public:
    // `calls` may be null, which turns recording off. The filter keeps the bare pointer, so the
    // list must outlive it.
    TestFilter(const std::string& label, const std::vector<std::string>& sources,
               std::vector<std::string>* calls)
        : Filter(4, false), _label(label), _calls(calls) {
        for (const std::string& s : sources) {
            addSource(String(s));
        }
        // One array supplies the defaults of several parameters, each using as many entries as it
        // has components: `strength` starts at 0.5 and `offset` at (0.5, 0.25). `mode` has a
        // fractional default, 1.7, although tests read it as an int.
        const float half[4] = {0.5f, 0.25f, 1.0f, 2.0f};
        const float zero[4] = {0, 0, 0, 0};
        const float one[4] = {1, 1, 1, 1};
        const float modeDefault = 1.7f;
        const float modeMax = 3.0f;
        const float big = 1e6f;
        addParameter(String("strength"), 1, half, zero, one);
        addParameter(String("mode"), 1, &modeDefault, zero, &modeMax, true);
        addParameter(String("offset"), 2, half, zero, one);
        addParameter(String("tint"), 3, half, zero, one);
        addParameter(String("color"), 4, half, zero, one);
        addParameter(String("pair"), 2, half, zero, one, true);
        addParameter(String("originalWidth"), 1, zero, zero, &big);
    }

    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override {
        if (_calls) {
            _calls->push_back(_label + ":" + std::to_string(sources.size()));
        }
        // A filter without sources has no size to take over, so it falls back to 1 by 1 and
        // sources[0] is not touched.
        const lumo::math::Vec2i size =
            sources.empty() ? lumo::math::Vec2i(1, 1) : sources[0]->size();
        return makeImage(size.x, size.y);
    }

private:
    std::string _label;
    std::vector<std::string>* _calls;
};

inline lumo::filtering::SharedFilter makeFilter(
    const std::string& label = "f", const std::vector<std::string>& sources = {"inputImage"},
    std::vector<std::string>* calls = nullptr) {
    return lumo::filtering::Filter::makeSharedFilter(new TestFilter(label, sources, calls));
}

// A module over one filter model, without widgets.
class TestModule : public IFilterModule {
public:
    TestModule(const std::string& id, const lumo::util::SharedPtr<FilterModel>& model)
        : _name{String(id), String("Filter", lumo::text::MrmStatic)}, _model(model) {}

    lumo::gui::Widget* createParameterWidget() override { return nullptr; }
    lumo::guiext::ControlPointOverlay* createControlPointOverlay() override { return nullptr; }
    void* createAuxiliaryObject() override { return nullptr; }
    ParameterPanel createParameterPanel() override { return ParameterPanel(); }
    const ModuleName& name() const override { return _name; }
    lumo::util::SharedPtr<FilterModel> model() override { return _model; }
    lumo::util::SharedPtr<const FilterModel> model() const override { return _model; }

private:
    ModuleName _name;
    lumo::util::SharedPtr<FilterModel> _model;
};

// Every call creates a new model, so two modules have separate parameters even when they are given
// the same filter.
inline IFilterModule::Ptr makeModule(const std::string& id,
                                     const lumo::filtering::SharedFilter& filter) {
    return IFilterModule::Ptr(
        new TestModule(id, lumo::util::SharedPtr<FilterModel>(new FilterModel(filter, true))));
}

}  // namespace lumo::filtermodule::modeltest
