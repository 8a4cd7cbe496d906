#pragma once

#include <map>
#include <set>

#include "common/libs/stdlib/thread/JobGraphViewer.h"

namespace lumo::thread {

// Writes a job graph as a Graphviz DOT digraph: one filled box per job, coloured by what has
// become of it, an arrow to each dependency, a legend and the memory the results hold.
class DOTJobGraphViewer : public JobGraphViewer {
public:
    void beginGraph(std::ostream& out) override;
    // A second node of one id is reported and the first kept.
    void addNode(std::ostream& out, const NodeInfo& info) override;
    // An edge between unknown nodes is reported and dropped.
    void addEdge(std::ostream& out, int from, int to) override;
    void endGraph(std::ostream& out) override;

private:
    std::map<int32_t, NodeInfo> _nodes;
    std::set<int32_t> _notDone;         // lightblue
    std::set<int32_t> _trivialNotDone;  // gray75
    std::set<int32_t> _gpu;             // orangered
    std::set<int32_t> _cpu;             // darkseagreen
    std::set<int32_t> _noRun;           // ivory
    std::set<int32_t> _done;            // gray50
};

}  // namespace lumo::thread
