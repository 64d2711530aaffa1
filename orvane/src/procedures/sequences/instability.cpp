// The instability index of a protein (Guruprasad, Reddy and Pandit, 1990):
// 10 / L times the sum of the dipeptide weights of its L - 1 neighbour pairs.
#include <vector>

#include "procedures/sequences/procedure_helpers.h"
#include "procedures/sequences/sequence_tables.h"
#include "procedures/sequences/sequence_text.h"
#include "orvane/procedures/sequences/sequences_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/repr.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"

namespace orvane {

using detail::dict_of;

namespace {

// The weight grid by the bytes of the two residues (ASCII keys only).
class PairWeights {
public:
    PairWeights() : weight_(128 * 128), present_(128 * 128), has_row_(128) {}
    bool has_row(unsigned char a) const { return a < 128 && has_row_[a]; }
    bool present(unsigned char a, unsigned char b) const { return b < 128 && present_[a * 128 + b]; }
    double weight(unsigned char a, unsigned char b) const { return weight_[a * 128 + b]; }

    // The first equal key wins, as a Dict lookup finds it.
    void add_row(unsigned char a, const detail::LetterValues& row) {
        if (has_row_[a]) return;
        has_row_[a] = true;
        for (unsigned b = 0; b < 128; ++b) {
            present_[a * 128 + b] = row.present[b];
            weight_[a * 128 + b] = row.value[b];
        }
    }

private:
    std::vector<double> weight_;
    std::vector<char> present_;
    std::vector<char> has_row_;
};

qo::Result<PairWeights> pair_weights(const PyValue& table) {
    if (!table.is(qo::Kind::Dict)) return qo::fail(qo::PyError::type("a weight table is required"));
    PairWeights w;
    qo::ReadGuard guard(table.dict());
    for (const auto& [first, row] : table.dict().entries) {
        if (!first.is(qo::Kind::Str) || first.str().size() != 1 || static_cast<unsigned char>(first.str()[0]) >= 128)
            return qo::fail(qo::PyError::type("a weight table is required"));
        QO_TRY(const detail::LetterValues values, detail::letter_values(row));
        w.add_row(static_cast<unsigned char>(first.str()[0]), values);
    }
    return w;
}

}  // namespace

// The pair loop adds the weights left to right in doubles, as total + w on
// Floats does, and counts that addition and the index i + 1 of every pair.
PyResult bio_instability_index(PyValue seq) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "PROTEIN"));
    QO_TRY(const PyValue n, qo::len(s));
    QO_TRY(const bool long_enough, qo::le(PyValue::from_i64(2), n));
    QO_CHECK(require(long_enough, "the protein needs at least 2 residues"));
    QO_TRY(const PyValue table, diwv_table());
    QO_TRY(const PairWeights weights, pair_weights(table));
    const std::string_view text = s.str();
    QO_CHECK(detail::count_work_steps(1));  // the pair count len(seq) - 1
    QO_CHECK(detail::count_work_steps(2 * (text.size() - 1)));
    double total = 0.0;
    for (size_t k = 0; k + 1 < text.size(); ++k) {
        const auto a = static_cast<unsigned char>(text[k]);
        const auto b = static_cast<unsigned char>(text[k + 1]);
        if (!weights.has_row(a)) return qo::fail(qo::PyError::key(qo::str_repr(text.substr(k, 1))));
        if (!weights.present(a, b)) return qo::fail(qo::PyError::key(qo::str_repr(text.substr(k + 1, 1))));
        total += weights.weight(a, b);
    }
    QO_TRY(const PyValue scale, qo::truediv(PyValue::from_f64(10.0), n));
    QO_TRY(const PyValue index, qo::mul(scale, PyValue::from_f64(total)));
    return make_result(dict_of({{"index", index}}));
}

}  // namespace orvane
