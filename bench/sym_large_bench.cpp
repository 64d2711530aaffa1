// Symbolic algebra on large inputs, through the sym module as a script calls
// it: polynomials with symbolic coefficients, their repr and expansion,
// integration of a high power of a sum, and expansions of several thousand
// to a few tens of thousands of terms.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "qo/py/methods.h"
#include "qo/py/repr.h"
#include "qo/py/work_limit.h"
#include "qo/pysym/sym_module.h"
#include "qo/sym/expr.h"
#include "qo/symparse/maths_text.h"

namespace {

using qo::Expr;
using qo::PyValue;

Expr sum_power(const std::vector<std::string>& names, int64_t n) {
    std::vector<Expr> terms{Expr::integer(1)};
    for (const std::string& s : names) terms.push_back(Expr::symbol(s));
    return Expr::pow(Expr::sum(std::move(terms)), Expr::integer(n));
}

PyValue value(const Expr& e) { return PyValue::from_expr(e); }

PyValue must(const qo::Result<PyValue>& r, benchmark::State& state) {
    if (!r) state.SkipWithError(r.error().debug_text().c_str());
    return r ? *r : PyValue::from_expr(Expr::nan());
}

PyValue poly_of(const Expr& e, benchmark::State& state) {
    const std::vector<PyValue> args{value(e), value(Expr::symbol("x"))};
    return must(qo::call_sym_function("Poly", args), state);
}

// repr(Poly((x + y + 1)**n, x))
void BM_SymPolyRepr(benchmark::State& state) {
    const Expr e = sum_power({"x", "y"}, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(qo::repr(poly_of(e, state)));
}
BENCHMARK(BM_SymPolyRepr)->Arg(22)->Unit(benchmark::kMillisecond);

// Poly((x + y + 1)**n, x).as_expr().expand()
void BM_SymPolyAsExprExpand(benchmark::State& state) {
    const Expr e = sum_power({"x", "y"}, state.range(0));
    for (auto _ : state) {
        PyValue p = poly_of(e, state);
        PyValue x = must(qo::call_method(p, "as_expr", {}), state);
        benchmark::DoNotOptimize(must(qo::call_method(x, "expand", {}), state));
    }
}
BENCHMARK(BM_SymPolyAsExprExpand)->Arg(20)->Unit(benchmark::kMillisecond);

// integrate((x + y + 1)**n, x)
void BM_SymIntegrateSumPower(benchmark::State& state) {
    const PyValue e = value(sum_power({"x", "y"}, state.range(0)));
    const std::vector<PyValue> args{value(Expr::symbol("x"))};
    for (auto _ : state) benchmark::DoNotOptimize(must(qo::call_method(e, "integrate", args), state));
}
BENCHMARK(BM_SymIntegrateSumPower)->Arg(66)->Unit(benchmark::kMillisecond);

// expand((x + y + z + 1)**n): 5,456 terms at 30, 23,426 at 50.
void BM_SymExpandThreeSymbols(benchmark::State& state) {
    const PyValue e = value(sum_power({"x", "y", "z"}, state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(must(qo::call_method(e, "expand", {}), state));
}
BENCHMARK(BM_SymExpandThreeSymbols)->Arg(30)->Arg(50)->Unit(benchmark::kMillisecond);

// expand((w + x + y + z + 1)**20): 10,626 terms.
void BM_SymExpandFourSymbols(benchmark::State& state) {
    const PyValue e = value(sum_power({"w", "x", "y", "z"}, state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(must(qo::call_method(e, "expand", {}), state));
}
BENCHMARK(BM_SymExpandFourSymbols)->Arg(20)->Unit(benchmark::kMillisecond);

// Expansions that stop at a work limit of 200,000 steps (four times the
// maths-text fuzz program's): powers of sums whose terms fall outside the
// exponent-vector path (exp, negative powers), where collecting the products
// costs most.
void BM_SymExpandToWorkLimit(benchmark::State& state) {
    static const char* const texts[] = {"(z+(x-z)*(x+y+z)**6*exp(5)/y)**8", "(z+(x-z)*(x+y+z)**6/y)**8",
                                        "(x+y+z+t+1/x)**12"};
    const auto e = qo::parse_maths_text(texts[state.range(0)]);
    if (!e) return state.SkipWithError(e.error().c_str());
    const uint64_t saved = qo::work_limit();
    for (auto _ : state) {
        qo::set_work_limit(qo::work_steps() + 200'000);
        benchmark::DoNotOptimize(Expr::expand(*e));
    }
    qo::set_work_limit(saved);
    qo::set_work_limit_hit(false);
}
BENCHMARK(BM_SymExpandToWorkLimit)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
