// Candidates of varied inputs, their probing and ranking.
#include "figures/varied_inputs.h"

#include <algorithm>
#include <cmath>

#include "qo/core/coerce.h"
#include "qo/figures/figure_inputs.h"
#include "figures/figure_readers.h"
#include "qo/pack/pack.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"
#include "figures/sweep_points.h"
#include "qo/text/utf8.h"
#include "qo/text/ascii.h"

namespace qo {
namespace {

// Decides which request inputs are worth varying in a figure. Inputs become candidates in a fixed
// order of preference, and the list is cut to what the sample budget can pay for. With enough
// samples left, each remaining candidate is probed in turn: sets of changed values are solved and
// compared with the base reading, and the first set that moves an answer fixes the candidate's
// sweep style and score. Candidates are then ranked by score. The budget is shared by all probes,
// so earlier candidates can leave too little for later ones.
struct Candidate {
    VariedInput input;
    double score = 0;
};

// Carries over just what the coercion of edges, vectors and matrices is given here: name, type and
// meaning.
InputSpec spec_of(const DeclaredInput& d) {
    InputSpec spec;
    spec.symbol = d.name;
    spec.type = d.type;
    spec.meaning = d.label;
    return spec;
}

std::string label_of(const DeclaredInput& d) { return d.label.empty() ? d.name : d.label; }

// Fills the parts that come from the declaration; the caller still has to set the value, and the
// element or template where one applies.
VariedInput base_candidate(const NamedInput& input, const DeclaredInput& d) {
    VariedInput v;
    v.name = input.name;
    v.label = label_of(d);
    v.unit = d.unit;
    v.lower = d.lower;
    v.upper = d.upper;
    return v;
}

using ascii::is_digit;

// Offers up to two whole numbers found inside a text. Texts that read as assignments or as a
// formula yield none, nor do those longer than 400 characters.
void text_candidates(const NamedInput& input, const DeclaredInput& d, const std::string& text,
                     std::vector<VariedInput>& out) {
    if (utf8::length(text) > 400 || read_assignments(text) || read_formula(text)) return;
    int runs = 0;
    std::size_t i = 0;
    while (i < text.size() && runs < 2) {
        if (!is_digit(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && is_digit(text[i])) ++i;
        const bool after_point = start > 0 && text[start - 1] == '.';
        const bool before_point = i + 1 < text.size() && text[i] == '.' && is_digit(text[i + 1]);
        // Digits next to a decimal point are parts of a fraction: in "3.14 and 20" both 3 and 14
        // are skipped and 20 is kept. A full stop that ends the text does not count as a decimal
        // point. Since i already stands past the run, continuing cannot loop on it.
        if (after_point || before_point || i - start > 6) continue;
        VariedInput v = base_candidate(input, d);
        v.integer = true;
        v.unit.clear();
        v.value = std::stod(text.substr(start, i - start));
        // The template keeps the whole text with the run as a half-open range, start included and
        // i excluded, so another number can be put in its place.
        v.number_template = NumberTemplate{text, start, i};
        v.label = "the number " + text.substr(start, i - start) + " in " + input.name + " (" +
                  shorten_text(text, 24) + ")";
        out.push_back(std::move(v));
        ++runs;
    }
}

// Collects the distinct node names of the edge inputs in order of first appearance, reading at
// most 200 edges per input. The names go to the final candidate filter.
std::vector<std::string> graph_node_names(const FigureContext& context) {
    std::vector<std::string> names;
    for (const NamedInput& input : context.inputs) {
        const DeclaredInput* d = find_declared(context.declared, input.name);
        if (d == nullptr || d->type != "edges") continue;
        auto coerced = coerce_input(spec_of(*d), input.value);
        if (!coerced) continue;
        const auto* edges = coerced->get_if<CoercedInput::Edges>();
        if (edges == nullptr) continue;
        for (std::size_t i = 0; i < edges->edges.size() && i < 200; ++i)
            for (const std::string* n : {&edges->edges[i].node_a, &edges->edges[i].node_b})
                if (std::find(names.begin(), names.end(), *n) == names.end()) names.push_back(*n);
    }
    return names;
}

// What the tracked outputs and texts read in one set of rows.
struct Reading {
    std::vector<std::optional<double>> numbers;
    std::vector<std::optional<std::string>> texts;
};

// Names what is watched while probing. A reading has one slot per tracked output and text, in the
// same order, with an empty slot where nothing could be read; the comparisons depend on these
// matching indexes.
struct Tracked {
    std::vector<OutputRef> outputs;
    std::vector<std::string> texts;

    Reading read(std::span<const ResultRow> rows) const {
        Reading r;
        for (const OutputRef& o : outputs) r.numbers.push_back(output_ref_number(rows, o));
        for (const std::string& t : texts) {
            const ResultRow* row = find_row(rows, t);
            r.texts.push_back(row != nullptr ? short_value_text(row->value) : std::nullopt);
        }
        return r;
    }
};

Tracked tracked_of(const FigureContext& context) {
    Tracked tracked;
    // When the first plotted output points at an entry inside a row, the plotted outputs are
    // watched themselves; otherwise the first 12 numeric rows are.
    if (!context.plotted.empty() && context.plotted[0].entry) {
        tracked.outputs = context.plotted;
    } else {
        for (const ResultRow& row : context.rows)
            if (tracked.outputs.size() < 12 && json_finite_number(row.value)) tracked.outputs.push_back({row.name, {}});
    }
    // The requested text goes first because accept takes the first changed text, so it wins over
    // the others when it reacts.
    if (context.text_output) tracked.texts.push_back(*context.text_output);
    for (const ResultRow& row : context.rows) {
        if (tracked.texts.size() >= 4) break;
        if (row.name.ends_with("_exact") || !short_value_text(row.value)) continue;
        if (std::find(tracked.texts.begin(), tracked.texts.end(), row.name) != tracked.texts.end()) continue;
        tracked.texts.push_back(row.name);
    }
    return tracked;
}

// Values tried together, plus the sweep settings the candidate receives if one of them moves an
// answer.
struct ProbeSet {
    std::vector<double> values;
    std::optional<double> step = std::nullopt;
    bool symmetric = false;
    bool logarithmic = false;
    bool outward = false;
};

// Lists the probe sets in order of preference; probing stops at the first that has an effect. For
// a real value of 10 the first three sets are 6 and 14, 9 and 11, then 9.9 and 10.1, so narrower
// changes come into play when wider ones show nothing or cannot be solved.
std::vector<ProbeSet> probe_sets(const VariedInput& c) {
    const double v = c.value;
    std::vector<ProbeSet> sets;
    const bool whole = !c.element && !c.number_template;
    if (!c.integer) {
        if (v != 0) {
            sets.push_back({{0.6 * v, 1.4 * v}});
            sets.push_back({{0.9 * v, 1.1 * v}});
            sets.push_back({{0.99 * v, 1.01 * v}});
        } else {
            sets.push_back({{-0.5, 0.5}});
            sets.push_back({{-0.05, 0.05}});
        }
        // Doubling tests for a multiple of one half: 2.5 passes and gets steps of 0.5 and 1, while
        // 2.3 does not.
        if (std::fabs(v) <= 50 && std::floor(2 * v) == 2 * v && whole) {
            sets.push_back({{v - 0.5, v + 0.5}, 0.5});
            sets.push_back({{v - 1, v + 1}, 1.0});
        }
        // The width is twice the magnitude, so the pair reaches across zero: 4 gives -4 and 12.
        // Zero has no magnitude to scale and uses 3 instead.
        const double w = v == 0 ? 3 : 2 * std::fabs(v);
        ProbeSet sym{{v - w, v + w}};
        sym.symmetric = true;
        sets.push_back(sym);
        // Ratios need a positive value. For 30 the set holds 3, 300, 10 and 90.
        if (v > 0 && !c.number_template && !(c.element && c.element->matrix)) {
            ProbeSet lg{{v / 10, 10 * v, v / 3, 3 * v}};
            lg.logarithmic = true;
            sets.push_back(lg);
        }
        return sets;
    }
    // Whole numbers move by about 40 percent but by at least 1, since a small value would
    // otherwise round to no change: 10 gives 6 and 14, and 1 gives 0 and 2.
    const double d = std::max(std::round(0.4 * std::fabs(v)), 1.0);
    sets.push_back({{v - d, v + d}});
    for (double k : {1.0, 2.0, 3.0, 4.0, 6.0}) sets.push_back({{v - k, v + k}});
    // Walks away from the value one unit at a time, lower neighbour first: 20 gives 19, 21, 18, 22
    // and so on. The list is longer than what gets solved, because values outside the bounds are
    // passed over and the probe run stops early.
    if (std::fabs(v) >= 10 && whole) {
        ProbeSet out;
        for (int k = 1; k <= 40; ++k) {
            out.values.push_back(v - k);
            out.values.push_back(v + k);
        }
        out.outward = true;
        sets.push_back(out);
    }
    return sets;
}

// Symmetric change between 0 and 1: 10 against 12 gives 2/22, about 0.09, and opposite signs give
// 1. The tiny addend turns 0/0 into 0 when both are zero.
double relative_change(double a, double b) { return std::fabs(a - b) / (std::fabs(a) + std::fabs(b) + 1e-300); }

struct ProbeOutcome {
    double score = 0;
    std::vector<double> output_change;  // per tracked output, largest in the set
    std::vector<bool> text_changed;     // per tracked text
};

// Solves the request once per usable value and keeps the largest change seen for each tracked
// output. Values that cannot be solved are skipped, so a set in which nothing solves scores 0.
ProbeOutcome run_probe_set(const ProbeSet& set, const VariedInput& c, const FigureContext& context,
                           SampleBudget& budget, const Tracked& tracked, const Reading& base) {
    ProbeOutcome out;
    out.output_change.assign(tracked.outputs.size(), 0);
    out.text_changed.assign(tracked.texts.size(), false);
    const auto range = sweep_range(c);
    std::size_t outward_tried = 0;
    for (double x : set.values) {
        if (set.outward) {
            if ((c.lower && x < *c.lower) || (c.upper && x > *c.upper)) continue;
            // An outward walk gets at most eight attempts, failed solves included, and ends while
            // two samples are still left. Values out of bounds were skipped before being counted.
            if (outward_tried >= 8 || samples_left(budget) < 3) break;
            ++outward_tried;
        } else if (c.integer && (x < range.first || x > range.second || x == c.value)) {
            continue;
        }
        auto solved = solve_sample(budget, inputs_with_number(context.inputs, c, x));
        if (!solved) continue;
        const Reading trial = tracked.read(result_rows(budget.pack, budget.key, *solved));
        for (std::size_t i = 0; i < trial.numbers.size(); ++i)
            if (trial.numbers[i] && base.numbers[i])
                out.output_change[i] = std::max(out.output_change[i], relative_change(*trial.numbers[i], *base.numbers[i]));
        // A text that appears or vanishes counts as changed too, unlike a number, which must be
        // present in both readings.
        for (std::size_t i = 0; i < trial.texts.size(); ++i)
            if (trial.texts[i] != base.texts[i]) out.text_changed[i] = true;
    }
    for (double change : out.output_change) out.score = std::max(out.score, change);
    // Number changes reach at most 1, so a candidate that changes a text scores at least as high
    // as one that moves numbers alone.
    if (std::find(out.text_changed.begin(), out.text_changed.end(), true) != out.text_changed.end()) out.score += 1;
    return out;
}

// Copies the settings of the successful set into the candidate and picks what its figure shows.
void accept(VariedInput& c, const ProbeSet& set, const ProbeOutcome& outcome, const FigureContext& context,
            const Tracked& tracked) {
    c.step = set.step;
    c.symmetric = set.symmetric;
    c.logarithmic = set.logarithmic;
    c.probing = set.outward;
    bool plotted_changed = false;
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < tracked.outputs.size(); ++i) {
        if (!context.plotted.empty() && tracked.outputs[i] == context.plotted[0] && outcome.output_change[i] > 1e-9)
            plotted_changed = true;
        // The threshold keeps rounding noise from counting as a reaction. On equal changes the
        // later output wins: 0.2, 0.5, 0.5 selects the third.
        if (outcome.output_change[i] > 1e-9 && (!best || outcome.output_change[i] >= outcome.output_change[*best]))
            best = i;
    }
    // The plotted outputs stay if the first of them reacted or names an entry; otherwise the
    // output that moved most replaces them. If just a text changed, the outputs are left as they
    // were.
    if (!context.plotted.empty() && (plotted_changed || context.plotted[0].entry))
        c.outputs = context.plotted;
    else if (best)
        c.outputs = {tracked.outputs[*best]};
    c.text_output = context.text_output;
    for (std::size_t i = 0; i < tracked.texts.size(); ++i)
        if (outcome.text_changed[i]) {
            c.text_output = tracked.texts[i];
            break;
        }
}

// Returns the score of the first probe set that moves an answer and configures the candidate from
// it. An empty result means that nothing moved or that too few samples were left to find out.
std::optional<double> probe_candidate(VariedInput& c, const FigureContext& context, SampleBudget& budget,
                                      const Tracked& tracked, const Reading& base) {
    int tried = 0;
    for (const ProbeSet& set : probe_sets(c)) {
        if (samples_left(budget) <= 2) break;
        if (!set.outward && tried >= 14) continue;
        if (!set.outward) ++tried;
        const ProbeOutcome outcome = run_probe_set(set, c, context, budget, tracked, base);
        if (outcome.score > 1e-9) {
            accept(c, set, outcome, context, tracked);
            return outcome.score;
        }
    }
    return std::nullopt;
}

// Settles a candidate without probing, when the budget is too small to spend samples on finding
// out whether it matters.
void few_samples(VariedInput& c, const FigureContext& context, uint64_t left) {
    c.outputs = context.plotted;
    c.text_output = context.text_output;
    const bool whole = !c.element && !c.number_template;
    if (c.integer && whole && c.value >= 16 && left <= 2) {
        std::vector<double> values;
        const double floor_value = c.lower.value_or(0);
        // Fractions of the value, with the half first: 64 gives 32, 16, 48, 8, 24, 4, 56 and 2.
        // Rounding can make two of them equal, hence the duplicate check, and values under the
        // lower bound, or under 0 if none is declared, are dropped.
        for (double f : {0.5, 0.25, 0.75, 0.125, 0.375, 0.0625, 0.875, 0.03125}) {
            const double x = static_cast<double>(rounded_int64(f * c.value));
            if (x >= floor_value && x < c.value && std::find(values.begin(), values.end(), x) == values.end())
                values.push_back(x);
        }
        c.explicit_values = values;
        c.logarithmic = true;
    } else if (!c.integer && c.value != 0 && left <= 5) {
        c.explicit_values = std::vector<double>{0.7 * c.value, 1.3 * c.value};
    }
}

}  // namespace

std::vector<VariedInput> varied_input_candidates(const FigureContext& context) {
    std::vector<VariedInput> whole;
    std::vector<VariedInput> vector_entries;
    std::vector<VariedInput> matrix_entries;
    for (const NamedInput& input : context.inputs) {
        const DeclaredInput* d = find_declared(context.declared, input.name);
        if (d == nullptr) continue;
        if (d->type == "number" || d->type == "integer") {
            auto text = input_value_text(input.value);
            if (!text) continue;
            auto quantity = read_quantity_text(*text);
            if (!quantity) continue;
            VariedInput v = base_candidate(input, *d);
            v.value = quantity->first;
            // A unit written with the value takes precedence over the declared one.
            if (!quantity->second.empty()) v.unit = quantity->second;
            if (d->type == "integer") {
                // Up to 1e15 a double still holds whole numbers exactly, so adding or subtracting
                // 1 gives a distinct value.
                if (std::floor(v.value) != v.value || std::fabs(v.value) > 1e15) continue;
                v.integer = true;
            }
            whole.push_back(std::move(v));
        } else if (d->type == "text") {
            if (auto text = input_value_text(input.value)) text_candidates(input, *d, *text, whole);
        } else if (d->type == "vector" || d->type == "matrix") {
            auto coerced = coerce_input(spec_of(*d), input.value);
            if (!coerced) continue;
            if (const auto* vec = coerced->get_if<CoercedInput::Vector>()) {
                if (vec->values.empty() || vec->values.size() > 64) continue;
                for (std::size_t i = 0; i < vec->values.size() && i < 6; ++i) {
                    VariedInput v = base_candidate(input, *d);
                    v.label = label_of(*d) + ", entry " + std::to_string(i + 1);
                    v.value = vec->values[i];
                    // The element carries the full vector along with its index, so one entry can
                    // change while the others keep their values.
                    v.element = VariedElement{i, vec->values, false, 0};
                    vector_entries.push_back(std::move(v));
                }
            } else if (const auto* m = coerced->get_if<CoercedInput::Matrix>()) {
                const std::size_t cols = m->rows.empty() ? 0 : m->rows[0].size();
                if (m->rows.size() * cols > 400) continue;
                std::vector<double> flat;
                for (const auto& row : m->rows) flat.insert(flat.end(), row.begin(), row.end());
                for (std::size_t i = 0; i < flat.size() && i < 4; ++i) {
                    VariedInput v = base_candidate(input, *d);
                    // Entries are numbered row by row: with 3 columns, index 3 is row 2 column 1.
                    // The 1 avoids a division by zero when the first row is empty.
                    const std::size_t k = cols == 0 ? 1 : cols;
                    v.label = label_of(*d) + ", row " + std::to_string(i / k + 1) + " column " +
                              std::to_string(i % k + 1);
                    v.value = flat[i];
                    v.element = VariedElement{i, flat, true, cols};
                    matrix_entries.push_back(std::move(v));
                }
            }
        }
    }
    std::vector<VariedInput> candidates;
    // Whole inputs and numbers in texts take the ten places first, vector entries fill up to eight
    // of the rest, and matrix entries count only when neither kind exists.
    for (VariedInput& v : whole)
        if (candidates.size() < 10) candidates.push_back(std::move(v));
    std::size_t vector_count = 0;
    for (VariedInput& v : vector_entries)
        if (candidates.size() < 10 && vector_count < 8) {
            candidates.push_back(std::move(v));
            ++vector_count;
        }
    if (candidates.empty()) candidates = std::move(matrix_entries);
    const std::vector<std::string> nodes = graph_node_names(context);
    // Runs after the cap, so a candidate removed here is not replaced by one that missed the ten
    // places.
    std::erase_if(candidates, [&](const VariedInput& v) { return !sweep_candidate_allowed(nodes, context.declared, v); });
    return candidates;
}

std::vector<VariedInput> choose_varied_inputs(const FigureContext& context, SampleBudget& budget) {
    std::vector<VariedInput> candidates = varied_input_candidates(context);
    // Allows about ten samples per candidate and at least one candidate: 45 samples keep four. The
    // cut drops from the end, so the order of preference decides who stays.
    const std::size_t keep = std::max<uint64_t>(samples_left(budget) / 10, 1);
    if (candidates.size() > keep) candidates.resize(keep);
    if (candidates.empty()) return {};

    const uint64_t left = samples_left(budget);
    // Below ten samples the first candidate is taken unprobed, leaving the samples to the figure.
    if (left <= 9) {
        VariedInput first = std::move(candidates[0]);
        few_samples(first, context, left);
        return {std::move(first)};
    }
    const Tracked tracked = tracked_of(context);
    // The base comes from rows already computed and costs no sample.
    const Reading base = tracked.read(context.rows);
    std::vector<Candidate> kept;
    for (VariedInput& c : candidates) {
        if (samples_left(budget) < 3) break;
        if (auto score = probe_candidate(c, context, budget, tracked, base)) kept.push_back({std::move(c), *score});
    }
    // A stable sort keeps candidates of equal score in their order of preference.
    std::stable_sort(kept.begin(), kept.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    std::vector<VariedInput> result;
    for (Candidate& k : kept) result.push_back(std::move(k.input));
    return result;
}

}  // namespace qo
