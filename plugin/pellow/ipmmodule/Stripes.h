#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib-classic/thread/Task.h"
#include "common/libs/stdlib-classic/thread/ThreadPool.h"

// Runs one pass of a filter call as one band of rows per processor on the pool and
// waits for every band, in submission order, before it returns, also when it is
// left by an exception while bands are still being added. Band i of n starts at row
// y + i h / n; with fewer rows than bands some bands are empty.
class Stripes {
public:
    explicit Stripes(lumo::thread::ThreadPool& pool) : pool_(pool) {}
    ~Stripes() { wait(); }
    Stripes(const Stripes&) = delete;
    Stripes& operator=(const Stripes&) = delete;

    // `band(firstRow, lastRow)`, both inclusive, for each of `bands` bands of the rows
    // y to y + height - 1.
    template <class Band>
    void run(int32_t y, int32_t height, int32_t bands, const Band& band) {
        for (int32_t i = 0; i < bands; ++i) {
            const int32_t first = y + int32_t(int64_t(i) * height / bands);
            const int32_t last = y + int32_t(int64_t(i + 1) * height / bands) - 1;
            tasks_.push_back(pool_.addTask(
                lumo::util::Function0<void>([band, first, last] { band(first, last); }), 0, false,
                nullptr));
        }
        wait();
    }

private:
    void wait() {
        for (const auto& task : tasks_) {
            pool_.waitTask(task, 0);
        }
        tasks_.clear();
    }

    lumo::thread::ThreadPool& pool_;
    std::vector<lumo::util::SharedPtr<lumo::thread::Task>> tasks_;
};
