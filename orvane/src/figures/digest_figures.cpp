// digest_map_figure and gel_figure.
#include <algorithm>
#include <cmath>

#include "figkit/digest_order.h"
#include "figkit/number_text.h"
#include "figkit/svg_text.h"
#include "figures/digest_builders.h"
#include "figures/input_text.h"
#include "figures/sequence_input.h"
#include "orvane/figkit/axis.h"
#include "qo/pack/pack.h"

namespace orvane::figures {

namespace {

using figkit::number_text;
using qo::svg_fixed1;

// The limit given to read_sequence by both figures; it is far above what the codon figures allow
// because the bases are not drawn one by one here.
constexpr std::size_t digest_letters = 100000;

std::string joined_numbers(const std::vector<double>& values) {
    std::string text;
    for (double v : values) text += (text.empty() ? "" : ", ") + number_text(v, 6);
    return text;
}

// The shade repeats after four fragments: neighbours always differ, while the fifth looks like the
// first.
const char* block_class(std::size_t i) {
    static constexpr const char* classes[] = {"qop-b", "qop-b2", "qop-b3", "qop-b4"};
    return classes[i % 4];
}

// Returns a pointer to the choices held by the procedure, not a copy, so it must not outlive them.
// A missing procedure, no input called enzyme and an empty list of choices all give a null
// pointer, which gel_figure checks.
const std::vector<std::string>* enzyme_choices(const qo::FigureRequest& request) {
    const qo::Procedure* procedure = request.pack.find_procedure(request.key);
    if (!procedure) return nullptr;
    for (const qo::InputSpec& input : procedure->inputs)
        if (input.symbol == "enzyme") return input.choices.empty() ? nullptr : &input.choices;
    return nullptr;
}

std::size_t site_count(const qo::SolveResult& result) {
    std::optional<double> sites = qo::result_number(result, "n_sites");
    if (!sites || *sites <= 0) return 0;
    // The value is capped before the cast because converting a double too large for the integer
    // type is undefined. A missing, zero or negative count has already returned 0.
    return static_cast<std::size_t>(std::min(std::trunc(*sites), 1e15));
}

}  // namespace

std::optional<qo::Figure> digest_map_figure(qo::FigureRequest& request) {
    std::optional<std::u32string> seq = read_sequence(request, "seq", digest_letters);
    std::optional<std::string> enzyme = text_input(request, "enzyme");
    if (!seq || !enzyme) return std::nullopt;
    const double n = static_cast<double>(seq->size());
    // A result without positions is read as no cuts and still gives a map; the fragments, by
    // contrast, are required.
    const std::vector<double> positions =
        qo::result_number_list(request.solved.values, "positions").value_or(std::vector<double>{});
    std::optional<std::vector<double>> fragments = qo::result_number_list(request.solved.values, "fragments");
    if (!fragments || positions.size() > digest_map_cut_limit) return std::nullopt;
    double sum = 0;
    for (double f : *fragments) sum += f;
    // The fragments must add up to the sequence within half a base, so that the blocks fill the
    // bar from x = 40 to x = 480. The negated comparison also refuses a NaN sum.
    if (!(std::abs(sum - n) <= 0.5)) return std::nullopt;

    std::string body = "<text class=\"qop-mt\" x=\"16\" y=\"22\">" + figkit::xml_escape(*enzyme) +
                       " cuts: " + std::to_string(positions.size()) + "</text>";
    // The number of bases already drawn. With n = 1000 and fragments of 250 and 750, the first
    // block runs from 40 to 150 and the second from 150 to 480.
    double s = 0;
    for (std::size_t i = 0; i < fragments->size(); ++i) {
        const double f = (*fragments)[i];
        const double x0 = 40 + 440 * s / n, x1 = 40 + 440 * (s + f) / n;
        // A block is at least one pixel wide, as a single base of 100000 would otherwise be 0.0044
        // wide and vanish.
        body += "<rect class=\"" + std::string(block_class(i)) + "\" x=\"" + svg_fixed1(x0) + "\" y=\"40\" width=\"" +
                svg_fixed1(std::max(x1 - x0, 1.0)) + "\" height=\"20\"/><text class=\"qop-vt\" x=\"" +
                svg_fixed1((x0 + x1) / 2) + "\" y=\"78\" text-anchor=\"middle\">" + number_text(f, 6) + " bp</text>";
        s += f;
    }
    for (double p : positions) {
        // A position is the first base after the cut, counted from 1, so p - 1 bases lie to its
        // left. In a sequence of 1000, position 251 gives x = 150, the edge of a first fragment of
        // 250.
        const std::string x = svg_fixed1(40 + 440 * (p - 1) / n);
        body += "<path class=\"qop-k\" d=\"M" + x + ",34 L" + x + ",66\"/><text class=\"qop-t\" x=\"" + x +
                "\" y=\"31\" text-anchor=\"middle\"" + qo::svg_font_size(11) + ">" + number_text(p, 6) + "</text>";
    }
    body += "<text class=\"qop-t\" x=\"40\" y=\"96\"" + qo::svg_font_size(11) + ">1</text><text class=\"qop-t\" x=\"480\" "
            "y=\"96\" text-anchor=\"end\"" + qo::svg_font_size(11) + ">" +
            std::to_string(seq->size()) + "</text>";
    return qo::make_figure(request, "digest", "Restriction map: where " + *enzyme + " cuts the sequence",
                           *enzyme + " digest of the " + std::to_string(seq->size()) +
                               "-base sequence (5' to 3'): the model returns " + std::to_string(positions.size()) +
                               " cut positions (" + joined_numbers(positions) +
                               ", the first base after each cut) and the fragment lengths " +
                               joined_numbers(*fragments) + " bp, each fragment shaded in its own colour.",
                           body, 110);
}

std::optional<qo::Figure> gel_figure(qo::FigureRequest& request) {
    std::optional<std::u32string> seq = read_sequence(request, "seq", digest_letters);
    std::optional<std::string> enzyme = text_input(request, "enzyme");
    if (!seq || !enzyme) return std::nullopt;
    const std::vector<std::string>* choices = enzyme_choices(request);
    if (!choices) return std::nullopt;
    const double n = static_cast<double>(seq->size());
    std::vector<figkit::DigestRecord> lanes;
    // The sequence and the other inputs stay as requested and only the enzyme changes from run to
    // run. An enzyme whose run fails gets no lane.
    for (const std::string& choice : *choices) {
        const qo::ExtraInput extra{"enzyme", qo::InputValue(qo::InputValue::Text{choice})};
        std::optional<qo::SolveResult> result = qo::solve_varied(request, {&extra, 1});
        if (!result) continue;
        // Without a fragment list the lane shows the uncut sequence, a single fragment of n bases.
        lanes.push_back({choice, site_count(*result),
                         qo::result_number_list(result->values, "fragments").value_or(std::vector<double>{n})});
    }
    // Letter case is ignored because the request may spell the enzyme differently from the list of
    // choices. If its run failed it is not among the lanes, and no gel is drawn.
    const auto given = std::ranges::find_if(
        lanes, [&](const figkit::DigestRecord& lane) { return equal_ignoring_ascii_case(lane.enzyme, *enzyme); });
    if (given == lanes.end()) return std::nullopt;
    // The requested enzyme is copied out before its entry is erased, which ends the use of the
    // iterator. It stays first whatever its number of cuts, as only the remaining lanes are
    // sorted.
    std::vector<figkit::DigestRecord> drawn{*given};
    lanes.erase(given);
    figkit::sort_by_count_desc(lanes);
    // At most seven others follow, so a gel has no more than eight lanes.
    for (std::size_t i = 0; i < lanes.size() && i < 7; ++i) drawn.push_back(std::move(lanes[i]));

    std::vector<double> lengths;
    // The range is taken from the lanes that are drawn, after the selection, and from positive
    // lengths only, since the axis is logarithmic.
    for (const figkit::DigestRecord& lane : drawn)
        for (double f : lane.fragments)
            if (f > 0) lengths.push_back(f);
    const auto [lo, hi] = figkit::positive_range(lengths);
    // Leaves room beyond the extreme bands: lengths from 200 to 3000 give an axis from about 133
    // to 4500.
    double a = lo / 1.5, b = hi * 1.5;
    if (a > b) std::swap(a, b);
    if (!(a > 0)) a = b / 100;
    // If both ends coincide the axis is opened by a factor of ten each way, 100 and 100 becoming
    // 10 and 1000. A zero span would make y_of divide by zero.
    const figkit::Axis axis{a < b ? a : a / 10, b > a ? b : a * 10, 290, 50, true};
    // Places the lower end of the axis at y = 290 and the upper end at 50, the same two values
    // given to the axis, so ticks and bands share one scale. Long fragments end up near the top.
    auto y_of = [&](double v) {
        return 290 - 240 * (std::log10(v) - std::log10(axis.lo)) / (std::log10(axis.hi) - std::log10(axis.lo));
    };

    std::string body = "<text class=\"qop-mt\" x=\"16\" y=\"22\">fragment lengths (bp), one lane per enzyme</text>";
    for (double t : figkit::axis_ticks(axis)) {
        const double y = y_of(t);
        body += "<line class=\"qop-g\" x1=\"70\" y1=\"" + svg_fixed1(y) + "\" x2=\"504\" y2=\"" + svg_fixed1(y) +
                "\"/><text class=\"qop-t\" x=\"64\" y=\"" + svg_fixed1(y + 5) + "\" text-anchor=\"end\">" +
                qo::format_sig(t, 4) + "</text>";
    }
    // The lanes share 430 pixels: eight lanes have a pitch of 53.75, of which 8 are left as the
    // gap to the next lane.
    const double pitch = 430.0 / static_cast<double>(drawn.size());
    std::string sites_text;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const figkit::DigestRecord& lane = drawn[i];
        const double x = 74 + static_cast<double>(i) * pitch;
        body += "<rect class=\"qop-ka\" x=\"" + svg_fixed1(x) + "\" y=\"46\" width=\"" + svg_fixed1(pitch - 8) +
                "\" height=\"248\"/>";
        std::vector<double> bands;
        for (double f : lane.fragments) {
            // Fragments less than half a base apart would fall on the same spot, so one band
            // stands for all of them. A lane can therefore show fewer bands than it has fragments.
            if (std::ranges::any_of(bands, [f](double band) { return std::abs(band - f) < 0.5; })) continue;
            bands.push_back(f);
            body += "<rect class=\"" + std::string(i == 0 ? "qop-b" : "qop-b4") + "\" x=\"" + svg_fixed1(x + 6) +
                    "\" y=\"" + svg_fixed1(y_of(f) - 2.5) + "\" width=\"" + svg_fixed1(pitch - 20) +
                    "\" height=\"5\"/>";
        }
        const std::string cx = svg_fixed1(x + (pitch - 8) / 2);
        body += "<text class=\"qop-bt\" x=\"" + cx + "\" y=\"312\" text-anchor=\"middle\"" + qo::svg_font_size(11) + ">" +
                figkit::xml_escape(figkit::truncate_text(lane.enzyme, 8)) + "</text><text class=\"qop-t\" x=\"" + cx +
                "\" y=\"328\" text-anchor=\"middle\"" + qo::svg_font_size(11) + ">" + std::to_string(lane.sites) + " cut" +
                (lane.sites == 1 ? "" : "s") + "</text>";
        // The caption gives the full enzyme names, as the labels under the lanes are cut to eight
        // characters.
        sites_text += (i ? ", " : "") + lane.enzyme + " " + std::to_string(lane.sites);
    }
    return qo::make_figure(request, "gel", "Restriction fragments of one sequence under several enzymes",
                           "Fragments of the " + std::to_string(seq->size()) + "-base sequence cut by " +
                               std::to_string(drawn.size()) + " enzymes, its own (" + *enzyme +
                               ") first and then those of the model's enzymes that cut it most, one lane each, on a "
                               "logarithmic length axis as on a gel: every band is a fragment length the model "
                               "returns. Number of sites: " +
                               sites_text + ".",
                           body, 340);
}

}  // namespace orvane::figures
