#pragma once

#include <cstdint>
#include <set>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/Task.h"
#include "common/libs/stdlib/time/Duration.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::thread {

class DependentJob;
class DependentJobExecutor;

// Jobs ordered by address: the final jobs of a graph and every job's dependencies.
typedef std::set<util::SharedPtr<DependentJob>> DependentJobList;

// One node of a job graph: it names the jobs it waits for, decides when they are finished
// whether it has to run and where (precondition), and then does its work. Shared through
// SharedPtr. Only the executor changes the status, by atomic exchange; other threads read it.
class DependentJob {
public:
    // Fixed to int: a kind may answer a value outside the three, which is reported.
    enum RunMode : int { NoRun = 1, OpenGL = 2, ThreadPool = 3 };

    DependentJob();
    // Keeps the id, the flags, the names and the status; dependencies start empty and the
    // stopwatch stopped. Kinds implement clone() with it.
    DependentJob(const DependentJob& other);
    DependentJob& operator=(const DependentJob&) = delete;
    virtual ~DependentJob();

    // Three-way order of jobs: first by dynamic type (compareType), then by the kind's own
    // keys; 0 means the two do the same work.
    virtual int compare(const DependentJob& other) const = 0;
    virtual DependentJob* clone() const = 0;
    // Called once, when every dependency is finished, right before the job would run.
    virtual RunMode precondition() = 0;
    // Bytes held by the job's result.
    virtual uint64_t memorySize() const { return 0; }
    virtual text::FastString<char> description() const = 0;
    virtual bool performComputation() = 0;

    int id() const { return _id; }
    Task::Status status() const { return Task::Status(atomicLoad(&_status)); }
    RunMode runMode() const { return RunMode(_runMode); }

    const DependentJobList& dependencies() const { return _dependencies; }
    void addDependency(const util::SharedPtr<DependentJob>& job) { _dependencies.insert(job); }

    bool isTrivial() const { return _trivial; }
    void setTrivial(bool trivial) { _trivial = trivial; }
    bool isGpuJob() const { return _gpuJob; }
    void setGpuJob(bool gpuJob) { _gpuJob = gpuJob; }
    bool userFlag() const { return _userFlag; }
    void setUserFlag(bool flag) { _userFlag = flag; }

    const text::FastString<char>& name() const { return _name; }
    // Keeps the part after the last ":" (a qualified type name becomes its class name).
    void setName(const text::FastString<char>& text);
    const text::FastString<char>& kindTag() const { return _kindTag; }

protected:
    // -1, 0 or 1 by the address of the dynamic types' name texts.
    int compareType(const DependentJob& other) const;

    void setKindTag(const text::FastString<char>& tag) { _kindTag = tag; }
    void setStatus(Task::Status status) { atomicExchange(&_status, status); }

    DependentJobList _dependencies;
    bool _gpuJob = false;
    bool _userFlag = true;
    bool _trivial = false;
    int _runMode = 0;
    int _id;
    time::Stopwatch _stopWatch;
    text::FastString<char> _name;
    text::FastString<char> _kindTag;

private:
    friend class DependentJobExecutor;

    volatile int _status = Task::Deferred;
};

// Orders by compare(), so that jobs doing the same work meet; lookups also take a job by
// reference.
struct DependentJobOrder {
    using is_transparent = void;
    bool operator()(const util::SharedPtr<DependentJob>& a,
                    const util::SharedPtr<DependentJob>& b) const {
        return a->compare(*b) < 0;
    }
    bool operator()(const util::SharedPtr<DependentJob>& a, const DependentJob& b) const {
        return a->compare(b) < 0;
    }
    bool operator()(const DependentJob& a, const util::SharedPtr<DependentJob>& b) const {
        return a.compare(*b) < 0;
    }
};

// The jobs of one graph under construction, at most one of each kind of work.
typedef std::set<util::SharedPtr<DependentJob>, DependentJobOrder> JobSet;

// Takes ownership of `job`; returns it once inserted, or the equal job the set already holds
// (and `job` is destroyed).
util::SharedPtr<DependentJob> addUniqueJob(JobSet& jobs, DependentJob* job);
// The job of the set equal to `prototype`, or null; the prototype is not taken over.
util::SharedPtr<DependentJob> findEqualJob(const JobSet& jobs, const DependentJob& prototype);

}  // namespace lumo::thread
