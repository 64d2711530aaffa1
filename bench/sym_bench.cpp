// Cost of the canonical expression core on a typical typed formula of a few
// dozen nodes: building it through the canonical constructors, printing it,
// and evaluating it numerically with one symbol bound.
//
//   3*x**2*sin(2*x + pi/6) - exp(-x/2)*sqrt(x + 1)/(x**2 + 4) + log(x**3 + 2*x + 5) + 2**(1/3)*x
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "qo/sym/expr.h"

namespace {

using qo::BigRational;
using qo::Expr;
using K = qo::FunctionKind;

Expr q(int64_t n, uint64_t d = 1) { return Expr::rational(BigRational::from_ints(n, d)); }

Expr build_formula() {
    const Expr x = Expr::symbol("x");
    Expr x2 = Expr::pow(x, q(2));
    Expr t1 = Expr::product({q(3), x2, Expr::apply(K::Sin, Expr::sum({Expr::mul(q(2), x), Expr::div(Expr::pi(), q(6))}))});
    Expr t2 = Expr::div(Expr::mul(Expr::apply(K::Exp, Expr::neg(Expr::div(x, q(2)))), Expr::sqrt(Expr::add(x, q(1)))),
                        Expr::add(x2, q(4)));
    Expr t3 = Expr::apply(K::Log, Expr::sum({Expr::pow(x, q(3)), Expr::mul(q(2), x), q(5)}));
    Expr t4 = Expr::mul(Expr::pow(q(2), q(1, 3)), x);
    return Expr::sum({t1, Expr::neg(t2), t3, t4});
}

void BM_SymConstruct(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(build_formula());
}
BENCHMARK(BM_SymConstruct);

void BM_SymPrint(benchmark::State& state) {
    const Expr e = build_formula();
    for (auto _ : state) benchmark::DoNotOptimize(Expr::to_string(e));
}
BENCHMARK(BM_SymPrint);

void BM_SymEvalf(benchmark::State& state) {
    const Expr e = build_formula();
    const Expr::SymbolLookup lookup = [](const std::string& name) -> std::optional<double> {
        if (name == "x") return 1.25;
        return std::nullopt;
    };
    for (auto _ : state) benchmark::DoNotOptimize(Expr::evalf(e, lookup));
}
BENCHMARK(BM_SymEvalf);

void BM_SymExpand(benchmark::State& state) {
    const Expr x = Expr::symbol("x");
    const Expr y = Expr::symbol("y");
    const Expr e = Expr::pow(Expr::sum({x, Expr::mul(q(2), y), q(1)}), q(5));
    for (auto _ : state) benchmark::DoNotOptimize(Expr::expand(e));
}
BENCHMARK(BM_SymExpand);

}  // namespace
