/*
 * Writes snapshots of a job graph as numbered DOT files into the current folder and answers a link
 * to the picture. The overloads of writeGraph turn their arguments into DependentJobLists and end
 * in the first one, which picks the path under the lock and leaves the writing to a
 * DOTJobGraphViewer. Without a living Enabler or an accepted folder the answer is the text of
 * noGraph(). The enable count is atomic and read without the lock; the rest of the shared state
 * needs outputMutex().
 */
#include "common/libs/stdlib/thread/JobGraphOutput.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/thread/DOTJobGraphViewer.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/time/Time.h"

namespace lumo::thread {

namespace {

typedef text::FastString<char> String;

// A count, not a flag, so that enablers may overlap: output goes on until the last enabled one is
// destroyed.
std::atomic<int> s_enableCount{0};
char s_graphFolder[256] = "";
bool s_scriptWritten = false;
int s_graphCount = 0;

// Guards the folder, the script flag and the count: graphs may be written from any thread.
Mutex& outputMutex() {
    // Never destroyed: threads that outlive the static objects at exit may still take it.
    static Mutex* const s_mutex = new Mutex();
    return *s_mutex;
}

String noGraph() {
    return String("<no graph generated>", text::MrmStatic);
}

}  // namespace

JobGraphOutput::Enabler::Enabler(bool enable) : _enabled(enable) {
    if (_enabled) {
        ++s_enableCount;
    }
}

JobGraphOutput::Enabler::~Enabler() {
    if (_enabled) {
        --s_enableCount;
    }
}

void JobGraphOutput::setFolder(const String& folder) {
    const time::Time now = time::Time::now();
    char name[sizeof(s_graphFolder)];
    const int length =
        snprintf(name, sizeof(name), "%s/graph_%04d%02d%02d_%02d%02d%02d", folder.c_str(),
                 now.year(), now.month(), now.day(), now.hours(), now.minutes(), now.seconds());
    ScopedLock<Mutex> lock(outputMutex());
    // snprintf answers the length the whole name needs, so 256 or more means it was cut. A zero
    // character inside the folder would end the name early at c_str(), so it is refused as well.
    if (length < 0 || static_cast<size_t>(length) >= sizeof(name) ||
        folder.find('\0') != String::npos) {
        LUMO_LOGF(WARNING, "Job graph folder name too long, no graphs are written: '%*'") % folder;
        // Forgets the previous folder too, so that later graphs do not land among those of an
        // earlier run.
        s_graphFolder[0] = '\0';
        return;
    }
    // The length is at most 255 here, so the name and its terminator fit the buffer.
    memcpy(s_graphFolder, name, static_cast<size_t>(length) + 1);
    // A new folder gets its own script and numbers its graphs from 1.
    s_scriptWritten = false;
    s_graphCount = 0;
}

String JobGraphOutput::writeGraph(const DependentJobList& notDone, const DependentJobList& active) {
    if (s_enableCount.load() == 0) {
        return noGraph();
    }
    String path;
    {
        ScopedLock<Mutex> lock(outputMutex());
        if (s_graphFolder[0] == '\0') {
            return noGraph();
        }
        const String folder(s_graphFolder, text::MrmCopy);
        // The folder is created with the first graph, not by setFolder. When that fails the flag
        // stays false, and the next graph tries again.
        if (!s_scriptWritten) {
            try {
                filesystem::createDirectories(folder);
            } catch (const filesystem::FSException& e) {
                LUMO_LOGF(WARNING, "Could not create the job graph folder: %*") % e.what();
                return noGraph();
            }
            std::ofstream(std::string(s_graphFolder) + "/run_dot.sh")
                << "#!/bin/sh\ndot -Tpng -O *.dot\n";
            s_scriptWritten = true;
        }
        // Counted under the lock, so that two threads never get the same path within a folder.
        ++s_graphCount;
        path =
            String(std::string(s_graphFolder) + "/Graph_" + std::to_string(s_graphCount) + ".dot");
    }
    // The lock is released by now, so a large graph does not hold up other threads.
    util::SharedPtr<JobGraphViewer> viewer(new DOTJobGraphViewer);
    viewer->writeGraph(path, notDone, active);
    // The script's dot -O appends the format to the file name, so Graph_1.dot becomes
    // Graph_1.dot.png; the link leads nowhere until the script has run.
    return (text::FormatStream("<a HREF=\"%*.png\">%*</a>") % path % path).string();
}

String JobGraphOutput::writeGraph(const JobHeap& notDone, const DependentJobList& active) {
    DependentJobList jobs;
    for (const ScoredJob& entry : notDone) {
        jobs.insert(entry.job);
    }
    return writeGraph(jobs, active);
}

String JobGraphOutput::writeGraph(const JobVector& notDone, const JobVector& active) {
    return writeGraph(DependentJobList(notDone.begin(), notDone.end()),
                      DependentJobList(active.begin(), active.end()));
}

String JobGraphOutput::writeGraph(const JobVector& notDone, const DependentJobList& active) {
    // Checked here as well, to spare building the set while the output is off.
    if (s_enableCount.load() == 0) {
        return noGraph();
    }
    return writeGraph(DependentJobList(notDone.begin(), notDone.end()), active);
}

}  // namespace lumo::thread
