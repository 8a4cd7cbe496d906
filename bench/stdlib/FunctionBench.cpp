// Copying callables: our Function0 beside std::function, for a plain function pointer (no
// allocation) and for a binding with a bound value (one allocation per copy).

#include <benchmark/benchmark.h>

#include <functional>

#include "common/libs/stdlib/util/Bind.h"
#include "common/libs/stdlib/util/Function.h"

namespace {

int plain() {
    return 1;
}

int addOne(int v) {
    return v + 1;
}

// Bound values too large for std::function's small-object buffer, as a SharedPtr plus a pointer.
struct Wide {
    void* a;
    void* b;
    void* c;
};
int useWide(Wide w) {
    return w.a != nullptr;
}

template <class F>
void copyAndCall(benchmark::State& state, const F& source) {
    for (auto _ : state) {
        F copy(source);
        benchmark::DoNotOptimize(copy());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FunctionPlainCopy(benchmark::State& state) {
    copyAndCall(state, lumo::util::Function0<int>(&plain));
}
void BM_StdFunctionPlainCopy(benchmark::State& state) {
    copyAndCall(state, std::function<int()>(&plain));
}
void BM_FunctionBoundCopy(benchmark::State& state) {
    copyAndCall(state, lumo::util::Function0<int>(lumo::util::bind(&addOne, 41)));
}
void BM_StdFunctionBoundCopy(benchmark::State& state) {
    copyAndCall(state, std::function<int()>(std::bind(&addOne, 41)));
}
void BM_FunctionWideCopy(benchmark::State& state) {
    copyAndCall(state, lumo::util::Function0<int>(
                           lumo::util::bind(&useWide, Wide{&state, &state, &state})));
}
void BM_StdFunctionWideCopy(benchmark::State& state) {
    copyAndCall(state, std::function<int()>(std::bind(&useWide, Wide{&state, &state, &state})));
}

}  // namespace

BENCHMARK(BM_FunctionPlainCopy);
BENCHMARK(BM_StdFunctionPlainCopy);
BENCHMARK(BM_FunctionBoundCopy);
BENCHMARK(BM_StdFunctionBoundCopy);
BENCHMARK(BM_FunctionWideCopy);
BENCHMARK(BM_StdFunctionWideCopy);

BENCHMARK_MAIN();
