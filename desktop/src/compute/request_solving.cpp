// Solving a request text against a Pack as the compute thread does, timing it
// and counting its work.
#include "compute/request_solving.h"

#include <chrono>
#include <optional>
#include <vector>

#include "qo/core/input_value.h"
#include "qo/core/solve.h"
#include "qo/core/solve_result_json.h"
#include "qo/figures/figures_entry.h"
#include "qo/json/json_reader.h"
#include "qo/json/json_writer.h"
#include "qo/py/work_limit.h"

namespace qorvel {
namespace {

using qo::json::Value;

// An object gives one input per member; an array (which requests built from
// a form never hold) one per [name, value] item.
std::vector<qo::NamedInput> named_inputs(const Value* inputs) {
    std::vector<qo::NamedInput> named;
    if (inputs == nullptr) return named;
    if (inputs->is_object()) {
        for (const qo::json::Member& member : inputs->as_object())
            named.push_back({member.key, qo::input_from_json(member.value)});
    } else if (inputs->is_array()) {
        for (const Value& item : inputs->as_array()) {
            const qo::json::Array& parts = item.as_array();
            std::string name = !parts.empty() && parts[0].is_string() ? parts[0].as_string() : std::string();
            named.push_back({std::move(name), qo::input_from_json(parts.size() > 1 ? parts[1] : Value::null())});
        }
    }
    return named;
}

std::string unread_request_text(const qo::json::JsonError& error) {
    Value result = Value::object();
    result.set("outcome", qo::outcome_json(qo::Outcome::UnrecognizedFormat));
    result.set("message", Value::string("not a JSON request: " + error.text()));
    return qo::json::to_text(result);
}

double milliseconds_since(std::chrono::steady_clock::time_point start) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed.count() < 0) return 0;
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

}  // namespace

SolvedRequest solve_request(const qo::Pack& pack, std::string_view request_text) {
    SolvedRequest solved;
    const auto start = std::chrono::steady_clock::now();
    auto request = qo::json::parse_json(request_text);
    if (!request) {
        solved.result_text = unread_request_text(request.error());
        solved.elapsed_ms = milliseconds_since(start);
        return solved;
    }
    const std::vector<qo::NamedInput> inputs = named_inputs(request->find("inputs"));
    const Value* key = request->find("key");
    const Value* target = request->find("target");
    std::optional<std::string_view> target_text;
    if (target != nullptr && target->is_string()) target_text = target->as_string();

    // Unsigned difference: right even if the counter wrapped in between.
    const std::uint64_t steps_before = qo::work_steps();
    const qo::SolveResult result =
        qo::solve(pack, key != nullptr && key->is_string() ? std::string_view(key->as_string()) : std::string_view(),
                  inputs, target_text);
    solved.work = qo::work_steps() - steps_before;
    solved.cache_key = qo::request_cache_key(*request);
    solved.solved = result.outcome == qo::Outcome::Solved;
    // The figure request that follows on this thread reuses this solve.
    qo::remember_solve(*request, result, solved.work);
    solved.result_text = qo::solve_result_json(result);
    solved.elapsed_ms = milliseconds_since(start);
    return solved;
}

}  // namespace qorvel
