// bio_jukes_cantor_distance and bio_kimura_distance: substitution distances
// of two aligned DNA sequences.
//
// The sites are counted on the texts' bytes (check_sequence leaves only A,
// C, G and T); each counted site costs one work step, as adding it to an
// Int total would. The formulas then run on values, step by step.
#include <array>
#include <cstdint>
#include <string_view>

#include "orvane/procedures/phylogenetics/phylogenetics_procedures.h"
#include "procedures/phylogenetics/purines.h"
#include "qo/py/arith.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/math_module.h"
#include "qo/py/value.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"
#include "runner/work_steps.h"

namespace orvane {

namespace {

using qo::PyValue;

PyValue f(double x) { return PyValue::from_f64(x); }
PyValue i(int64_t x) { return PyValue::from_i64(x); }

// The Tuple (first, second) of upper-cased sequences of one length.
PyResult check_aligned_pair(const PyValue& seq1, const PyValue& seq2) {
    QO_TRY(PyValue first, check_sequence(seq1, "seq1", "DNA"));
    QO_TRY(PyValue second, check_sequence(seq2, "seq2", "DNA"));
    QO_CHECK(require(first.str().size() == second.str().size(),
                     "the two aligned sequences must have the same length (no gaps)"));
    return PyValue::new_tuple({std::move(first), std::move(second)});
}

// Sites where pred(a, b) holds, counted as an Int total would count them.
template <class Pred>
qo::Result<int64_t> count_sites(std::string_view a, std::string_view b, Pred pred) {
    int64_t count = 0;
    for (size_t k = 0; k < a.size(); ++k)
        if (pred(a[k], b[k])) ++count;
    QO_CHECK(count_work_steps(static_cast<uint64_t>(count)));
    return count;
}

PyResult make_dict(std::initializer_list<std::pair<const char*, PyValue>> entries) {
    std::vector<std::pair<PyValue, PyValue>> items;
    for (const auto& [key, value] : entries) items.emplace_back(PyValue::new_str(key), value);
    return make_result(PyValue::new_dict(std::move(items)));
}

}  // namespace

PyResult bio_jukes_cantor_distance(PyValue seq1, PyValue seq2) {
    QO_TRY(const PyValue pair, check_aligned_pair(seq1, seq2));
    const std::string_view first = pair.tuple().items[0].str();
    const std::string_view second = pair.tuple().items[1].str();
    QO_TRY(const int64_t m, count_sites(first, second, [](char a, char b) { return a != b; }));
    QO_TRY(const PyValue p, qo::truediv(i(m), i(static_cast<int64_t>(first.size()))));
    QO_TRY(const bool unsaturated, qo::lt(p, f(0.75)));
    QO_CHECK(require(unsaturated, "p >= 0.75: the sequences are saturated and the Jukes-Cantor distance is undefined"));
    QO_TRY(const PyValue scaled, qo::mul(f(-4.0), p));
    QO_TRY(const PyValue x, qo::truediv(scaled, f(3.0)));
    QO_TRY(const PyValue log_term, qo::math_call("log1p", x));
    QO_TRY(const PyValue d, qo::mul(f(-0.75), log_term));
    return make_dict({{"p", p}, {"d", d}});
}

PyResult bio_kimura_distance(PyValue seq1, PyValue seq2) {
    QO_TRY(const PyValue pair, check_aligned_pair(seq1, seq2));
    const std::string_view first = pair.tuple().items[0].str();
    const std::string_view second = pair.tuple().items[1].str();
    const auto length = static_cast<int64_t>(first.size());

    // Membership of each letter in the purine Set, asked once per letter.
    QO_TRY(const PyValue purine_set, purines());
    std::array<bool, 256> is_purine{};
    for (char letter : std::string_view("ACGT")) {
        QO_TRY(is_purine[static_cast<unsigned char>(letter)],
               qo::contains(purine_set, PyValue::new_str(std::string_view(&letter, 1))));
    }
    auto purine = [&](char c) { return is_purine[static_cast<unsigned char>(c)]; };
    QO_TRY(const int64_t transitions,
           count_sites(first, second, [&](char a, char b) { return a != b && purine(a) == purine(b); }));
    QO_TRY(const int64_t transversions,
           count_sites(first, second, [&](char a, char b) { return purine(a) != purine(b); }));
    QO_TRY(const PyValue P, qo::truediv(i(transitions), i(length)));
    QO_TRY(const PyValue Q, qo::truediv(i(transversions), i(length)));

    // 0 < (1 - 2P) - Q, and only then 0 < 1 - 2Q.
    QO_TRY(const PyValue two_p, qo::mul(i(2), P));
    QO_TRY(const PyValue one_minus_2p, qo::sub(i(1), two_p));
    QO_TRY(const PyValue first_arg, qo::sub(one_minus_2p, Q));
    QO_TRY(bool defined, qo::lt(i(0), first_arg));
    PyValue second_arg;
    if (defined) {
        QO_TRY(const PyValue two_q, qo::mul(i(2), Q));
        QO_TRY(second_arg, qo::sub(i(1), two_q));
        QO_TRY(defined, qo::lt(i(0), second_arg));
    }
    QO_CHECK(require(defined, "too many differences: the Kimura distance is undefined"));

    QO_TRY(const PyValue log1, qo::math_call("log", first_arg));
    QO_TRY(const PyValue term1, qo::mul(f(-0.5), log1));
    QO_TRY(const PyValue log2, qo::math_call("log", second_arg));
    QO_TRY(const PyValue term2, qo::mul(f(0.25), log2));
    QO_TRY(const PyValue d, qo::sub(term1, term2));
    return make_dict({{"d", d}});
}

}  // namespace orvane
