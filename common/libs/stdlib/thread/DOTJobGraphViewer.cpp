/*
 * Collects the nodes and edges of a graph and writes them as DOT text once all are known.
 * beginGraph empties the collections and writes the header and legend; addNode sorts jobs into
 * colour classes by state and run mode, and addEdge attaches arrows to nodes already added,
 * neither of them writing anything. endGraph then prints boxes, arrows and the memory total, so
 * the calls must come in that order, with both ends of an edge added before the edge.
 */
#include "common/libs/stdlib/thread/DOTJobGraphViewer.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::thread {

namespace {

constexpr size_t kLabelPiece = 11;

}  // namespace

void DOTJobGraphViewer::beginGraph(std::ostream& out) {
    _nodes.clear();
    // One viewer can write several graphs in turn; ids left from an earlier one would be reported
    // as duplicates.
    for (std::set<int32_t>* nodes : {&_notDone, &_trivialNotDone, &_gpu, &_cpu, &_noRun, &_done}) {
        nodes->clear();
    }
    out << "digraph FILTERING_JOBS{\n"
           "\tsubgraph Legend{\n"
           "\t\tnode [shape = box, style = filled, fontsize = 8 ]\n"
           "\t\tnode [color = lightblue, label = \"not done\" ] X\n"
           "\t\tnode [color = darkseagreen, label = \"CPU\" ] Y\n"
           "\t\tnode [color = orangered, label = \"GPU\" ] T\n"
           "\t\tnode [color = ivory, label = \"no run\" ] U\n"
           "\t\tnode [color = gray50, label = \"done\" ] W\n"
           "\t\tnode [color = gray75, label = \"trivial\" ] V\n"
           "\t\tstyle = filled;\n"
           "\t\tcolor = lightgrey;\n"
           "\t\tlabel = \"legend\";\n"
           "\t}\n";
}

void DOTJobGraphViewer::addNode(std::ostream&, const NodeInfo& info) {
    if (_nodes.find(info.id) != _nodes.end()) {
        LUMO_FAIL("_nodes.end() == _nodes.find(info.id)");
        return;
    }
    _nodes[info.id] = info;
    switch (info.state) {
        case 0:
            (info.trivial ? _trivialNotDone : _notDone).insert(info.id);
            break;
        case 1:
            if (info.runMode == DependentJob::ThreadPool) {
                _cpu.insert(info.id);
            } else if (info.runMode == DependentJob::OpenGL) {
                _gpu.insert(info.id);
            } else if (info.runMode == DependentJob::NoRun) {
                _noRun.insert(info.id);
            } else {
                LUMO_FAIL("0");
            }
            break;
        case 2:
            _done.insert(info.id);
            break;
        // A job in another state joins no class: endGraph writes no box for it and leaves its
        // memory out of the total, though its edges still appear.
        default:
            break;
    }
}

void DOTJobGraphViewer::addEdge(std::ostream&, int from, int to) {
    const auto itStart = _nodes.find(from);
    const auto itEnd = _nodes.find(to);
    if (itStart == _nodes.end() || itEnd == _nodes.end()) {
        LUMO_FAIL("itStart != _nodes.end() && itEnd != _nodes.end()");
        return;
    }
    itStart->second.edges.push_back(to);
    ++itStart->second.edgeCount;
}

void DOTJobGraphViewer::endGraph(std::ostream& out) {
    out << "\tnode [ shape = box, style = filled, fontsize = 8, width = 0.75, height = 0.65 "
           "/*, fixedsize = true*/ ] \n";
    // Classes in the alphabetical order of their colours.
    const std::pair<const char*, const std::set<int32_t>*> classes[] = {
        {"darkseagreen", &_cpu}, {"gray50", &_done},       {"gray75", &_trivialNotDone},
        {"ivory", &_noRun},      {"lightblue", &_notDone}, {"orangered", &_gpu}};
    uint64_t totalMemory = 0;
    for (const auto& nodeClass : classes) {
        for (int32_t id : *nodeClass.second) {
            const NodeInfo& node = _nodes[id];
            // In DOT this sets the defaults for nodes created after it, so the id has to follow
            // directly, and every box sets both colour and label anew.
            out << "\tnode [ color = " << nodeClass.first << " label = \"";
            // Breaks the label after every 11 characters: 25 characters come out as pieces of 11,
            // 11 and 3, and an empty label writes nothing.
            for (size_t at = 0; at < node.label.length(); at += kLabelPiece) {
                if (at > 0) {
                    // A backslash and an n, which Graphviz itself turns into a line break inside
                    // the label.
                    out << "\\n";
                }
                out.write(node.label.data() + at, std::min(kLabelPiece, node.label.length() - at));
            }
            if (node.memory != 0) {
                out << "(" << node.memory / 1024.0 << " KB)";
            }
            out << "\" ] " << id << ";\n";
            totalMemory += node.memory;
        }
    }
    for (const auto& entry : _nodes) {
        const NodeInfo& node = entry.second;
        if (node.edges.empty()) {
            continue;
        }
        out << "\t" << node.id << " -> ";
        // One target is written plainly, as in 3 -> 5; several share one statement, as in 3 ->
        // {5;6}, in the order they were added.
        if (node.edges.size() == 1) {
            out << node.edges[0];
        } else {
            out << "{";
            for (size_t i = 0; i < node.edges.size(); ++i) {
                out << (i ? ";" : "") << node.edges[i];
            }
            out << "}";
        }
        out << "\n";
    }
    out << "\t\tnode [color = yellow, label = \"totalMemory: " << totalMemory / 1048576.0
        << " MB\" ] Z\n";
    out << "}\n";
}

}  // namespace lumo::thread
