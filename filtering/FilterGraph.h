#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "filtering/Filter.h"

namespace lumo {
namespace filtering {

// Filters connected into a directed graph: each connected source of a filter is fed by the
// result of another filter of the graph or by a numbered graph input. The graph computes the
// result pyramids of its filters for numbered planes of inputs, or for inputs given per call. It
// has no lock of its own: its owner keeps calls from overlapping. Filters are identified by
// their holders.
class FilterGraph {
public:
    FilterGraph() = default;
    FilterGraph(const FilterGraph&) = delete;
    FilterGraph& operator=(const FilterGraph&) = delete;

    void setResultFilter(const SharedFilter& filter);
    const SharedFilter& resultFilter() const { return _resultFilter; }
    // Feeds the named source of `target` with the result of `producer`, replacing what fed it.
    void connect(const SharedFilter& target, const FilterData::String& sourceName,
                 const SharedFilter& producer);
    // Feeds the named source of `target` with graph input `input`.
    void connectInput(const SharedFilter& target, const FilterData::String& sourceName,
                      int32_t input);
    // A disabled filter passes its first source through.
    void setFilterEnabled(const SharedFilter& filter, bool enabled);
    void removeFilter(const SharedFilter& filter);

    void addImagePlane(int32_t plane);
    void setInputImagePyramid(int32_t input, const ImagePyramidPtr& pyramid, int32_t plane);
    void setInputImage(int32_t input, const ImagePtr& image, int32_t plane);
    // Level 0 of the result computed for `filter` in `plane`, or empty.
    ImagePtr resultImage(const SharedFilter& filter, int32_t plane) const;

    // The result of `filter` for inputs numbered 0, 1, ... in vector order, computed anew with
    // every filter that feeds it; empty when no result can be made.
    ImagePyramidPtr computeResultPyramid(const SharedFilter& filter,
                                         const std::vector<ImagePyramidPtr>& inputs);
    ImagePtr computeResult(const SharedFilter& filter, const std::vector<ImagePtr>& inputs);

    // Invalidates every filter that is the target of a connection, each under its write lock.
    void invalidateAll();

    lumo::util::Signal0& resultFilterChangedSignal() { return _resultFilterChangedSignal; }
    // Emitted at the end of every recomputation, so after every change of the graph.
    lumo::util::Signal0& changedSignal() { return _changedSignal; }

private:
    struct HolderOrder {
        bool operator()(const SharedFilter& a, const SharedFilter& b) const {
            return std::less<const FilterHolder*>()(a.get(), b.get());
        }
    };
    typedef std::map<SharedFilter, ImagePyramidPtr, HolderOrder> ResultMap;
    typedef std::map<int32_t, ImagePyramidPtr> InputMap;
    typedef std::set<SharedFilter, HolderOrder> FilterSet;

    struct ImagePlane {
        InputMap inputImages;
        ResultMap resultImages;
    };
    struct ConnectionKey {
        SharedFilter target;
        int32_t targetSource;
    };
    struct KeyOrder {
        bool operator()(const ConnectionKey& a, const ConnectionKey& b) const {
            if (a.target.get() != b.target.get()) {
                return std::less<const FilterHolder*>()(a.target.get(), b.target.get());
            }
            return a.targetSource < b.targetSource;
        }
    };
    struct Connection {
        SharedFilter filter;
        int32_t sourceIndex = -1;
    };
    typedef std::map<ConnectionKey, Connection, KeyOrder> ConnectionMap;

    // Feeds the named source of `target` (reported and ignored when it has none) and enables
    // target and producer.
    void setConnection(const SharedFilter& target, const FilterData::String& sourceName,
                       const Connection& connection);
    void recompute(const SharedFilter& filter);
    void clearResults(const SharedFilter& filter, ResultMap& results, FilterSet& visited) const;
    void computeResult(const SharedFilter& filter, ResultMap& results, InputMap& inputs,
                       FilterSet& inProgress) const;
    // The connections whose target is `filter`, in key order.
    std::vector<std::pair<ConnectionKey, Connection>> connectionsOf(
        const SharedFilter& filter) const;

    lumo::util::Signal0 _resultFilterChangedSignal;
    lumo::util::Signal0 _changedSignal;
    SharedFilter _resultFilter;
    std::map<int32_t, ImagePlane> _imagePlanes;
    ConnectionMap _connections;
    std::map<SharedFilter, bool, HolderOrder> _filterEnabled;
};

}  // namespace filtering
}  // namespace lumo
