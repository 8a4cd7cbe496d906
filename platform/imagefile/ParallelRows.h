#pragma once

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace orvane::imagefile {

/// Runs `work(first, end)` over disjoint bands of 0 to `count` on up to eight threads, each
/// band at least `minPerBand` long; short ranges stay on the calling thread. `work` needs no
/// lock when each index's output is its own. A thread that cannot be started leaves its band
/// to the calling thread.
template <typename Work>
void forBands(std::int64_t count, std::int64_t minPerBand, Work&& work) {
    const std::int64_t threads = std::min<std::int64_t>(
        {std::max(1u, std::thread::hardware_concurrency()), 8, count / minPerBand});
    if (threads <= 1) {
        work(std::int64_t(0), count);
        return;
    }
    const std::int64_t band = (count + threads - 1) / threads;
    std::vector<std::thread> pool;
    for (std::int64_t first = band; first < count; first += band) {
        const std::int64_t end = std::min(count, first + band);
        try {
            pool.emplace_back([&work, first, end] { work(first, end); });
        } catch (const std::system_error&) {
            work(first, end);  // no thread to be had: the band is done here
        }
    }
    work(std::int64_t(0), std::min(count, band));
    for (std::thread& t : pool) {
        t.join();
    }
}

/// `forBands` over an image's rows, at least 64 rows a band.
template <typename Work>
void forRowBands(std::int64_t rows, Work&& work) {
    forBands(rows, 64, std::forward<Work>(work));
}

}  // namespace orvane::imagefile
