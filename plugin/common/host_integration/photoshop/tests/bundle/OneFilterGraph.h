#pragma once

#include "filtering/FilterGraph.h"
#include "filters/GammaFilter.h"

// The test bundle's rendering: a graph of one per-pixel filter over graph input 0, every
// sample raised to the power 0.5 in the input's own format. The end-to-end tests render the
// same graph in-process to know what the bundle must deliver.
namespace photoshop_test_graph {

constexpr float kGamma = 0.5f;

class OneFilterGraph {
public:
    // The graph's lazy result over `input`; it stays valid while this graph lives.
    lumo::filtering::ImagePtr render(const lumo::filtering::ImagePtr& input) {
        using lumo::filtering::Filter;
        _filter =
            Filter::makeSharedFilter(new lumo::filtering::GammaFilter(input->pixelFormat(), false));
        _filter->writeLock()->setParameter(Filter::String("gamma"), kGamma);
        _graph.connectInput(_filter, Filter::String("inputImage"), 0);
        _graph.setResultFilter(_filter);
        return _graph.computeResult(_filter, {input});
    }

private:
    lumo::filtering::FilterGraph _graph;
    lumo::filtering::SharedFilter _filter;
};

}  // namespace photoshop_test_graph
