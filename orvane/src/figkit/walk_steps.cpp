// Re-run, output and text-piece steps of the figure builders' walks.
#include "figkit/walk_steps.h"

#include <algorithm>

namespace orvane::figkit {

// Three resumable steps over a list or text, each returning one item per call. The caller owns the
// position, starts it at the beginning and passes it back unchanged until a call returns none.
// Position moves past an item before that item is tested, so a skipped one is not tried again; one
// solve_net_charge call may therefore run the model several times.
std::optional<std::pair<double, double>> solve_net_charge(qo::FigureRequest& request, std::string_view sequence,
                                                          std::span<const double> ph_values, std::size_t& position) {
    while (position < ph_values.size()) {
        const double ph = ph_values[position++];
        const qo::ExtraInput inputs[] = {{"seq", qo::InputValue::Text{std::string(sequence)}},
                                         {"pH", qo::InputValue::Float{ph}}};
        const auto result = qo::solve_capability(request, "bio_protein_net_charge", inputs);
        if (!result) continue;
        if (const auto charge = qo::result_number(*result, "charge")) return std::pair{ph, *charge};
    }
    return std::nullopt;
}

// The pointer refers into the caller's values and is valid only as long as they are.
const qo::OutputValue* find_protein_output(std::span<const qo::OutputValue> values, std::size_t& position) {
    while (position < values.size()) {
        const qo::OutputValue& entry = values[position++];
        if (entry.symbol == "protein") return &entry;
    }
    return nullptr;
}

std::optional<std::string> split_next(std::string_view text, char separator, std::size_t& position) {
    // The last piece leaves position at size + 1, which ends the walk; position equal to size
    // still yields an empty piece. So "a, b," gives "a", "b" and "", with position at 2, 5 and 6.
    if (position > text.size()) return std::nullopt;
    std::size_t end = text.find(separator, position);
    if (end == std::string_view::npos) end = text.size();
    std::string piece(text.substr(position, end - position));
    std::erase(piece, ' ');
    position = end + 1;
    return piece;
}

}  // namespace orvane::figkit
