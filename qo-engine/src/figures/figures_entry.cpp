// figures_json and the per-thread last solve.
#include "qo/figures/figures_entry.h"

#include <cmath>
#include <optional>
#include <vector>

#include "qo/core/input_value.h"
#include "qo/figures/figure_inputs.h"
#include "figures/make_figures.h"
#include "qo/json/json_reader.h"
#include "qo/json/json_writer.h"

namespace qo {
namespace {

// Answers a JSON figure request with a JSON array of figures, reusing the solve remembered on the
// same thread when it fits. remember_solve stores a solved result under a key made from its
// request, and figures_json hands a copy to make_figures if its own request gives the same key.
// The request readers are lenient: a budget or time limit they cannot use counts as absent, and
// inputs past this limit are dropped. Text that does not parse and standard exceptions both give
// "[]".
constexpr std::size_t max_request_inputs = 64;

// The key and work travel with the result, so a later request can be matched and the earlier cost
// passed on.
struct LastSolve {
    std::string key;
    SolveResult result;
    uint64_t work = 0;
};

std::optional<LastSolve>& last_solve() {
    // One slot per thread, so no lock is needed. A solve remembered on one thread is not found by
    // a figure request on another.
    thread_local std::optional<LastSolve> slot;
    return slot;
}

// Accepts an object of name and value, or an array of [name, value] pairs, and keeps their order.
std::vector<NamedInput> request_inputs(const json::Value* inputs) {
    std::vector<NamedInput> named;
    if (inputs == nullptr) return named;
    if (inputs->is_object()) {
        for (const json::Member& member : inputs->as_object()) {
            if (named.size() == max_request_inputs) break;
            named.push_back({member.key, input_from_json(member.value)});
        }
    } else if (inputs->is_array()) {
        for (const json::Value& item : inputs->as_array()) {
            if (named.size() == max_request_inputs) break;
            if (!item.is_array()) {
                // A malformed item still takes a place, as a nameless null input, and counts
                // towards the limit.
                named.push_back({std::string(), input_from_json(json::Value::null())});
                continue;
            }
            const json::Array& parts = item.as_array();
            std::string name = !parts.empty() && parts[0].is_string() ? parts[0].as_string() : std::string();
            named.push_back({std::move(name), input_from_json(parts.size() > 1 ? parts[1] : json::Value::null())});
        }
    }
    return named;
}

// Accepts plain decimal digits only. The check is on the number's text, so "1e3", "2.5" and "-5"
// give no budget, and large integers are not rounded through a double.
std::optional<uint64_t> request_budget(const json::Value* value) {
    if (value == nullptr || !value->is_number()) return std::nullopt;
    const std::string& text = value->number_text();
    if (text.empty()) return std::nullopt;
    uint64_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, because unsigned overflow would wrap silently.
        // 18446744073709551615 still passes; one more is refused at its last digit.
        if (n > (UINT64_MAX - digit) / 10) return std::nullopt;
        n = n * 10 + digit;
    }
    return n;
}

std::optional<double> request_ms(const json::Value* value) {
    if (value == nullptr) return std::nullopt;
    auto ms = json_finite_number(*value);
    // Zero and negative times count as no limit given.
    if (!ms || !(*ms > 0)) return std::nullopt;
    return ms;
}

json::Value figure_object(const Figure& figure) {
    json::Value object = json::Value::object();
    object.set("slug", json::Value::string(figure.slug));
    object.set("kind", json::Value::string(figure.kind));
    object.set("title", json::Value::string(figure.title));
    object.set("svg", json::Value::string(figure.svg));
    object.set("caption", json::Value::string(figure.caption));
    return object;
}

}  // namespace

void remember_solve(const json::Value& request, const SolveResult& result, uint64_t work) {
    if (result.outcome != Outcome::Solved) {
        // A failed solve clears the slot, so figures cannot be drawn from an older success.
        last_solve().reset();
        return;
    }
    last_solve() = LastSolve{request_cache_key(request), result, work};
}

// Clears the calling thread's slot only.
void forget_solve() { last_solve().reset(); }

std::string figures_json(const Pack& pack, std::string_view request_text) {
    try {
        auto parsed = json::parse_json(request_text);
        if (!parsed) return "[]";
        const json::Value& request = *parsed;
        const std::vector<NamedInput> inputs = request_inputs(request.find("inputs"));
        const std::optional<uint64_t> budget = request_budget(request.find("budget"));
        const std::optional<double> ms = request_ms(request.find("ms"));
        std::optional<CachedSolve> cached;
        // The key must come from the same function as in remember_solve, or nothing would match.
        // The result is copied, so the slot stays filled for a repeated request.
        if (const auto& slot = last_solve(); slot && slot->key == request_cache_key(request))
            cached = CachedSolve{slot->result, slot->work};
        const json::Value* clock = request.find("clock");
        // The clock is on unless the request holds a literal false; a missing or non-boolean value
        // leaves it on.
        const bool clock_on = clock == nullptr || !clock->is_bool() || clock->as_bool();
        const json::Value* key = request.find("key");
        const json::Value* target = request.find("target");
        std::optional<std::string_view> target_text;
        // This view points into the parsed request, which must outlive the make_figures call.
        if (target != nullptr && target->is_string()) target_text = target->as_string();
        const std::vector<Figure> figures =
            make_figures(pack, key != nullptr && key->is_string() ? std::string_view(key->as_string()) : "", inputs,
                         target_text, budget, ms, std::move(cached), clock_on);
        json::Value reply = json::Value::array();
        for (const Figure& figure : figures) reply.push_back(figure_object(figure));
        return json::to_text(reply);
    } catch (const std::exception&) {
        // Running out of memory while drawing or writing gives no figures.
        return "[]";
    }
}

}  // namespace qo
