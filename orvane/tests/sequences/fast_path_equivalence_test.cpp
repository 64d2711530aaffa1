// The inner loops that read bytes and tables by letter against the same
// algorithms written with the runtime's operations one value at a time:
// results and work steps must agree on every input.
#include <cstdint>
#include <string>
#include <vector>

#include "procedures/sequences/kmer_tally.h"
#include "procedures/sequences/sequence_library.h"
#include "procedures/sequences/sequence_tables.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/call.h"
#include "qo/py/iter.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/math_module.h"
#include "qo/py/methods.h"
#include "qo/py/power.h"
#include "runner/argument_checks.h"
#include "runner/result_dict.h"
#include "sequence_test_support.h"

namespace orvane::seqtest {
namespace {

using qo::add;
using qo::get_item;
using qo::get_slice;
using qo::len;
using qo::mul;
using qo::sub;
using qo::truediv;

// Deterministic letters from an alphabet.
class Letters {
public:
    // A fixed seed gives the same run of texts each time, so a failing round can be repeated.
    explicit Letters(uint64_t seed) : state_(seed) {}
    std::string text(const std::string& alphabet, size_t length) {
        std::string out;
        // The alphabet must not be empty, since its size is the divisor.
        for (size_t i = 0; i < length; ++i) out += alphabet[next() % alphabet.size()];
        return out;
    }
    // A linear congruential step that relies on unsigned wraparound modulo 2^64. The upper 31 bits
    // are returned because the low bits of such a generator repeat after very short periods, which
    // would show at once with alphabets of two or four letters.
    uint64_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return state_ >> 33;
    }

private:
    uint64_t state_;
};

PyResult call1(const PyValue& receiver, const char* method, const PyValue& arg) {
    return qo::call_method(receiver, method, {&arg, 1});
}

// --- the runtime versions -------------------------------------------------

PyResult literal_kmer_counts(const PyValue& seq, const PyValue& k) {
    // The literal versions run their checks and operations in a fixed order, because expect_same
    // compares work steps as well as results. Folding two operations into one or moving one out of
    // a loop may leave the result alone and still break the test.
    QO_TRY(const PyValue text, check_sequence(seq, "seq", "NUC"));
    QO_TRY(const PyValue length, len(text));
    // Works like a chained 1 <= k <= length: a k that is not an Int is compared with nothing, and
    // the second comparison runs only if the first holds.
    bool ok = k.is(qo::Kind::Int);
    if (ok) {
        QO_TRY(ok, qo::le(n(1), k));
    }
    if (ok) {
        QO_TRY(ok, qo::le(k, length));
    }
    QO_CHECK(require(ok, "k must be a whole number between 1 and the sequence length"));
    const PyValue counts = PyValue::new_dict({});
    QO_TRY(const PyValue rest, sub(length, k));
    // There are length - k + 1 windows: "ACGT" with k = 2 has AC, CG and GT. The check above
    // leaves at least one, so the maximum below is never taken over an empty collection.
    QO_TRY(const PyValue windows, add(rest, n(1)));
    for (int64_t i = 0; i < windows.as_int(); ++i) {
        QO_TRY(const PyValue stop, add(n(i), k));
        QO_TRY(const PyValue word, get_slice(text, i, stop.as_int(), std::nullopt));
        // The 0 is the default for a word not seen yet, so a first sighting is stored as 1.
        const PyValue get_args[] = {word, n(0)};
        QO_TRY(const PyValue seen, qo::call_method(counts, "get", get_args));
        QO_TRY(const PyValue more, add(seen, n(1)));
        QO_CHECK(qo::set_item(counts, word, more));
    }
    QO_TRY(const PyValue values, qo::call_method(counts, "values", {}));
    QO_TRY(const PyValue top, qo::builtin_minmax({&values, 1}, true));
    std::vector<PyValue> leaders;
    // Gathers the words that share the highest count; the minimum of them then settles the tie.
    // For "ACGT" with k = 1 the four letters tie and "A" wins.
    for (const auto& [word, count] : counts.dict().entries)
        if (qo::eq(count, top)) leaders.push_back(word);
    const PyValue candidates = PyValue::new_list(std::move(leaders));
    QO_TRY(const PyValue best, qo::builtin_minmax({&candidates, 1}, false));
    // The same value as windows, worked out a second time so that the steps of both operations are
    // counted again.
    QO_TRY(const PyValue total_rest, sub(length, k));
    QO_TRY(const PyValue total, add(total_rest, n(1)));
    QO_TRY(const PyValue distinct, len(counts));
    return PyValue::new_dict({{s("total"), total}, {s("distinct"), distinct}, {s("max_count"), top},
                              {s("most_frequent"), best}});
}

PyResult literal_instability(const PyValue& seq) {
    QO_TRY(const PyValue text, check_sequence(seq, "seq", "PROTEIN"));
    QO_TRY(const PyValue length, len(text));
    QO_TRY(const bool ok, qo::le(n(2), length));
    QO_CHECK(require(ok, "the protein needs at least 2 residues"));
    PyValue total = x(0.0);
    QO_TRY(const PyValue pairs, sub(length, n(1)));
    for (int64_t i = 0; i < pairs.as_int(); ++i) {
        // Fetched again for each pair, whereas literal_gravy fetches its table once before the
        // loop. The place matters for the step count.
        QO_TRY(const PyValue table, diwv_table());
        QO_TRY(const PyValue a, get_item(text, n(i)));
        QO_TRY(const PyValue row, get_item(table, a));
        QO_TRY(const PyValue next, add(n(i), n(1)));
        QO_TRY(const PyValue b, get_item(text, next));
        QO_TRY(const PyValue w, get_item(row, b));
        QO_TRY(total, add(total, w));
    }
    // The division comes first and the product second. Floating-point rounding depends on this
    // order, so 10 * total / length could differ in the last digit.
    QO_TRY(const PyValue scale, truediv(x(10.0), length));
    QO_TRY(const PyValue index, mul(scale, total));
    return make_result(PyValue::new_dict({{s("index"), index}}));
}

PyResult literal_gravy(const PyValue& seq) {
    QO_TRY(const PyValue text, check_sequence(seq, "seq", "PROTEIN"));
    QO_TRY(const PyValue table, kyte_doolittle());
    std::vector<PyValue> values;
    // Goes through the text byte by byte, which is right here because the accepted letters take
    // one byte each.
    for (char c : text.str()) {
        QO_TRY(PyValue v, get_item(table, s(std::string(1, c))));
        values.push_back(std::move(v));
    }
    QO_TRY(const PyValue total, qo::builtin_sum(PyValue::new_list(std::move(values))));
    QO_TRY(const PyValue length, len(text));
    QO_TRY(const PyValue gravy, truediv(total, length));
    return make_result(PyValue::new_dict({{s("gravy"), gravy}}));
}

PyResult literal_scan_orfs(const PyValue& text) {
    QO_TRY(const PyValue stops, stop_codons());
    std::vector<PyValue> orfs;
    for (int64_t frame = 0; frame < 3; ++frame) {
        std::optional<PyValue> start;
        QO_TRY(const PyValue length, len(text));
        // With this bound the last codon still has three letters: a text of 7 gives 5, so frame 0
        // reads at 0 and 3. Texts shorter than three letters give a bound of zero or less and no
        // codons.
        QO_TRY(const PyValue bound, sub(length, n(2)));
        for (int64_t i = frame; i < bound.as_int(); i += 3) {
            QO_TRY(const PyValue stop, add(n(i), n(3)));
            QO_TRY(const PyValue codon, get_slice(text, i, stop.as_int(), std::nullopt));
            // While no frame is open only ATG matters, and stops are not looked up at all. Once
            // one is open, a further ATG is passed over. A frame still open at the end of the text
            // is not recorded.
            if (!start) {
                if (qo::eq(codon, s("ATG"))) start = n(i);
                continue;
            }
            QO_TRY(const bool is_stop, qo::contains(stops, codon));
            if (is_stop) {
                // The end lies behind the stop codon, so the length includes it: "ATGTAA" starts
                // at 0, has its stop at 3 and gives 6.
                QO_TRY(const PyValue end, add(n(i), n(3)));
                QO_TRY(PyValue length_nt, sub(end, *start));
                orfs.push_back(std::move(length_nt));
                start.reset();
            }
        }
    }
    return PyValue::new_list(std::move(orfs));
}

PyResult literal_translate(const PyValue& seq, const PyValue& table, bool truncate) {
    QO_TRY(const PyValue length, len(seq));
    std::vector<PyValue> letters;
    // Expects a length that is a multiple of three; otherwise the last slice would be a shorter
    // piece looked up as if it were a codon. NucleicLoopsAgree cuts its texts to fit.
    for (int64_t i = 0; i < length.as_int(); i += 3) {
        QO_TRY(const PyValue stop, add(n(i), n(3)));
        QO_TRY(const PyValue codon, get_slice(seq, i, stop.as_int(), std::nullopt));
        QO_TRY(PyValue letter, get_item(table, codon));
        letters.push_back(std::move(letter));
    }
    QO_TRY(PyValue protein, call1(s(""), "join", PyValue::new_list(std::move(letters))));
    // Cuts only after the whole text is translated, so codons behind the stop are still looked up
    // and an unknown one still fails. "MK*A" becomes "MK".
    if (truncate) {
        QO_TRY(const bool has_stop, qo::contains(protein, s("*")));
        if (has_stop) {
            QO_TRY(const PyValue at, call1(protein, "index", s("*")));
            QO_TRY(protein, get_slice(protein, std::nullopt, at.as_int(), std::nullopt));
        }
    }
    return protein;
}

PyResult literal_sum_masses(const PyValue& chain, const PyValue& table) {
    std::vector<PyValue> masses;
    QO_TRY(const qo::ValueVec letters, qo::collect_items(chain));
    for (const PyValue& c : letters) {
        QO_TRY(PyValue m, get_item(table, c));
        masses.push_back(std::move(m));
    }
    QO_TRY(const PyValue total, qo::builtin_sum(PyValue::new_list(std::move(masses))));
    QO_TRY(const PyValue length, len(chain));
    // A chain of n residues has n - 1 bonds and loses one water for each, so three residues lose
    // two.
    QO_TRY(const PyValue bonds, sub(length, n(1)));
    QO_TRY(const PyValue water, water_mass());
    QO_TRY(const PyValue lost, mul(bonds, water));
    return sub(total, lost);
}

PyResult literal_tm(const PyValue& seq, const PyValue& na, const PyValue& c1, const PyValue& c2) {
    QO_TRY(const PyValue nn, nn_params());
    QO_TRY(const PyValue table, dna_complement_table());
    // The complement is taken letter by letter without reversing, so position i of comp pairs with
    // position i of seq.
    QO_TRY(const PyValue comp, call1(seq, "translate", table));
    PyValue dh = x(0.0), ds = x(0.0);
    // Adds a pair's first number to dh and its second to ds. Both are captured by reference and
    // build up over the whole function, so the order of the calls fixes the floating-point
    // rounding.
    auto term = [&](const PyValue& pair) -> qo::Status {
        QO_TRY(const PyValue h, get_item(pair, n(0)));
        QO_TRY(dh, qo::iadd(dh, h));
        QO_TRY(const PyValue e, get_item(pair, n(1)));
        QO_TRY(ds, qo::iadd(ds, e));
        return {};
    };
    auto named = [&](const char* key) -> qo::Status {
        QO_TRY(const PyValue pair, get_item(nn, s(key)));
        return term(pair);
    };
    QO_CHECK(named("init"));
    // C is searched for only when there is no G, as a short-circuit "or" would do.
    QO_TRY(bool gc, qo::contains(seq, s("G")));
    if (!gc) {
        QO_TRY(gc, qo::contains(seq, s("C")));
    }
    QO_CHECK(named(gc ? "init_oneG/C" : "init_allA/T"));
    // The two ends are tested separately, so a sequence that starts with T and ends with A takes
    // this term twice.
    QO_TRY(const PyValue t5, call1(seq, "startswith", s("T")));
    if (t5.truthy()) QO_CHECK(named("init_5T/A"));
    QO_TRY(const PyValue a3, call1(seq, "endswith", s("A")));
    if (a3.truthy()) QO_CHECK(named("init_5T/A"));
    QO_TRY(const PyValue first, get_item(seq, n(0)));
    QO_TRY(const PyValue last, get_item(seq, n(-1)));
    // Joins the two end letters so that they can be counted together. "GA" gives one A/T end and
    // one G/C end; a sequence of the four plain letters gives two ends in total.
    QO_TRY(const PyValue ends, add(first, last));
    QO_TRY(const PyValue na_count, call1(ends, "count", s("A")));
    QO_TRY(const PyValue nt_count, call1(ends, "count", s("T")));
    QO_TRY(const PyValue at, add(na_count, nt_count));
    QO_TRY(const PyValue ng_count, call1(ends, "count", s("G")));
    QO_TRY(const PyValue nc_count, call1(ends, "count", s("C")));
    QO_TRY(const PyValue gcn, add(ng_count, nc_count));
    // A count of zero is still multiplied and added, which leaves the sums as they are but keeps
    // the operations the same for each sequence.
    for (const auto& [key, count] : {std::pair{"init_A/T", at}, std::pair{"init_G/C", gcn}}) {
        QO_TRY(const PyValue pair, get_item(nn, s(key)));
        QO_TRY(const PyValue h, get_item(pair, n(0)));
        QO_TRY(const PyValue hh, mul(h, count));
        QO_TRY(dh, qo::iadd(dh, hh));
        QO_TRY(const PyValue e, get_item(pair, n(1)));
        QO_TRY(const PyValue ee, mul(e, count));
        QO_TRY(ds, qo::iadd(ds, ee));
    }
    QO_TRY(const PyValue length, len(seq));
    for (int64_t i = 0; i + 1 < length.as_int(); ++i) {
        QO_TRY(const PyValue stop1, add(n(i), n(2)));
        QO_TRY(const PyValue top, get_slice(seq, i, stop1.as_int(), std::nullopt));
        // Builds the key from both strands: CA at position i gives "CA/GT". If the table lacks it,
        // the key is read backwards as "TG/AC", which is the same pair of neighbours seen from the
        // other strand.
        QO_TRY(const PyValue head, add(top, s("/")));
        QO_TRY(const PyValue stop2, add(n(i), n(2)));
        QO_TRY(const PyValue bottom, get_slice(comp, i, stop2.as_int(), std::nullopt));
        QO_TRY(const PyValue key, add(head, bottom));
        QO_TRY(const bool found, qo::contains(nn, key));
        PyValue pair;
        if (found) {
            QO_TRY(pair, get_item(nn, key));
        } else {
            QO_TRY(const PyValue reversed, get_slice(key, std::nullopt, std::nullopt, -1));
            QO_TRY(pair, get_item(nn, reversed));
        }
        QO_CHECK(term(pair));
    }
    QO_TRY(const PyValue rc, reverse_complement(seq));
    PyValue k;
    // A sequence equal to its own reverse complement, such as ACGT, pairs with itself, so c1 is
    // used alone and the "sym" term is added. Otherwise half of c2 is taken off: 25 and 10 give
    // 20, scaled to 2e-8. The value must be positive for the logarithm below.
    if (qo::eq(seq, rc)) {
        QO_TRY(k, mul(c1, x(1e-9)));
        QO_CHECK(named("sym"));
    } else {
        QO_TRY(const PyValue half, truediv(c2, x(2.0)));
        QO_TRY(const PyValue diff, sub(c1, half));
        QO_TRY(k, mul(diff, x(1e-9)));
    }
    QO_TRY(const PyValue bonds, sub(length, n(1)));
    QO_TRY(const PyValue factor, mul(x(0.368), bonds));
    // The factor 0.001 turns the 50 used by the tests into 0.05 before the logarithm. The
    // correction grows with the number of neighbour pairs and goes into ds only.
    QO_TRY(const PyValue molar, mul(na, x(0.001)));
    QO_TRY(const PyValue ln_na, qo::math_call("log", molar));
    QO_TRY(const PyValue salt, mul(factor, ln_na));
    QO_TRY(ds, qo::iadd(ds, salt));
    // The factor 1000 brings dh to the scale of ds before the division. The quotient is in kelvin,
    // and the last line turns it into degrees Celsius.
    QO_TRY(const PyValue top, mul(n(1000), dh));
    QO_TRY(const PyValue ln_k, qo::math_call("log", k));
    QO_TRY(const PyValue r_ln_k, mul(x(1.987), ln_k));
    QO_TRY(const PyValue bottom, add(ds, r_ln_k));
    QO_TRY(const PyValue kelvin, truediv(top, bottom));
    return sub(kelvin, x(273.15));
}

// The charge with seven str.count passes and the tables copied per call.
PyResult literal_charge(const PyValue& seq, const PyValue& pH) {
    QO_TRY(const PyValue pos_table, pka_positive());
    QO_TRY(const PyValue neg_table, pka_negative());
    // Both tables are copied because the entries for the two ends may be overwritten below, and
    // that must not reach the tables shared with other calls.
    QO_TRY(const PyValue pos, qo::builtin_dict(pos_table));
    QO_TRY(const PyValue neg, qo::builtin_dict(neg_table));
    QO_TRY(const PyValue first, get_item(seq, n(0)));
    QO_TRY(const PyValue nterm, pka_nterm_table());
    // Only some first letters have a value of their own. For the others the copy keeps what the
    // general table holds for "Nterm"; the last letter and "Cterm" work the same way.
    QO_TRY(const bool has_n, qo::contains(nterm, first));
    if (has_n) {
        QO_TRY(const PyValue pk, get_item(nterm, first));
        QO_CHECK(qo::set_item(pos, s("Nterm"), pk));
    }
    QO_TRY(const PyValue last, get_item(seq, n(-1)));
    QO_TRY(const PyValue cterm, pka_cterm_table());
    QO_TRY(const bool has_c, qo::contains(cterm, last));
    if (has_c) {
        QO_TRY(const PyValue pk, get_item(cterm, last));
        QO_CHECK(qo::set_item(neg, s("Cterm"), pk));
    }
    const PyValue counts = PyValue::new_dict({});
    for (char c : std::string("KRHDECY")) {
        QO_TRY(const PyValue count, call1(seq, "count", s(std::string(1, c))));
        QO_TRY(const PyValue as_float, qo::builtin_float(count));
        QO_CHECK(qo::set_item(counts, s(std::string(1, c)), as_float));
    }
    // Each chain has one of either end. The loop below looks up each group of both tables in
    // counts, so a group without a count would end in an error.
    QO_CHECK(qo::set_item(counts, s("Nterm"), x(1.0)));
    QO_CHECK(qo::set_item(counts, s("Cterm"), x(1.0)));
    PyValue parts[2];
    for (int side = 0; side < 2; ++side) {
        PyValue total = x(0.0);
        for (const auto& [group, pk] : (side == 0 ? pos : neg).dict().entries) {
            // The exponent changes sign between the two sides, so positive groups lose their
            // charge as pH rises and negative ones gain it. Where pH equals pk the power is 1 and
            // the fraction is 1 / (1 + 1) = 0.5.
            QO_TRY(const PyValue d, side == 0 ? sub(pH, pk) : sub(pk, pH));
            QO_TRY(const PyValue e, qo::pow(n(10), d));
            QO_TRY(const PyValue denominator, add(e, x(1.0)));
            QO_TRY(const PyValue fraction, truediv(x(1.0), denominator));
            QO_TRY(const PyValue count, get_item(counts, group));
            QO_TRY(const PyValue t, mul(count, fraction));
            QO_TRY(total, qo::iadd(total, t));
        }
        parts[side] = total;
    }
    return sub(parts[0], parts[1]);
}

PyResult literal_restriction(const PyValue& seq, const PyValue& enzyme) {
    QO_TRY(const PyValue text, check_sequence(seq, "seq", "DNA"));
    QO_TRY(const PyValue enzymes, restriction_enzymes());
    QO_TRY(const PyValue entry, get_item(enzymes, enzyme));
    QO_TRY(const PyValue site, get_item(entry, n(0)));
    QO_TRY(const PyValue cut, get_item(entry, n(1)));
    QO_TRY(const PyValue length, len(text));
    QO_TRY(const PyValue site_length, len(site));
    // A site longer than the text makes the number of starts zero or negative, so the loop does
    // not run: 3 letters and a site of 6 give -2.
    QO_TRY(const PyValue span, sub(length, site_length));
    QO_TRY(const PyValue starts, add(span, n(1)));
    std::vector<PyValue> positions;
    // Tries each start in turn without jumping past a hit, so overlapping sites are found too.
    for (int64_t i = 0; i < starts.as_int(); ++i) {
        const PyValue args[] = {site, n(i)};
        QO_TRY(const PyValue hit, qo::call_method(text, "startswith", args));
        if (!hit.truthy()) continue;
        // Gives the one-based position of the first letter behind the cut: a site found at index 4
        // with cut 1 gives 6.
        QO_TRY(const PyValue after, add(n(i), cut));
        QO_TRY(PyValue position, add(after, n(1)));
        positions.push_back(std::move(position));
    }
    const PyValue list = PyValue::new_list(std::move(positions));
    QO_TRY(const PyValue end, add(length, n(1)));
    // Frames the positions with 1 and length + 1, so that neighbouring differences are the
    // fragment lengths. Ten letters cut at 6 give 1, 6, 11 and the fragments 5 and 5; without a
    // site the bounds are 1 and 11, one fragment of 10.
    QO_TRY(const PyValue head, add(PyValue::new_list({n(1)}), list));
    QO_TRY(const PyValue bounds, add(head, PyValue::new_list({end})));
    QO_TRY(const PyValue bound_count, len(bounds));
    QO_TRY(const PyValue last_index, sub(bound_count, n(1)));
    std::vector<PyValue> fragments;
    for (int64_t k = 0; k < last_index.as_int(); ++k) {
        QO_TRY(const PyValue next, add(n(k), n(1)));
        QO_TRY(const PyValue upper, get_item(bounds, next));
        QO_TRY(const PyValue lower, get_item(bounds, n(k)));
        QO_TRY(PyValue fragment, sub(upper, lower));
        fragments.push_back(std::move(fragment));
    }
    QO_TRY(const PyValue count, len(list));
    return PyValue::new_dict({{s("n_sites"), count}, {s("positions"), list},
                              {s("fragments"), PyValue::new_list(std::move(fragments))}});
}

PyResult literal_hamming(const PyValue& seq1, const PyValue& seq2) {
    QO_TRY(const PyValue a, check_sequence(seq1, "seq1", "ANY"));
    QO_TRY(const PyValue b, check_sequence(seq2, "seq2", "ANY"));
    QO_TRY(const PyValue length, len(a));
    QO_TRY(const PyValue other, len(b));
    // Needed before the loop, which uses the length of a to index b as well.
    QO_CHECK(require(qo::eq(length, other), "the two aligned sequences must have the same length"));
    // Collects a 1 for each mismatch and sums them afterwards; equal sequences give an empty list
    // and the sum 0. One mismatch in four letters gives a distance of 0.25 and an identity of
    // 0.75.
    std::vector<PyValue> ones;
    for (int64_t i = 0; i < length.as_int(); ++i) {
        QO_TRY(const PyValue ca, get_item(a, n(i)));
        QO_TRY(const PyValue cb, get_item(b, n(i)));
        if (!qo::eq(ca, cb)) ones.push_back(n(1));
    }
    QO_TRY(const PyValue mismatches, qo::builtin_sum(PyValue::new_list(std::move(ones))));
    QO_TRY(const PyValue p, truediv(mismatches, length));
    QO_TRY(const PyValue same, sub(length, mismatches));
    QO_TRY(const PyValue identity, truediv(same, length));
    return PyValue::new_dict({{s("mismatches"), mismatches}, {s("p_distance"), p}, {s("identity"), identity}});
}

PyResult literal_edit(const PyValue& seq1, const PyValue& seq2) {
    QO_TRY(const PyValue a, check_sequence(seq1, "seq1", "ANY"));
    QO_TRY(const PyValue b, check_sequence(seq2, "seq2", "ANY"));
    QO_TRY(const PyValue la, len(a));
    QO_TRY(const PyValue lb, len(b));
    // The product is checked before any row is built, since the loops below fill one cell for each
    // pair of letters.
    QO_TRY(const PyValue cells, mul(la, lb));
    QO_TRY(const bool ok, qo::le(cells, n(4'000'000)));
    QO_CHECK(require(ok, "sequences too long (length product at most 4 000 000)"));
    std::vector<PyValue> previous;
    // The row for an empty first sequence: reaching j letters from none takes j insertions.
    for (int64_t j = 0; j <= lb.as_int(); ++j) previous.push_back(n(j));
    for (int64_t i = 1; i <= la.as_int(); ++i) {
        std::vector<PyValue> current(previous.size(), n(0));
        current[0] = n(i);
        for (int64_t j = 1; j <= lb.as_int(); ++j) {
            const bool same = a.str()[i - 1] == b.str()[j - 1];
            // Each cell is the cheapest of three moves: a deletion from the row above, an
            // insertion from the left, or the diagonal, which costs nothing when the letters
            // match. For "AC" and "AG" the diagonal gives 0 and then 1. Only two rows are kept,
            // since a cell needs nothing older.
            QO_TRY(const PyValue del, add(previous[j], n(1)));
            QO_TRY(const PyValue ins, add(current[j - 1], n(1)));
            QO_TRY(const PyValue subst, add(previous[j - 1], n(same ? 0 : 1)));
            const PyValue three[] = {del, ins, subst};
            QO_TRY(current[j], qo::builtin_minmax(three, false));
        }
        previous = std::move(current);
    }
    return PyValue::new_dict({{s("distance"), previous.back()}});
}

// Both calls' results and work steps.
void expect_same(const std::function<PyResult()>& fast, const std::function<PyResult()>& literal,
                 const std::string& label) {
    std::string fast_text, literal_text;
    // Turning the outcome into text happens inside the measured call on both sides, so it adds the
    // same steps when the results agree. Refusals and errors are compared as text too.
    const uint64_t fast_steps = steps_of([&] { fast_text = procedure_outcome(fast()); });
    const uint64_t literal_steps = steps_of([&] { literal_text = procedure_outcome(literal()); });
    EXPECT_EQ(fast_text, literal_text) << label;
    EXPECT_EQ(fast_steps, literal_steps) << label;
}

TEST(SeqFastPaths, KmerCountsAgreeWithTheRuntimeDict) {
    Letters letters(7);
    for (int round = 0; round < 60; ++round) {
        const std::string alphabet = round % 3 == 0 ? "ACGU" : (round % 3 == 1 ? "ACGT" : "AT");
        const std::string text = letters.text(alphabet, 1 + letters.next() % 60);
        // The last k is the whole text, which leaves a single window. Values beyond the length are
        // skipped here, so this test compares accepted inputs only.
        for (int64_t k : {int64_t{1}, int64_t{2}, int64_t{3}, int64_t{5}, static_cast<int64_t>(text.size())}) {
            if (k > static_cast<int64_t>(text.size())) continue;
            expect_same([&] { return bio_kmer_counts(s(text), n(k)); },
                        [&] { return literal_kmer_counts(s(text), n(k)); }, text + " k=" + std::to_string(k));
        }
    }
}

// The two tallies (packed words, ranks by doubling) agree wherever both apply.
TEST(SeqFastPaths, PackedAndRankedTalliesAgree) {
    Letters letters(11);
    for (int round = 0; round < 200; ++round) {
        // The one-letter alphabet gives a single distinct word however long the text, and the
        // small ones give many repeated words and ties between leaders.
        const std::string alphabet = round % 4 == 0 ? "AC" : (round % 4 == 1 ? "ACGT" : (round % 4 == 2 ? "G" : "ACGU"));
        const std::string text = letters.text(alphabet, 1 + letters.next() % 300);
        // Stops at 32, the most letters that fit into 64 bits at two bits each;
        // LongKmersAgreeWithTheRuntimeDict goes on from 33. The random stride of 1 to 5 varies
        // which lengths are tried.
        for (size_t k = 1; k <= std::min<size_t>(32, text.size()); k += 1 + letters.next() % 5) {
            const detail::KmerTally packed = detail::tally_kmers_packed(text, k);
            const detail::KmerTally ranked = detail::tally_kmers_ranked(text, k);
            EXPECT_EQ(packed.distinct, ranked.distinct) << text << " " << k;
            EXPECT_EQ(packed.max_count, ranked.max_count) << text << " " << k;
            EXPECT_EQ(packed.leaders, ranked.leaders) << text << " " << k;
            EXPECT_EQ(packed.most_frequent, ranked.most_frequent) << text << " " << k;
        }
    }
}

TEST(SeqFastPaths, LongKmersAgreeWithTheRuntimeDict) {
    Letters letters(5);
    for (int round = 0; round < 20; ++round) {
        // At least 40 letters, so each k below is valid, and a text of exactly 40 with k = 40 has
        // one window.
        const std::string text = letters.text(round % 2 ? "AC" : "ACGT", 40 + letters.next() % 80);
        for (int64_t k : {int64_t{33}, int64_t{34}, int64_t{39}, int64_t{40}}) {
            expect_same([&] { return bio_kmer_counts(s(text), n(k)); },
                        [&] { return literal_kmer_counts(s(text), n(k)); }, text + " k=" + std::to_string(k));
        }
    }
}

TEST(SeqFastPaths, ProteinLoopsAgree) {
    Letters letters(3);
    for (int round = 0; round < 30; ++round) {
        // At least two letters, because the instability index refuses anything shorter and a
        // refusal would leave its loop untested.
        const std::string text = letters.text("ACDEFGHIKLMNPQRSTVWY", 2 + letters.next() % 300);
        expect_same([&] { return bio_instability_index(s(text)); }, [&] { return literal_instability(s(text)); }, text);
        expect_same([&] { return bio_gravy(s(text)); }, [&] { return literal_gravy(s(text)); }, text);
        // Fetched outside expect_same so that the steps of building the table are not counted on
        // either side.
        PyResult masses = amino_acid_masses();
        ASSERT_TRUE(masses);
        expect_same([&] { return sum_masses(s(text), *masses); }, [&] { return literal_sum_masses(s(text), *masses); },
                    text);
        for (double pH : {0.0, 3.3, 7.0, 14.0}) {
            expect_same([&] { return protein_charge(s(text), x(pH)); }, [&] { return literal_charge(s(text), x(pH)); },
                        text);
        }
        // The callable is made outside the measured part. A single call of it must therefore
        // report as many steps as the full literal_charge, whatever was prepared beforehand.
        PyResult f = make_charge_at_ph(s(text));
        ASSERT_TRUE(f);
        const PyValue pH = x(5.5);
        expect_same([&] { return qo::call(*f, {&pH, 1}); }, [&] { return literal_charge(s(text), pH); }, text);
    }
}

TEST(SeqFastPaths, NucleicLoopsAgree) {
    Letters letters(13);
    PyResult codons = codon_table();
    ASSERT_TRUE(codons);
    for (int round = 0; round < 40; ++round) {
        // Even rounds use only A, T and G, the letters of ATG and of the stop codons TAA, TAG and
        // TGA, so open frames turn up far more often than with four letters.
        const std::string text = letters.text(round % 2 ? "ACGT" : "ATG", 1 + letters.next() % 240);
        expect_same([&] { return scan_orfs(s(text)); }, [&] { return literal_scan_orfs(s(text)); }, text);
        // Drops the one or two letters left over: 8 letters become 6. A text of 1 or 2 becomes
        // empty, so empty input to the translation is covered as well.
        const std::string whole = text.substr(0, text.size() - text.size() % 3);
        for (bool truncate : {false, true})
            expect_same([&] { return translate_codons(s(whole), *codons, truncate); },
                        [&] { return literal_translate(s(whole), *codons, truncate); }, whole);
        // A single letter has no neighbour pair, so the melting temperature is compared from two
        // letters on.
        if (text.size() >= 2) {
            expect_same([&] { return tm_nearest_neighbor(s(text), x(50), x(25), x(10)); },
                        [&] { return literal_tm(s(text), x(50), x(25), x(10)); }, text);
        }
        for (const char* enzyme : {"HaeIII", "TaqI", "EcoRI", "NotI"})
            expect_same([&] { return bio_restriction_sites(s(text), s(enzyme)); },
                        [&] { return literal_restriction(s(text), s(enzyme)); }, text);
    }
}

TEST(SeqFastPaths, ComparisonsAgree) {
    Letters letters(17);
    for (int round = 0; round < 30; ++round) {
        const std::string a = letters.text("ACGT", 1 + letters.next() % 40);
        // Odd rounds give equal lengths, so the Hamming loop really runs. Even rounds mostly give
        // different lengths, where both versions must refuse alike; the edit distance accepts
        // either.
        const std::string b = round % 2 ? letters.text("ACGT", a.size()) : letters.text("ACGT", 1 + letters.next() % 40);
        expect_same([&] { return bio_hamming_distance(s(a), s(b)); }, [&] { return literal_hamming(s(a), s(b)); },
                    a + " " + b);
        expect_same([&] { return bio_edit_distance(s(a), s(b)); }, [&] { return literal_edit(s(a), s(b)); },
                    a + " " + b);
    }
}

// Batched steps fail exactly where single steps would.
TEST(SeqFastPaths, WorkLimitStopsTheLoops) {
    const std::string text = repeat("ACGT", 2000);
    // Measures what the call costs without a tight limit. The same call must then fail with one
    // step less and succeed with exactly that many.
    const uint64_t steps = steps_of([&] { (void)bio_kmer_counts(s(text), n(4)); });
    qo::set_work_limit(qo::work_steps() + steps - 1);
    EXPECT_EQ(procedure_outcome(bio_kmer_counts(s(text), n(4))), "error: Unsupported(\"work limit\")");
    qo::set_work_limit(UINT64_MAX);
    // The limit applies to the running total of steps, so the cost of the call is added to what
    // has been used so far.
    qo::set_work_limit(qo::work_steps() + steps);
    // 8000 letters give 8000 - 4 + 1 = 7997 windows. The text repeats every four letters, so there
    // are four words: ACGT starts in each of the 2000 repeats, the other three occur 1999 times
    // each.
    EXPECT_EQ(procedure_outcome(bio_kmer_counts(s(text), n(4))), "{'total': 7997, 'distinct': 4, 'max_count': 2000, 'most_frequent': 'ACGT'}");
    qo::set_work_limit(UINT64_MAX);
    // The run that was stopped set this flag, so it is cleared for the tests that follow.
    qo::set_work_limit_hit(false);
}

}  // namespace
}  // namespace orvane::seqtest
