// replay_check
//   classify the first result  -> Refused | NoResult | go on
//   outputs_list               the first run's entries as (name, JSON)
//   inputs_dict                the inputs map converted afresh
//   replay_residual            rebuild arguments, run again, compare
//   finish                     NaN on a check error, diagnostics, Solved
#include "runner/replay_check.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "qo/py/bridge.h"
#include "qo/py/builtins.h"
#include "qo/py/containers.h"
#include "qo/py/methods.h"
#include "qo/py/nesting_depth.h"
#include "qo/py/repr.h"
#include "runner/debug_lines.h"
#include "runner/replay_distance.h"

namespace orvane {

namespace {

using qo::Kind;
using qo::NativeOutcome;
using qo::PyError;
using qo::PyResult;
using qo::PyValue;

constexpr double residual_threshold = 1e-9;
constexpr double infinite = std::numeric_limits<double>::infinity();

std::vector<qo::NativeOutput> outputs_list(const PyValue& dict) {
    qo::ReadGuard<qo::DictObj> guard(dict.dict());
    const auto& entries = dict.dict().entries;
    std::vector<qo::NativeOutput> outputs;
    outputs.reserve(entries.size());
    for (const auto& [key, value] : entries) outputs.push_back({qo::to_string(key), qo::to_json(value)});
    return outputs;
}

PyValue inputs_dict(const qo::NativeArguments& inputs) {
    std::vector<std::pair<PyValue, PyValue>> entries;
    entries.reserve(inputs.size());
    for (const auto& [name, input] : inputs) entries.emplace_back(PyValue::new_str(name), qo::input_to_value(input));
    return PyValue::new_dict(std::move(entries));
}

// The second run: arguments fetched from the inputs dict in call order (a
// hidden option by "get" with its fixed value as default), then the call.
// The row is one the table found, so it passes at most max_arguments.
PyResult replay(const CapabilityRow& row, const PyValue& arguments) {
    std::array<PyValue, max_arguments> args;
    size_t count = 0;
    for (std::string_view name : row.inputs) {
        QO_TRY(args[count], qo::get_item(arguments, PyValue::new_str(name)));
        ++count;
    }
    if (row.hidden.kind != HiddenOption::Kind::None) {
        const std::array<PyValue, 2> get_args{PyValue::new_str(row.hidden.name), row.hidden.value()};
        QO_TRY(args[count], qo::call_method(arguments, "get", get_args));
        ++count;
    }
    return row.procedure(std::span<PyValue>(args.data(), count));
}

// The largest distance over the replayed entries; +inf for a replayed key
// that the first result lacks. Any error of the walk is the result. Only a
// Dict has items(), a new list of (key, value) pairs; a replay of another
// kind ends with the runtime's refusal of the method.
PyResult compare_runs(const PyValue& first, const PyValue& replayed) {
    PyValue running = PyValue::from_f64(0.0);
    QO_TRY(PyValue items, qo::call_method(replayed, "items", {}));
    for (const PyValue& item : items.list().items) {
        const qo::ValueVec& pair = item.tuple().items;
        QO_TRY(bool known, qo::contains(first, pair[0]));
        if (!known) return PyValue::from_f64(infinite);
        QO_TRY(PyValue first_value, qo::get_item(first, pair[0]));
        QO_TRY(PyValue d, replay_distance(first_value, pair[1]));
        const std::array<PyValue, 2> candidates{running, d};
        QO_TRY(running, qo::builtin_minmax(candidates, true));
    }
    return running;
}

// The residual as a value, or the error that stopped the check. A replay
// that fails is a mismatch (+inf), except for Unsupported, the kind of the
// work-limit stop, which leaves the residual undefined.
PyResult replay_residual(const CapabilityRow& row, const PyValue& first, const qo::NativeArguments& inputs) {
    const PyValue arguments = inputs_dict(inputs);
    PyResult replayed = replay(row, arguments);
    if (!replayed) {
        if (replayed.error().kind == qo::ErrorKind::Unsupported) return replayed;
        return PyValue::from_f64(infinite);
    }
    return compare_runs(first, *replayed);
}

// Whether a number that is not finite sits anywhere in the value. Such an
// output agrees with itself across runs (equal infinities are at distance
// 0.0) yet has no JSON number, so it must not pass as a checked answer.
bool holds_non_finite(const PyValue& v) {
    switch (v.kind()) {
        case Kind::Float: return !std::isfinite(v.as_float());
        case Kind::Complex: return !std::isfinite(v.complex_re()) || !std::isfinite(v.complex_im());
        case Kind::List:
        case Kind::Tuple:
        case Kind::Dict: {
            qo::detail::NestingGuard depth;
            if (!depth.within_bound()) return true;
            if (v.is(Kind::Dict)) {
                qo::ReadGuard<qo::DictObj> guard(v.dict());
                for (const auto& entry : v.dict().entries) {
                    if (holds_non_finite(entry.second)) return true;
                }
                return false;
            }
            const auto& items = v.is(Kind::List) ? v.list().items : v.tuple().items;
            for (const PyValue& item : items) {
                if (holds_non_finite(item)) return true;
            }
            return false;
        }
        default: return false;
    }
}

void debug_line(std::string_view head, const PyError& error) {
    if (debug_enabled()) write_debug_line(std::string(head) + debug_error_text(error));
}

double finish_residual(PyResult residual_value) {
    qo::Result<double> residual =
        residual_value ? residual_value->to_f64() : qo::Result<double>(std::unexpected(residual_value.error()));
    if (!residual) {
        debug_line("check error: ", residual.error());
        return std::numeric_limits<double>::quiet_NaN();
    }
    return *residual;
}

}  // namespace

NativeOutcome replay_check(const CapabilityRow& row, PyResult first, const qo::NativeArguments& inputs) {
    if (!first) {
        PyError& error = first.error();
        if (error.kind == qo::ErrorKind::Value) return NativeOutcome::Refused{std::move(error.message)};
        debug_line("internal error: ", error);
        return NativeOutcome::NoResult{};
    }
    if (!first->is(Kind::Dict)) return NativeOutcome::NoResult{};

    std::vector<qo::NativeOutput> outputs = outputs_list(*first);
    double residual = finish_residual(replay_residual(row, *first, inputs));
    if (!std::isnan(residual) && holds_non_finite(*first)) residual = infinite;
    // Written so that NaN also writes the line.
    if (!(residual <= residual_threshold) && debug_enabled())
        write_debug_line("check failed: residual " + residual_text(residual));
    return NativeOutcome::Solved{std::move(outputs), residual};
}

}  // namespace orvane
