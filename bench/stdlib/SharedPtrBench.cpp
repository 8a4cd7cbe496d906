// Copying shared pointers: our SharedPtr beside std::shared_ptr, on one thread and with several
// threads copying handles to the same object (the counts then bounce between cores).

#include <benchmark/benchmark.h>

#include <memory>

#include "common/libs/stdlib/util/SharedPtr.h"

namespace {

struct Payload {
    int value = 1;
};

template <class Ptr>
Ptr& sharedInstance();

template <>
lumo::util::SharedPtr<Payload>& sharedInstance() {
    static lumo::util::SharedPtr<Payload> s_ptr(new Payload);
    return s_ptr;
}

template <>
std::shared_ptr<Payload>& sharedInstance() {
    static std::shared_ptr<Payload> s_ptr(new Payload);
    return s_ptr;
}

// One copy construction and one destruction per iteration.
template <class Ptr>
void copyAndDrop(benchmark::State& state) {
    const Ptr& source = sharedInstance<Ptr>();
    for (auto _ : state) {
        Ptr copy(source);
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations());
}

// Copy assignment between two handles of different objects.
template <class Ptr>
void assign(benchmark::State& state) {
    const Ptr a(new Payload);
    const Ptr b(new Payload);
    Ptr target;
    for (auto _ : state) {
        target = a;
        benchmark::DoNotOptimize(target);
        target = b;
        benchmark::DoNotOptimize(target);
    }
    state.SetItemsProcessed(2 * state.iterations());
}

void BM_SharedPtrCopy(benchmark::State& state) {
    copyAndDrop<lumo::util::SharedPtr<Payload>>(state);
}
void BM_StdSharedPtrCopy(benchmark::State& state) {
    copyAndDrop<std::shared_ptr<Payload>>(state);
}
void BM_SharedPtrAssign(benchmark::State& state) {
    assign<lumo::util::SharedPtr<Payload>>(state);
}
void BM_StdSharedPtrAssign(benchmark::State& state) {
    assign<std::shared_ptr<Payload>>(state);
}

}  // namespace

BENCHMARK(BM_SharedPtrCopy)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(BM_StdSharedPtrCopy)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(BM_SharedPtrAssign);
BENCHMARK(BM_StdSharedPtrAssign);

BENCHMARK_MAIN();
