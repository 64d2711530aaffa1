// Amino-acid composition in percent, and the fractions of residues that
// favour helices, turns and sheets.
#include <string_view>
#include <utility>
#include <vector>

#include "procedures/sequences/procedure_helpers.h"
#include "procedures/sequences/sequence_tables.h"
#include "procedures/sequences/sequence_text.h"
#include "orvane/procedures/sequences/sequences_procedures.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "runner/argument_checks.h"
#include "runner/module_constant.h"
#include "runner/result_dict.h"

namespace orvane {

using detail::dict_of;

namespace {

// The counts of one pass equal s.count(letter) for every letter asked for.
PyValue count_of(const detail::LetterCounts& counts, char letter) { return PyValue::from_i64(counts[letter]); }

}  // namespace

// One pass over the sequence gives all the counts, and the loop then walks the alphabet rather
// than the sequence. Every alphabet letter therefore gets an entry, with 0.0 for an absent one,
// and the keys do not depend on the input.
PyResult bio_amino_acid_composition(PyValue seq) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "PROTEIN"));
    QO_TRY(const PyValue alphabet, amino_acids());
    QO_TRY(const PyValue n, qo::len(s));
    const detail::LetterCounts counts = detail::count_letters(s.str());
    std::vector<std::pair<PyValue, PyValue>> entries;
    for (char a : alphabet.str()) {
        // Multiplying before dividing keeps round shares exact: 7 of 100 residues gives 700.0 /
        // 100 = 7.0, while 7 / 100 * 100 in doubles gives 7.000000000000001.
        QO_TRY(const PyValue scaled, qo::mul(PyValue::from_f64(100.0), count_of(counts, a)));
        QO_TRY(PyValue share, qo::truediv(scaled, n));
        entries.emplace_back(PyValue::new_str(std::string_view(&a, 1)), std::move(share));
    }
    const PyValue percent = PyValue::new_dict(std::move(entries));
    QO_TRY(const PyValue shares, qo::call_method(percent, "values", {}));
    QO_TRY(const PyValue top, qo::builtin_minmax({&shares, 1}, true));
    // Equal counts give identical percentages, so ties are ties in counts.
    std::vector<PyValue> leaders;
    // Exact equality is enough here, because top is itself one of these shares and not a
    // recomputed value.
    for (const auto& [letter, share] : percent.dict().entries)
        if (qo::eq(share, top)) leaders.push_back(letter);
    const PyValue candidates = PyValue::new_list(std::move(leaders));
    // The least letter settles a tie: AAGGC has A and G at 40.0 each, and A is reported.
    QO_TRY(const PyValue most_common, qo::builtin_minmax({&candidates, 1}, false));
    return make_result(dict_of({{"percent", percent}, {"most_common", most_common}, {"length", n}}));
}

// The caller's order supplies the result's keys by position: its first item names the helix
// fraction, its second the turn fraction, its third the sheet fraction.
PyResult bio_secondary_structure_fraction(PyValue seq, PyValue order) {
    QO_TRY(const PyValue s, check_sequence(seq, "seq", "PROTEIN"));
    QO_TRY(const PyValue helix, helix_residues());
    QO_TRY(const PyValue turn, turn_residues());
    QO_TRY(const PyValue sheet, sheet_residues());
    const PyValue groups = PyValue::new_tuple({helix, turn, sheet});
    const PyValue zip_args[] = {order, groups};
    // As zip stops at the shorter input, names past the third are ignored, and with fewer names
    // the later groups are left out.
    QO_TRY(const PyValue pairs, qo::builtin_zip(zip_args));
    QO_TRY(const PyValue n, qo::len(s));
    const detail::LetterCounts counts = detail::count_letters(s.str());
    std::vector<std::pair<PyValue, PyValue>> entries;
    for (const PyValue& pair : pairs.list().items) {
        const PyValue& name = pair.tuple().items[0];
        const PyValue& group = pair.tuple().items[1];
        std::vector<PyValue> group_counts;
        // Each group sums its own letters independently, so a residue listed in two groups counts
        // in both and the fractions need not add up to 1.
        for (char letter : group.str()) group_counts.push_back(count_of(counts, letter));
        QO_TRY(const PyValue count, qo::builtin_sum(PyValue::new_list(std::move(group_counts))));
        // A share of the whole length between 0 and 1, not a percentage: 3 of 12 residues gives
        // 0.25.
        QO_TRY(PyValue fraction, qo::truediv(count, n));
        entries.emplace_back(name, std::move(fraction));
    }
    return PyValue::new_dict(std::move(entries));
}

}  // namespace orvane
