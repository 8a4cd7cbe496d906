#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/Function.h"
#include "filtering/Filter.h"
#include "filtermodule/ParameterModel.h"
#include "guiext/ControlPointSet.h"

namespace lumo::filtermodule {

// Ties one filter to the editing layer: its parameters mirror filter parameters (each change
// is written to the filter under its write lock), its control points are the filter's handles,
// and it builds the filter's result under the read lock. `changed` follows parameter changes
// and every control-point edit.
class FilterModel : public lumo::guiext::ControlPointSet, public ParameterModel {
public:
    typedef lumo::util::SharedPtr<lumo::imaging::Image> ImagePtr;
    typedef lumo::util::SharedPtr<lumo::imaging::ImagePyramid> ImagePyramidPtr;
    typedef lumo::math::GenVec<float, 2> Vec2;
    typedef lumo::math::GenVec<float, 3> Vec3;
    typedef lumo::math::GenVec<float, 4> Vec4;

    // `filter` may be empty; `copySourceNames` keeps the filter's source names for the checks
    // of the result operations and for the graph generator.
    FilterModel(const lumo::filtering::SharedFilter& filter, bool copySourceNames);
    ~FilterModel() override;

    // Both throw ImagingException, before the filter runs, when the sources do not match the
    // filter's inputs in number or (where names were copied) in name, or there is no filter.
    virtual ImagePtr createResultImage(const std::vector<ImagePtr>& sources);
    virtual ImagePyramidPtr createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources);
    virtual void setOriginalSize(int32_t width, int32_t height);
    virtual void invalidate();
    virtual void hook() {}

    ImagePtr createResultImage(const ImagePtr& source);
    ImagePyramidPtr createResultImagePyramid(const ImagePyramidPtr& source);

    lumo::filtering::SharedFilter getFilter() const { return _filter; }
    size_t sourceCount() const { return _sourceNames.size(); }
    // Empty for an index without a copied name.
    String getSourceName(size_t index) const;

    // A model parameter mirroring the filter parameter `name`, typed by its component count;
    // null when the filter has no such parameter or it cannot be mirrored.
    ParameterBase* addFilterParameter(const String& name, const String& label,
                                      const String& tooltip);
    // An int parameter bound to a one-component filter parameter by name; the filter is set
    // to the whole number at once.
    ParameterBase* addIntFilterParameter(const String& name,
                                         const ParameterDescription& description);

    ParameterBase* addFloatParameter(const String& name,
                                     const lumo::util::Function1<void, float>& setter,
                                     float initial, const ParameterDescription& description);
    ParameterBase* addIntParameter(const String& name,
                                   const lumo::util::Function1<void, int>& setter, int initial,
                                   const ParameterDescription& description);
    ParameterBase* addBoolParameter(const String& name,
                                    const lumo::util::Function1<void, bool>& setter, bool initial,
                                    const ParameterDescription& description);
    ParameterBase* addVec2Parameter(const String& name,
                                    const lumo::util::Function1<void, Vec2>& setter,
                                    const Vec2& initial, const ParameterDescription& description);
    ParameterBase* addVec3Parameter(const String& name,
                                    const lumo::util::Function1<void, Vec3>& setter,
                                    const Vec3& initial, const ParameterDescription& description);
    ParameterBase* addVec4Parameter(const String& name,
                                    const lumo::util::Function1<void, Vec4>& setter,
                                    const Vec4& initial, const ParameterDescription& description);

protected:
    // For models whose sources are not all the filter's, such as wrappers that take another
    // model's: appends one name to the checked list.
    void addSourceName(const String& name) { _sourceNames.push_back(name); }

private:
    template <class T>
    ParameterBase* addTypedParameter(const String& name,
                                     const lumo::util::Function1<void, T>& setter, const T& initial,
                                     const ParameterDescription& description);
    template <size_t N>
    ParameterBase* addVectorFilterParameter(const String& name, int32_t pidx, const float* current,
                                            const ParameterDescription& description);
    // Reports a model without a filter.
    bool hasFilter() const;
    void checkSources(lumo::filtering::Filter& filter, size_t count) const;

    lumo::filtering::SharedFilter _filter;
    std::vector<String> _sourceNames;
    // Ended with the model: the filter may outlive it.
    std::vector<lumo::util::Connection> _filterSignalConnections;
};

}  // namespace lumo::filtermodule
