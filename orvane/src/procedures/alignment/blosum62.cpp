// The BLOSUM62 matrix as a per-thread table, and its lookups.
#include "procedures/alignment/blosum62.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "qo/py/containers.h"

namespace orvane {

namespace {

// Turns a constant score grid into a Dict keyed by letter pairs and answers pair scores from it.
// This string gives both the row and the column order of the grid, so a change to one must be
// matched in the other. The scorer Function calls blosum62_score, which goes through
// blosum62_lookup to the table held by BLOSUM62.
constexpr std::string_view residues = "ARNDCQEGHILKMFPSTWYV";

// Rows and columns in the order of `residues`.
constexpr std::array<std::array<int8_t, 20>, 20> scores = {{
    //  A   R   N   D   C   Q   E   G   H   I   L   K   M   F   P   S   T   W   Y   V
    {{  4, -1, -2, -2,  0, -1, -1,  0, -2, -1, -1, -1, -1, -2, -1,  1,  0, -3, -2,  0}},  // A
    {{ -1,  5,  0, -2, -3,  1,  0, -2,  0, -3, -2,  2, -1, -3, -2, -1, -1, -3, -2, -3}},  // R
    {{ -2,  0,  6,  1, -3,  0,  0,  0,  1, -3, -3,  0, -2, -3, -2,  1,  0, -4, -2, -3}},  // N
    {{ -2, -2,  1,  6, -3,  0,  2, -1, -1, -3, -4, -1, -3, -3, -1,  0, -1, -4, -3, -3}},  // D
    {{  0, -3, -3, -3,  9, -3, -4, -3, -3, -1, -1, -3, -1, -2, -3, -1, -1, -2, -2, -1}},  // C
    {{ -1,  1,  0,  0, -3,  5,  2, -2,  0, -3, -2,  1,  0, -3, -1,  0, -1, -2, -1, -2}},  // Q
    {{ -1,  0,  0,  2, -4,  2,  5, -2,  0, -3, -3,  1, -2, -3, -1,  0, -1, -3, -2, -2}},  // E
    {{  0, -2,  0, -1, -3, -2, -2,  6, -2, -4, -4, -2, -3, -3, -2,  0, -2, -2, -3, -3}},  // G
    {{ -2,  0,  1, -1, -3,  0,  0, -2,  8, -3, -3, -1, -2, -1, -2, -1, -2, -2,  2, -3}},  // H
    {{ -1, -3, -3, -3, -1, -3, -3, -4, -3,  4,  2, -3,  1,  0, -3, -2, -1, -3, -1,  3}},  // I
    {{ -1, -2, -3, -4, -1, -2, -3, -4, -3,  2,  4, -2,  2,  0, -3, -2, -1, -2, -1,  1}},  // L
    {{ -1,  2,  0, -1, -3,  1,  1, -2, -1, -3, -2,  5, -1, -3, -1,  0, -1, -3, -2, -2}},  // K
    {{ -1, -1, -2, -3, -1,  0, -2, -3, -2,  1,  2, -1,  5,  0, -2, -1, -1, -1, -1,  1}},  // M
    {{ -2, -3, -3, -3, -2, -3, -3, -3, -1,  0,  0, -3,  0,  6, -4, -2, -2,  1,  3, -1}},  // F
    {{ -1, -2, -2, -1, -3, -1, -1, -2, -2, -3, -3, -1, -2, -4,  7, -1, -1, -4, -3, -2}},  // P
    {{  1, -1,  1,  0, -1,  0,  0,  0, -1, -2, -2,  0, -1, -2, -1,  4,  1, -3, -2, -2}},  // S
    {{  0, -1,  0, -1, -1, -1, -1, -2, -2, -1, -1, -1, -1, -2, -1,  1,  5, -2, -2,  0}},  // T
    {{ -3, -3, -4, -4, -2, -2, -3, -2, -2, -3, -2, -3, -1,  1, -4, -3, -2, 11,  2, -3}},  // W
    {{ -2, -2, -2, -3, -2, -1, -2, -3,  2, -1, -1, -2, -1,  3, -3, -2, -2,  2,  7, -1}},  // Y
    {{  0, -3, -3, -3, -1, -2, -2, -3, -3,  3,  1, -2,  1, -1, -2, -2,  0, -3, -1,  4}},  // V
}};

}  // namespace

PyResult build_blosum62() {
    std::vector<std::pair<PyValue, PyValue>> entries;
    entries.reserve(400);
    for (size_t r = 0; r < residues.size(); ++r) {
        for (size_t c = 0; c < residues.size(); ++c) {
            // Both orders of a pair get their own entry, so a lookup need not sort its letters.
            // For r = 0 and c = 1 the key is ("A", "R") with -1.0; ("R", "A") comes from r = 1 and
            // c = 0.
            PyValue key = PyValue::new_tuple({PyValue::new_str(residues.substr(r, 1)),
                                              PyValue::new_str(residues.substr(c, 1))});
            entries.emplace_back(std::move(key), PyValue::from_f64(scores[r][c]));
        }
    }
    return PyValue::new_dict(std::move(entries));
}

PyResult init_blosum62() { return build_blosum62(); }

PyResult blosum62_lookup(PyValue a, PyValue b) {
    QO_TRY(const PyValue table, BLOSUM62());
    // The key must have the same shape as in build_blosum62, a tuple of two one-letter texts in
    // upper case. A letter outside the 20, such as "X", has no entry and gives the Key error.
    return qo::get_item(table, PyValue::new_tuple({std::move(a), std::move(b)}));
}

PyResult blosum62_score(std::span<const PyValue> args) {
    // The size tests keep a short call from reading past the span. A missing letter becomes None,
    // which matches no key, so the call ends in a Key error.
    return blosum62_lookup(args.size() > 0 ? args[0] : PyValue(), args.size() > 1 ? args[1] : PyValue());
}

// pair_scores finds this scorer by the type of its callable. Wrapped in a lambda it would still
// score, but pair_scores would answer nullopt.
PyValue make_blosum62_scorer() { return PyValue::new_function(Blosum62Scorer{}); }

}  // namespace orvane
