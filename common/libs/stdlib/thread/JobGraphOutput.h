#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/DependentJob.h"
#include "common/libs/stdlib/thread/JobQueue.h"

namespace lumo::thread {

// Job graphs written as DOT files into a per-run folder, with a script that renders them all
// with Graphviz. Off unless an Enabler lives; the products only prepare the folder's name.
class JobGraphOutput {
public:
    // Enables the output while it lives, when constructed with true.
    class Enabler {
    public:
        explicit Enabler(bool enable);
        ~Enabler();
        Enabler(const Enabler&) = delete;
        Enabler& operator=(const Enabler&) = delete;

    private:
        bool _enabled;
    };

    typedef std::vector<util::SharedPtr<DependentJob>> JobVector;

    // The run's folder becomes FOLDER/graph_YYYYMMDD_hhmmss (local time), numbering its graphs
    // from 1; a name of 256 bytes or more is refused with a log line, and no graph is written
    // until a folder is set.
    static void setFolder(const text::FastString<char>& folder);

    // Writes the next graph, Graph_N.dot, and answers an HTML link to its picture, or
    // "<no graph generated>".
    static text::FastString<char> writeGraph(const DependentJobList& notDone,
                                             const DependentJobList& active);
    static text::FastString<char> writeGraph(const JobHeap& notDone,
                                             const DependentJobList& active);
    static text::FastString<char> writeGraph(const JobVector& notDone, const JobVector& active);
    static text::FastString<char> writeGraph(const JobVector& notDone,
                                             const DependentJobList& active);
};

}  // namespace lumo::thread
