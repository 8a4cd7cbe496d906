#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/DependentJob.h"

namespace lumo::thread {

// Writes the state of a job graph: the jobs reachable from the unfinished and the active ones,
// each with its dependencies. Kinds of viewers decide the file format.
class JobGraphViewer {
public:
    // One job as the viewer draws it.
    struct NodeInfo {
        int32_t id = -1;
        // 0 not done, 1 active, 2 done.
        int32_t state = 2;
        int32_t runMode = 0;
        bool trivial = false;
        std::vector<int32_t> edges;
        int32_t edgeCount = 0;
        text::FastString<char> label;
        uint64_t memory = 0;
    };

    // Writes the graph to the file at `path` (created or truncated). A file that cannot be opened
    // gets nothing; exceptions are logged and end the graph, nothing leaves.
    virtual void writeGraph(const text::FastString<char>& path, const DependentJobList& notDone,
                            const DependentJobList& active);
    virtual void beginGraph(std::ostream& out) = 0;
    virtual void addNode(std::ostream& out, const NodeInfo& info) = 0;
    virtual void addEdge(std::ostream& out, int from, int to) = 0;
    virtual void endGraph(std::ostream& out) = 0;
    virtual ~JobGraphViewer() = default;

private:
    void visit(std::ostream& out, const util::SharedPtr<DependentJob>& job,
               const DependentJobList& notDone, const DependentJobList& active,
               DependentJobList& visited);
};

}  // namespace lumo::thread
