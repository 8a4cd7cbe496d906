/*
 * Gives jobs their ids, names and ordering, and keeps a job set free of duplicates: addUniqueJob
 * and findEqualJob rely on the set's compare-based order, for which compareType supplies the part
 * that separates kinds.
 */
#include "common/libs/stdlib/thread/DependentJob.h"

#include <functional>
#include <typeinfo>

namespace lumo::thread {

namespace {

volatile int s_lastJobId = 0;

}  // namespace

DependentJob::DependentJob()
    : _id(atomicIncrementAcquire(&s_lastJobId)),
      _name("<notset>", text::MrmStatic),
      _kindTag("nd", text::MrmStatic) {}

DependentJob::DependentJob(const DependentJob& other)
    : _gpuJob(other._gpuJob),
      _userFlag(other._userFlag),
      _trivial(other._trivial),
      _runMode(other._runMode),
      _id(other._id),
      _name(other._name),
      _kindTag(other._kindTag),
      _status(other.status()) {}

DependentJob::~DependentJob() = default;

void DependentJob::setName(const text::FastString<char>& text) {
    size_t start = 0;
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == ':') {
            // Each further colon moves the start on, so "a::b::Crop" ends with 6 and becomes
            // "Crop"; without a colon it stays 0 and the whole text is kept.
            start = i + 1;
        }
    }
    _name = text::FastString<char>(text, start);
}

int DependentJob::compareType(const DependentJob& other) const {
    const char* mine = typeid(*this).name();
    const char* theirs = typeid(other).name();
    // std::less also orders unrelated pointers, which the built-in < does not promise.
    const std::less<const char*> less;
    return less(mine, theirs) ? -1 : less(theirs, mine) ? 1 : 0;
}

util::SharedPtr<DependentJob> addUniqueJob(JobSet& jobs, DependentJob* job) {
    // Owned before the insertion, so that a job the set turns down is destroyed on return.
    const util::SharedPtr<DependentJob> fresh(job);
    return *jobs.insert(fresh).first;
}

util::SharedPtr<DependentJob> findEqualJob(const JobSet& jobs, const DependentJob& prototype) {
    const JobSet::const_iterator found = jobs.find(prototype);
    return found == jobs.end() ? util::SharedPtr<DependentJob>() : *found;
}

}  // namespace lumo::thread
