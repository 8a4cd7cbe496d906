#pragma once

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace orvane::host {

/// Runs `work(firstRow, endRow)` over bands of `rows` rows on up to eight threads; small
/// images stay on the calling thread. The bands are disjoint, so `work` needs no lock when
/// each row's output is its own.
template <typename Work>
void forRowBands(std::int64_t rows, Work&& work) {
    constexpr std::int64_t kMinRowsPerBand = 64;
    const std::int64_t threads = std::min<std::int64_t>(
        {std::max(1u, std::thread::hardware_concurrency()), 8, rows / kMinRowsPerBand});
    if (threads <= 1) {
        work(std::int64_t(0), rows);
        return;
    }
    const std::int64_t band = (rows + threads - 1) / threads;
    std::vector<std::thread> pool;
    for (std::int64_t first = band; first < rows; first += band) {
        pool.emplace_back([&work, first, end = std::min(rows, first + band)] { work(first, end); });
    }
    work(std::int64_t(0), std::min(rows, band));
    for (std::thread& t : pool) {
        t.join();
    }
}

}  // namespace orvane::host
