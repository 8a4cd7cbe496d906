/*
 * Keeps the stored result pyramids in step with edits of the graph. Calls that change a
 * connection, an enabled state or an input update their map and run recompute(), which for each
 * image plane drops stored results and then builds them depth first, producers before consumers,
 * and finally emits the changed signal. computeResultPyramid() runs the same two steps on a
 * temporary plane, so inputs given per call neither touch the stored planes nor emit a signal. A
 * filter needs an entry in _filterEnabled before it can be computed; connecting it, making it the
 * result filter or setting its enabled state creates one.
 */
#include "filtering/FilterGraph.h"

#include "common/libs/stdlib/debug/Log.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace filtering {

using lumo::imaging::ImagePyramid;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

namespace {

// A missing pyramid or level counts as (0, 0), so computeResult() can fill its size list for empty
// sources too.
Vec2i levelZeroSize(const ImagePyramidPtr& pyramid) {
    if (!pyramid) {
        return Vec2i(0, 0);
    }
    const ImagePtr level = pyramid->level(0);
    return level ? level->size() : Vec2i(0, 0);
}

}  // namespace

// Also enables the filter, even one that setFilterEnabled() had switched off. The changed signal
// comes first, from recompute(), and the result filter signal after it.
void FilterGraph::setResultFilter(const SharedFilter& filter) {
    _resultFilter = filter;
    _filterEnabled[filter] = true;
    recompute(filter);
    _resultFilterChangedSignal.emit();
}

void FilterGraph::setConnection(const SharedFilter& target, const FilterData::String& sourceName,
                                const Connection& connection) {
    // The object readLock() returns lives only to the end of this statement, so it is gone when
    // recompute() locks the same filter again.
    const int32_t index = target->readLock()->sourceIndex(sourceName);
    if (index < 0) {
        LUMO_FAIL("sourceIndex >= 0");
        return;
    }
    _connections[ConnectionKey{target, index}] = connection;
    _filterEnabled[target] = true;
    if (connection.filter) {
        _filterEnabled[connection.filter] = true;
    }
    recompute(target);
}

void FilterGraph::connect(const SharedFilter& target, const FilterData::String& sourceName,
                          const SharedFilter& producer) {
    Connection connection;
    connection.filter = producer;
    setConnection(target, sourceName, connection);
}

void FilterGraph::connectInput(const SharedFilter& target, const FilterData::String& sourceName,
                               int32_t input) {
    Connection connection;
    // The filter member stays empty; that is how computeResult() knows to read sourceIndex as a
    // graph input. connect() does the reverse and leaves sourceIndex at -1, unread.
    connection.sourceIndex = input;
    setConnection(target, sourceName, connection);
}

void FilterGraph::setFilterEnabled(const SharedFilter& filter, bool enabled) {
    _filterEnabled[filter] = enabled;
    recompute(_resultFilter);
}

// Drops connections on both sides of the filter and does not bridge the gap: with A feeding B and
// B feeding C, removing B leaves C's source unconnected. An unknown filter is reported and nothing
// changes.
void FilterGraph::removeFilter(const SharedFilter& filter) {
    const auto entry = _filterEnabled.find(filter);
    if (entry == _filterEnabled.end()) {
        LUMO_FAIL("_filterEnabled.find(filter) != _filterEnabled.end()");
        return;
    }
    _filterEnabled.erase(entry);
    for (auto it = _connections.begin(); it != _connections.end();) {
        if (it->first.target.get() == filter.get() || it->second.filter.get() == filter.get()) {
            it = _connections.erase(it);
        } else {
            ++it;
        }
    }
    recompute(_resultFilter);
}

void FilterGraph::addImagePlane(int32_t plane) {
    // insert() leaves an existing plane with its inputs and results as it was. A new plane stays
    // empty until the next recomputation.
    _imagePlanes.insert(std::make_pair(plane, ImagePlane()));
}

void FilterGraph::setInputImagePyramid(int32_t input, const ImagePyramidPtr& pyramid,
                                       int32_t plane) {
    const auto found = _imagePlanes.find(plane);
    if (found == _imagePlanes.end()) {
        LUMO_FAIL("_imagePlanes.find(plane) != _imagePlanes.end()");
        return;
    }
    ImagePyramidPtr& slot = found->second.inputImages[input];
    // Setting the pyramid that is already there costs no recomputation and emits no signal. An
    // empty pyramid passes this test, because the slot must be filled to match.
    if (slot && slot.get() == pyramid.get()) {
        return;
    }
    slot = pyramid;
    recompute(_resultFilter);
}

void FilterGraph::setInputImage(int32_t input, const ImagePtr& image, int32_t plane) {
    setInputImagePyramid(input, ImagePyramid::createSingle(image), plane);
}

ImagePtr FilterGraph::resultImage(const SharedFilter& filter, int32_t plane) const {
    LUMO_ASSERT(_filterEnabled.count(filter) != 0);
    const auto found = _imagePlanes.find(plane);
    if (found == _imagePlanes.end()) {
        LUMO_FAIL("_imagePlanes.find(plane) != _imagePlanes.end()");
        return ImagePtr();
    }
    const auto result = found->second.resultImages.find(filter);
    if (result == found->second.resultImages.end()) {
        LUMO_FAIL("resultImages.find(filter) != resultImages.end()");
        return ImagePtr();
    }
    return result->second ? result->second->level(0) : ImagePtr();
}

ImagePyramidPtr FilterGraph::computeResultPyramid(const SharedFilter& filter,
                                                  const std::vector<ImagePyramidPtr>& inputs) {
    LUMO_ASSERT(_filterEnabled.count(filter) != 0);
    // A local plane keeps these inputs apart from the numbered planes. With two inputs it holds
    // keys 0 and 1, so a connection to graph input 2 fails the input check in computeResult().
    ImagePlane plane;
    for (size_t i = 0; i < inputs.size(); ++i) {
        plane.inputImages[int32_t(i)] = inputs[i];
    }
    FilterSet visited;
    clearResults(filter, plane.resultImages, visited);
    FilterSet inProgress;
    computeResult(filter, plane.resultImages, plane.inputImages, inProgress);
    const auto result = plane.resultImages.find(filter);
    return result == plane.resultImages.end() ? ImagePyramidPtr() : result->second;
}

ImagePtr FilterGraph::computeResult(const SharedFilter& filter,
                                    const std::vector<ImagePtr>& inputs) {
    std::vector<ImagePyramidPtr> pyramids;
    for (const ImagePtr& image : inputs) {
        pyramids.push_back(ImagePyramid::createSingle(image));
    }
    const ImagePyramidPtr result = computeResultPyramid(filter, pyramids);
    return result ? result->level(0) : ImagePtr();
}

void FilterGraph::invalidateAll() {
    // A filter with three connected sources is in _connections three times; the set makes sure it
    // is invalidated once.
    FilterSet targets;
    for (const auto& entry : _connections) {
        targets.insert(entry.first.target);
    }
    for (const SharedFilter& target : targets) {
        target->writeLock()->invalidate();
    }
}

std::vector<std::pair<FilterGraph::ConnectionKey, FilterGraph::Connection>>
FilterGraph::connectionsOf(const SharedFilter& filter) const {
    std::vector<std::pair<ConnectionKey, Connection>> found;
    // Keys sort by target first, so the lowest possible source number finds the start of the
    // filter's run. With keys (A,0), (A,2), (B,0), asking for A yields the first two and stops at
    // B.
    const auto first = _connections.lower_bound(ConnectionKey{filter, INT32_MIN});
    for (auto it = first; it != _connections.end() && it->first.target.get() == filter.get();
         ++it) {
        found.push_back(*it);
    }
    return found;
}

void FilterGraph::recompute(const SharedFilter& filter) {
    for (auto& entry : _imagePlanes) {
        ImagePlane& plane = entry.second;
        FilterSet visited;
        clearResults(filter, plane.resultImages, visited);
        FilterSet inProgress;
        computeResult(filter, plane.resultImages, plane.inputImages, inProgress);
    }
    _changedSignal.emit();
}

// Must run before computeResult(), which keeps any result it finds. The walk goes from the filter
// to its producers; visited also spares a producer that feeds several filters a second walk.
void FilterGraph::clearResults(const SharedFilter& filter, ResultMap& results,
                               FilterSet& visited) const {
    // A cycle of connections would otherwise never end.
    if (!filter || !visited.insert(filter).second) {
        return;
    }
    for (const auto& connection : connectionsOf(filter)) {
        results.erase(filter);
        if (connection.second.filter) {
            clearResults(connection.second.filter, results, visited);
        }
    }
}

void FilterGraph::computeResult(const SharedFilter& filter, ResultMap& results, InputMap& inputs,
                                FilterSet& inProgress) const {
    if (!filter) {
        return;
    }
    if (!inProgress.insert(filter).second) {
        LUMO_FAIL("the filter graph has no cycle");
        return;
    }
    const std::vector<std::pair<ConnectionKey, Connection>> feeding = connectionsOf(filter);
    for (const auto& connection : feeding) {
        if (connection.second.filter) {
            computeResult(connection.second.filter, results, inputs, inProgress);
        }
    }
    // Only filters on the current path count as in progress. If A feeds B and C and both feed D, A
    // is entered twice; left in the set, it would be reported as a cycle the second time.
    inProgress.erase(filter);

    const auto enabled = _filterEnabled.find(filter);
    if (enabled == _filterEnabled.end()) {
        LUMO_FAIL("_filterEnabled.find(filter) != _filterEnabled.end()");
        return;
    }
    // Taken after the producers are done, so this recursion holds the lock of one filter at a
    // time.
    const SharedPtr<Filter> locked = filter->readLock();
    std::vector<ImagePyramidPtr> sources(locked->sourceCount());
    for (const auto& connection : feeding) {
        const uint32_t index = uint32_t(connection.first.targetSource);
        ImagePyramidPtr pyramid;
        if (connection.second.filter) {
            pyramid = results[connection.second.filter];
        } else {
            LUMO_ASSERT(inputs.count(connection.second.sourceIndex) != 0);
            pyramid = inputs[connection.second.sourceIndex];
        }
        LUMO_ASSERT(pyramid);
        if (index < sources.size()) {
            sources[index] = pyramid;
        } else {
            LUMO_FAIL("targetSource < sourceCount()");
        }
    }
    std::vector<Vec2i> sizes(sources.size(), Vec2i(0, 0));
    const FilterDataPtr data = locked->dataSnapshot();
    for (uint32_t i = 0; i < sources.size(); ++i) {
        sizes[i] = levelZeroSize(sources[i]);
        // With three sources and connections to 0 and 2, source 1 is empty here. It is reported,
        // and the filter goes without a result only if usesSource() says it needs that source.
        if (!sources[i]) {
            LUMO_FAIL("sources[i]");
            if (locked->usesSource(data, sizes, i)) {
                return;
            }
        }
    }
    // A filter reached by a second path stops here, so its consumers share one pyramid.
    if (results.count(filter) != 0) {
        return;
    }
    if (enabled->second) {
        results[filter] = locked->createResultImagePyramid(sources);
    } else {
        if (sources.empty()) {
            LUMO_FAIL("!sources.empty()");
            return;
        }
        // Passing source 0 through is valid only for a filter whose result has the size of that
        // source; consumers rely on the size.
        LUMO_ASSERT(levelZeroSize(locked->createResultImagePyramid(sources)) == sizes[0]);
        results[filter] = sources[0];
    }
    LUMO_ASSERT(results[filter]);
}

}  // namespace filtering
}  // namespace lumo
