#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "filtering/Filter.h"
#include "filtering/FilterGraph.h"

namespace lumo {
namespace imaging {
class ImageProxy;
}  // namespace imaging

namespace filtering {

class CombinedFilterProxy;

// A filter that is itself a small filter graph: sub-filters fed by each other and by this
// filter's inputs, one of them the result. Parameters and handle parameters are forwarded to
// sub-filter parameters (optionally through a transform) and handles are mirrored into the
// sub-filters. Every result level is a proxy that is re-pointed when the inner graph changes, so
// images handed out stay valid. With a reference source the result passes that input through.
class CombinedFilter : public Filter {
public:
    using Values = std::array<float, 4>;
    using Transform = lumo::util::Function1<Values, Values>;

    struct ParameterMapping {
        String name;
        SharedFilter target;
        String targetName;
        Transform transform;
    };
    // `handle` -1 forwards to a handle parameter of the target for every mirrored handle; any
    // other id forwards that one handle's value to a plain parameter of the target.
    struct HandleParameterMapping {
        String name;
        SharedFilter target;
        String targetName;
        Transform transform;
        int64_t handle = -1;
    };

    CombinedFilter(uint64_t maxHandleCount, bool cacheTiles);
    ~CombinedFilter() override;

    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override;
    ImagePyramidPtr createResultImagePyramid(const std::vector<ImagePyramidPtr>& sources) override;
    void invalidate() override;
    bool usesSource(const FilterDataPtr& data, const std::vector<lumo::math::Vec2i>& sizes,
                    uint32_t index) const override;
    void* handleAdded(int64_t id) override;
    void handleRemoved(int64_t id, void* data) override;
    void parameterChanged(int32_t pidx) override;
    void handleParameterChanged(int64_t id, int32_t pidx) override;

    // Graph building; each change re-points the result images handed out, once no lock of this
    // filter is held.
    void connect(const SharedFilter& target, const String& sourceName,
                 const SharedFilter& producer);
    void connectInput(const SharedFilter& target, const String& sourceName, int32_t input);
    void setResultFilter(const SharedFilter& target);
    void setFilterEnabled(const SharedFilter& target, bool enabled);
    void removeFilter(const SharedFilter& target);
    SharedFilter resultFilter() const;

    // An empty target name means the same name.
    void mapParameter(const String& name, const SharedFilter& target,
                      const String& targetName = String(),
                      const Transform& transform = Transform());
    void mapAllParameters(const SharedFilter& target);
    void mapHandleParameter(const String& name, const SharedFilter& target,
                            const String& targetName = String(),
                            const Transform& transform = Transform());
    void mapHandleParameter(const String& name, int64_t handle, const SharedFilter& target,
                            const String& targetName, const Transform& transform);

    // -1: the result is the inner graph's; 0 or more: that input passed through. An index at or
    // beyond the inputs of a computation is reported there and the inner result is shown.
    void setReferenceSourceIndex(int32_t index);
    int32_t referenceSourceIndex() const;

private:
    struct ResultRecord {
        std::vector<lumo::util::WeakSharedPtr<CombinedFilterProxy>> proxies;
        std::vector<lumo::util::WeakSharedPtr<lumo::imaging::ImagePyramid>> inputs;
    };
    struct HandleKeyOrder {
        bool operator()(const std::pair<int64_t, SharedFilter>& a,
                        const std::pair<int64_t, SharedFilter>& b) const;
    };
    using HandleMap = std::map<std::pair<int64_t, SharedFilter>, int64_t, HandleKeyOrder>;
    using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

    // Runs a change of the inner graph under the private mutex, then delivers the update.
    template <class Fn>
    void changeGraph(const Fn& change);
    void markChanged();
    // Adds parameter `name` like `dst` unless it exists; an existing one must match in size.
    void mirrorParameter(const String& name, const ParameterInfo& dst);
    void updateResultImages();
    // Drops the records whose proxies have all gone; needs the private mutex.
    void pruneRecordsUnlocked();
    // The reference index usable with `inputs`, or -1; needs the private mutex.
    int32_t checkedReferenceUnlocked(const std::vector<ImagePyramidPtr>& inputs) const;

    std::vector<ParameterMapping> _parameterMappings;
    std::vector<HandleParameterMapping> _handleParameterMappings;
    HandleMap _handleMap;
    mutable lumo::thread::Mutex _mutex;
    std::vector<ResultRecord> _results;
    int32_t _referenceSourceIndex = -1;
    FilterGraph _graph;
    std::atomic<bool> _changed{false};
};

// The state of one result level of a combined filter, owned by the proxy image source it is
// attached to: the input pyramids kept alive as long as the proxy, and the inner result's image
// while the proxy shows a passed-through input.
class CombinedFilterProxy {
public:
    // A proxy on `image` with this state attached; `level` receives the image over the whole
    // proxy, which the caller hands out (the state holds the proxy weakly).
    static lumo::util::SharedPtr<CombinedFilterProxy> create(
        const ImagePtr& image, bool cachesTiles, const std::vector<ImagePyramidPtr>& inputs,
        ImagePtr& level);

    lumo::util::SharedPtr<lumo::imaging::ImageProxy> proxy() const;
    // Shows `image`, keeping `kept` (empty: nothing) alive with it.
    void setEmbedded(const ImagePtr& image, const ImagePtr& kept);
    void keep(const ImagePtr& kept);
    void invalidate();

private:
    CombinedFilterProxy() = default;

    std::vector<ImagePyramidPtr> _inputs;
    lumo::util::WeakSharedPtr<lumo::imaging::ImageProxy> _proxy;
    ImagePtr _kept;
    lumo::thread::Mutex _mutex;
};

}  // namespace filtering
}  // namespace lumo
