/*
 * Checks how graphs of dependent jobs are written as DOT text, both through JobGraphOutput, which
 * picks folder and file names, and through DOTJobGraphViewer directly. The jobs are GraphJob stubs
 * whose state, name and size are preset, so no job has to run. The JobGraphOutput tests set a
 * folder, hold an Enabler while they write, and then compare the returned text and the directory
 * contents. The viewer tests compare a whole file with the expected text, or feed nodes and edges
 * by hand between beginGraph and endGraph and count the log lines.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/libs/stdlib/filesystem/DirectoryReader.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/thread/DOTJobGraphViewer.h"
#include "common/libs/stdlib/thread/JobGraphOutput.h"

using lumo::thread::DependentJob;
using lumo::thread::DependentJobList;
using lumo::thread::JobGraphOutput;
typedef lumo::util::SharedPtr<DependentJob> JobPtr;
typedef lumo::text::FastString<char> String;

namespace {

// A job in a chosen state of examination, with a name, a kind and a result size.
class GraphJob : public DependentJob {
public:
    // Presets the inherited _runMode, so a job looks examined although nothing has examined it. A
    // runMode of 0 stands for a job with no decision yet, which the viewer test expects as "not
    // done". Callers pass string literals, whose lifetime suits MrmStatic.
    static JobPtr make(const char* name, int runMode, uint64_t memory = 0, bool trivial = false) {
        GraphJob* job = new GraphJob;
        job->_runMode = runMode;
        job->_memory = memory;
        job->setTrivial(trivial);
        job->setName(String(name, lumo::text::MrmStatic));
        job->setKindTag(String("K", lumo::text::MrmStatic));
        return JobPtr(job);
    }

    int compare(const DependentJob& other) const override { return compareType(other); }
    DependentJob* clone() const override { return nullptr; }
    // Gives the same answer as the preset state, so an examination would not change what make
    // chose.
    RunMode precondition() override { return RunMode(_runMode); }
    uint64_t memorySize() const override { return _memory; }
    String description() const override { return String(); }
    bool performComputation() override { return true; }

private:
    uint64_t _memory = 0;
};

std::string id(const JobPtr& job) {
    return std::to_string(job->id());
}

// Passes one vector for both output lists, so files and subfolders end up together; graphFolder
// relies on that to find a folder. Sorted because a directory listing has no fixed order.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> files;
    lumo::filesystem::listDirectory(folder.c_str(), &files, &files);
    std::sort(files.begin(), files.end());
    return files;
}

// The one folder below `base` that setFolder made.
std::string graphFolder(const TempFolder& base) {
    // Yields an empty string when there is no entry or more than one, so callers must check for it
    // before building paths.
    const std::vector<std::string> made = filesIn(base.path());
    return made.size() == 1 ? base.file(made[0]) : std::string();
}

}  // namespace

TEST(JobGraphOutput, WritesNothingWithoutAnEnabler) {
    TempFolder base;
    JobGraphOutput::setFolder(String(base.path()));
    const JobPtr job = GraphJob::make("a", DependentJob::ThreadPool);
    const DependentJobList jobs{job};
    const JobGraphOutput::JobVector list{job};
    lumo::thread::JobHeap heap{{1, job}};
    {
        // Each call below pairs different container types, so that every combination used here is
        // seen to honour the disabled state.
        JobGraphOutput::Enabler off(false);
        EXPECT_EQ(JobGraphOutput::writeGraph(jobs, jobs), "<no graph generated>");
        EXPECT_EQ(JobGraphOutput::writeGraph(heap, jobs), "<no graph generated>");
        EXPECT_EQ(JobGraphOutput::writeGraph(list, list), "<no graph generated>");
        EXPECT_EQ(JobGraphOutput::writeGraph(list, jobs), "<no graph generated>");
    }
    // setFolder alone leaves the base empty: the run's own folder appears only later, when output
    // is enabled.
    EXPECT_TRUE(filesIn(base.path()).empty());
}

TEST(JobGraphOutput, NumbersTheGraphsOfARunAndWritesTheScriptOnce) {
    TempFolder base;
    JobGraphOutput::setFolder(String(base.path()));
    JobGraphOutput::Enabler on(true);
    const JobPtr job = GraphJob::make("a", DependentJob::ThreadPool);
    const String first = JobGraphOutput::writeGraph(DependentJobList{job}, DependentJobList{});
    const String second =
        JobGraphOutput::writeGraph(JobGraphOutput::JobVector{job}, DependentJobList{});
    const std::string folder = graphFolder(base);
    ASSERT_FALSE(folder.empty());
    // The stamp in the folder name changes from run to run, so only its length is compared: 7
    // characters for "/graph_" and 15 for the stamp, 22 in all.
    EXPECT_EQ(folder.substr(base.path().size()).size(),
              std::string("/graph_20261219_081500").size());
    // Both graphs share one folder and one script. Capital letters sort before small ones, which
    // puts run_dot.sh last.
    EXPECT_EQ(filesIn(folder),
              (std::vector<std::string>{"Graph_1.dot", "Graph_2.dot", "run_dot.sh"}));
    const std::string path = folder + "/Graph_1.dot";
    // The link names an image that does not exist yet. Running the script creates it, since dot
    // with -O appends the format to the input name: Graph_1.dot becomes Graph_1.dot.png.
    EXPECT_EQ(first, String("<a HREF=\"" + path + ".png\">" + path + "</a>"));
    EXPECT_NE(std::string(second.data(), second.length()).find("Graph_2.dot"), std::string::npos);
    std::ifstream script(folder + "/run_dot.sh");
    // Comparing the whole content also shows that the second graph did not append the commands
    // again.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(script), {}),
              "#!/bin/sh\ndot -Tpng -O *.dot\n");
}

TEST(JobGraphOutput, RefusesAFolderNameThatDoesNotFit) {
    TempFolder base;
    JobGraphOutput::Enabler on(true);
    LogCapture log;
    JobGraphOutput::setFolder(String(base.path() + "/" + std::string(240, 'n')));
    // Must stop the test on failure, because the next line reads the first entry.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, lumo::debug::WARNING);
    const JobPtr job = GraphJob::make("a", DependentJob::ThreadPool);
    // Output is enabled here, so the refused folder name is what prevents the graph.
    EXPECT_EQ(JobGraphOutput::writeGraph(DependentJobList{job}, DependentJobList{}),
              "<no graph generated>");
    EXPECT_TRUE(filesIn(base.path()).empty());
}

TEST(DOTJobGraphViewer, DrawsJobsColouredByState) {
    // 1048576 bytes are 1024 KB, and the label keeps that unit instead of moving on to MB.
    const JobPtr cpu = GraphJob::make("resample", DependentJob::ThreadPool, 1048576);
    const JobPtr gpu = GraphJob::make("shader", DependentJob::OpenGL);
    const JobPtr noRun = GraphJob::make("cached", DependentJob::NoRun);
    const JobPtr done = GraphJob::make("source", DependentJob::ThreadPool);
    const JobPtr trivial = GraphJob::make("copy", 0, 0, true);
    // The name and kind break after every 11 characters: 11 + 11 + 1 gives "averyveryve",
    // "rylongname:" and "K". The size is added afterwards and does not count, as "resample:K(1024
    // KB)" stays on one line.
    const JobPtr waiting = GraphJob::make("averyveryverylongname", 0, 2048);  // 23 with ":K"
    cpu->addDependency(done);
    cpu->addDependency(trivial);
    gpu->addDependency(done);
    waiting->addDependency(cpu);
    // cpu is in both lists but must be drawn once. The job done is in neither and is reached only
    // as a dependency, which is why it is gray50. The trivial job is gray75 although it is listed
    // as not done.
    const DependentJobList notDone{cpu, noRun, trivial, waiting};
    const DependentJobList active{cpu, gpu};

    TempFolder folder;
    lumo::thread::DOTJobGraphViewer viewer;
    viewer.writeGraph(folder.at("g.dot"), notDone, active);

    // Follows the order in which dependencies() yields the jobs, so the test does not assume one
    // for the two targets.
    std::string cpuEdges;
    for (const JobPtr& dependency : cpu->dependencies()) {
        cpuEdges += (cpuEdges.empty() ? "" : ";") + id(dependency);
    }
    // Ids are inserted at run time because the test does not choose them. Several targets are put
    // in braces with semicolons, a single one stands bare. The total is 1048576 + 2048 = 1050624
    // bytes, and divided by 1048576 that is 1.00195 MB.
    const std::string expected =
        "digraph FILTERING_JOBS{\n"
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
        "\t}\n"
        "\tnode [ shape = box, style = filled, fontsize = 8, width = 0.75, height = 0.65 /*, "
        "fixedsize = true*/ ] \n"
        "\tnode [ color = darkseagreen label = \"resample:K(1024 KB)\" ] " +
        id(cpu) +
        ";\n"
        "\tnode [ color = gray50 label = \"source:K\" ] " +
        id(done) +
        ";\n"
        "\tnode [ color = gray75 label = \"copy:K\" ] " +
        id(trivial) +
        ";\n"
        "\tnode [ color = ivory label = \"cached:K\" ] " +
        id(noRun) +
        ";\n"
        "\tnode [ color = lightblue label = \"averyveryve\\nrylongname:\\nK(2 KB)\" ] " +
        id(waiting) +
        ";\n"
        "\tnode [ color = orangered label = \"shader:K\" ] " +
        id(gpu) +
        ";\n"
        "\t" +
        id(cpu) + " -> {" + cpuEdges +
        "}\n"
        "\t" +
        id(gpu) + " -> " + id(done) +
        "\n"
        "\t" +
        id(waiting) + " -> " + id(cpu) +
        "\n"
        "\t\tnode [color = yellow, label = \"totalMemory: 1.00195 MB\" ] Z\n"
        "}\n";
    EXPECT_EQ(folder.read("g.dot"), expected);
}

TEST(DOTJobGraphViewer, ReportsInconsistentGraphs) {
    std::ostringstream out;
    lumo::thread::DOTJobGraphViewer viewer;
    viewer.beginGraph(out);
    // Created after beginGraph, so that only what the following calls log is counted.
    LogCapture log;
    lumo::thread::JobGraphViewer::NodeInfo node;
    node.id = 7;
    node.state = 1;
    viewer.addNode(out, node);  // active, but never examined: no class
    viewer.addNode(out, node);
    // Node 8 was not added, so this edge has no known target.
    viewer.addEdge(out, 7, 8);
    EXPECT_EQ(log.lines.size(), 3u);
    viewer.endGraph(out);
    // A node statement ends in "] <id>;", so its absence shows that node 7 was not drawn.
    EXPECT_EQ(out.str().find("] 7;"), std::string::npos);

    // A file that cannot be opened gets nothing and nothing is said.
    log.lines.clear();
    TempFolder folder;
    // The subfolder "missing" does not exist, and the viewer is expected not to create it.
    viewer.writeGraph(folder.at("missing/g.dot"), DependentJobList{}, DependentJobList{});
    EXPECT_TRUE(log.lines.empty());
}
