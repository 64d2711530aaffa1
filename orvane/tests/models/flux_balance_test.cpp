// Flux balance analysis.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "ecology/ecology_test_values.h"
#include "orvane/procedures/models/models_procedures.h"

namespace {

using namespace ecology_test;
using namespace orvane;

// Rows are metabolites and columns are reactions. Each inner list becomes a separate list value
// and the widths are not compared, so checking the shape is left to the procedure.
PyValue matrix(std::initializer_list<std::initializer_list<double>> rows) {
    std::vector<PyValue> items;
    for (auto row : rows) items.push_back(floats(row));
    return PyValue::new_list(std::move(items));
}

// Keeps the argument order S, lb, ub, c, where the last three hold one entry per column of S. The
// arguments are runtime values rather than vectors, so a row can also pass malformed lists.
PyResult fba(PyValue S, PyValue lb, PyValue ub, PyValue c) { return bio_flux_balance_analysis(S, lb, ub, c, no()); }

// A chain of m metabolites over n >= m + 1 reactions: reaction 0 feeds
// metabolite 0, reaction i turns metabolite i - 1 into i, and each further
// reaction drains the last metabolite.
PyValue chain(size_t m, size_t n) {
    std::vector<PyValue> rows;
    for (size_t i = 0; i < m; ++i) {
        std::vector<double> row(n, 0.0);
        row[i] = 1;
        // The last row drains into all remaining columns, which is why n must be at least m + 1.
        // For m = 2 and n = 4 the rows are {1, -1, 0, 0} and {0, 1, -1, -1}, the same matrix as in
        // the worked example.
        if (i + 1 < m) row[i + 1] = -1;
        else
            for (size_t j = m; j < n; ++j) row[j] = -1;
        rows.push_back(floats(row));
    }
    return PyValue::new_list(std::move(rows));
}

PyValue filled(size_t n, double x) { return floats(std::vector<double>(n, x)); }

TEST(ModelsFluxBalance, Cases) {
    const char* finite_bounds = "refused: bounds and objective must be a finite number";
    expect_cases({
        {"worked example", [] {
             // The steady state makes v0 = v1 = v2 + v3, so the upper bound of 8 on v1 is the
             // bottleneck, and all of it can go to v2.
             return fba(matrix({{1, -1, 0, 0}, {0, 1, -1, -1}}), floats({0, 0, 0, 0}), floats({10, 8, 100, 3}),
                        floats({0, 0, 1, 0}));
         },
         "{'objective': 8.0}"},
        {"second template", [] {
             // At most 10 units enter, and reaction 2 earns 2 per unit against 1 for reaction 1,
             // which gives 2*10 = 20.
             return fba(matrix({{1, -1, -1}}), floats({0, 0, 0}), floats({10, 100, 100}), floats({0, 1, 2}));
         },
         "{'objective': 20.0}"},
        {"largest network", [] {
             // 15 by 20 sits on both size limits and must still be solved. The objective is the
             // last drain alone, so the whole chain carries 7 when the other drains stay at 0.
             std::vector<double> c(20, 0.0);
             c[19] = 1;
             return fba(chain(15, 20), filled(20, 0), filled(20, 7), floats(c));
         },
         "{'objective': 7.0}"},
        {"reversible reactions", [] {
             // The objective v2 - v1 equals v0 - 2*v1, which is largest at v0 = 5 and v1 = -2.
             // Then v2 = 7 and the result is 7 + 2 = 9, so negative lower bounds must really be
             // usable.
             return fba(matrix({{1, -1, -1}}), floats({-5, -2, -10}), floats({5, 4, 10}), floats({0, -1, 1}));
         },
         "{'objective': 9.0}"},
        {"fixed flux", [] {
             // Equal bounds pin v0 at 3 and are not treated as crossed.
             return fba(matrix({{1, -1, -1}}), floats({3, 0, 0}), floats({3, 100, 1}), floats({0, 1, 0}));
         },
         "{'objective': 3.0}"},
        {"decimals balance exactly", [] {
             // In decimals the fixed inflow of 0.3 needs both drains at their upper bounds of 0.1
             // and 0.2. Adding those two as doubles gives slightly more than 0.3.
             return fba(matrix({{1, -1, -1}}), floats({0.3, 0, 0}), floats({0.3, 0.1, 0.2}), floats({0, 1, 1}));
         },
         "{'objective': 0.3}"},
        {"infeasible", [] {
             // The balance forces v0 = v1, but their ranges [2, 3] and [0, 1] do not meet.
             return fba(matrix({{1, -1}}), floats({2, 0}), floats({3, 1}), floats({1, 0}));
         },
         "refused: no flux distribution satisfies the steady state and the bounds (infeasible)"},
        {"16 metabolites", [] { return fba(chain(16, 20), filled(20, 0), filled(20, 1), filled(20, 0)); },
         "refused: at most 15 metabolites and 20 reactions"},
        {"21 reactions", [] { return fba(chain(2, 21), filled(21, 0), filled(21, 1), filled(21, 0)); },
         "refused: at most 15 metabolites and 20 reactions"},
        {"ragged before size", [] {
             // Sixteen rows already exceed the size limit, so the message shows that the shape of
             // S is checked before its size.
             std::vector<PyValue> rows(16, floats({1, -1}));
             rows[3] = floats({1});
             return fba(PyValue::new_list(rows), floats({0, 0}), floats({1, 1}), floats({0, 1}));
         },
         "refused: S must be a stoichiometric matrix"},
        {"empty S", [] { return fba(PyValue::new_list({}), floats({0}), floats({1}), floats({0})); },
         "refused: S must be a stoichiometric matrix"},
        {"lb named first", [] { return fba(matrix({{1, -1}}), floats({0}), floats({1}), floats({0, 1})); },
         "refused: lb needs one value per reaction (2)"},
        {"c alone", [] { return fba(matrix({{1, -1}}), floats({0, 0}), floats({1, 1}), floats({0, 1, 0})); },
         "refused: c needs one value per reaction (2)"},
        {"lengths before entries", [] { return fba(matrix({{1, NAN}}), floats({0, 0}), floats({1}), floats({0, 1})); },
         "refused: ub needs one value per reaction (2)"},
        {"S entry before bounds", [] {
             // Both S and lb hold a non-finite entry, and the refusal must name S.
             return fba(matrix({{1, INFINITY}}), floats({0, NAN}), floats({1, 1}), floats({0, 1}));
         },
         "refused: S must be a finite number"},
        {"infinite bound", [] { return fba(matrix({{1, -1}}), floats({0, 0}), floats({1, INFINITY}), floats({0, 1})); },
         finite_bounds},
        {"boolean objective", [] {
             // Built by hand because floats takes doubles, which would lose the boolean type.
             return fba(matrix({{1, -1}}), floats({0, 0}), floats({1, 1}),
                        PyValue::new_list({number(0), PyValue::from_bool(true)}));
         },
         finite_bounds},
        {"crossed bounds", [] { return fba(matrix({{1, -1}}), floats({0, 2}), floats({1, 1}), floats({0, 1})); },
         "refused: every lower bound must not exceed its upper bound"},
        {"reaction by reaction", [] {
             // Reaction 0 has crossed bounds and reaction 1 a NaN bound. The crossed-bounds
             // message comes first because each reaction is checked completely before the next
             // one, not all entries for finiteness beforehand.
             return fba(matrix({{1, -1}}), floats({2, 0}), floats({1, NAN}), floats({0, 1}));
         },
         "refused: every lower bound must not exceed its upper bound"},
    });
}

}  // namespace
