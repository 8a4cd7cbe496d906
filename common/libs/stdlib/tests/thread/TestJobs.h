#pragma once

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>

#include "common/libs/stdlib/thread/DependentJob.h"

// A job kind for the graph tests: equal keys do the same work; the precondition's answer and
// the work are chosen per job.
class TestJob : public lumo::thread::DependentJob {
public:
    using Ptr = lumo::util::SharedPtr<lumo::thread::DependentJob>;

    explicit TestJob(int key, RunMode mode = ThreadPool) : _key(key), _mode(mode) {
        setKindTag(lumo::text::FastString<char>("Test", lumo::text::MrmStatic));
    }

    static Ptr make(int key, RunMode mode = ThreadPool) { return Ptr(new TestJob(key, mode)); }
    static TestJob& of(const Ptr& job) { return static_cast<TestJob&>(*job); }

    int compare(const DependentJob& other) const override {
        const int byType = compareType(other);
        if (byType != 0) {
            return byType;
        }
        const int key = static_cast<const TestJob&>(other)._key;
        return _key < key ? -1 : _key > key ? 1 : 0;
    }
    DependentJob* clone() const override { return new TestJob(*this); }
    RunMode precondition() override {
        ++preconditions;
        if (throwInPrecondition) {
            throw std::runtime_error("no input");
        }
        return _mode;
    }
    lumo::text::FastString<char> description() const override {
        return lumo::text::FastString<char>("job " + std::to_string(_key));
    }
    bool performComputation() override {
        ++runs;
        if (work) {
            work(*this);
        }
        return !fails;
    }

    void markFinished() { setStatus(lumo::thread::Task::Finished); }
    void markRunning() { setStatus(lumo::thread::Task::Running); }

    int key() const { return _key; }

    std::atomic<int> preconditions{0};
    std::atomic<int> runs{0};
    bool throwInPrecondition = false;
    // performComputation() answers false, as a job whose work failed does.
    bool fails = false;
    std::function<void(TestJob&)> work;

private:
    TestJob(const TestJob& other) : DependentJob(other), _key(other._key), _mode(other._mode) {}

    int _key;
    RunMode _mode;
};

// A second kind, so that jobs of different types compare by type first.
class OtherTestJob : public TestJob {
public:
    explicit OtherTestJob(int key) : TestJob(key) {}
};
