// run_native: calling a capability's procedure with its inputs in call order,
// through the replay check.
#include "orvane/lib/native_dispatch.h"

#include <array>
#include <utility>

#include "qo/py/bridge.h"
#include "runner/replay_check.h"
#include "runner/work_budget.h"

namespace orvane {

namespace {

// Argument values of one call, released last made first. A row that the
// table finds passes at most max_arguments.
class ArgumentValues {
public:
    ArgumentValues() = default;
    ArgumentValues(const ArgumentValues&) = delete;
    ArgumentValues& operator=(const ArgumentValues&) = delete;
    ~ArgumentValues() {
        while (count_ > 0) values_[--count_] = qo::PyValue();
    }

    void push(qo::PyValue v) { values_[count_++] = std::move(v); }
    std::span<qo::PyValue> span() { return {values_.data(), count_}; }

private:
    std::array<qo::PyValue, max_arguments> values_;
    size_t count_ = 0;
};

}  // namespace

qo::NativeOutcome dispatch_native(const CapabilityTable& table, std::string_view key,
                                  const qo::NativeArguments& inputs) {
    const CapabilityRow* row = table.find(key);
    if (row == nullptr) return qo::NativeOutcome::NoResult{};
    ArgumentValues args;
    for (std::string_view name : row->inputs) {
        // Each input is converted right after its lookup; a missing one
        // ends the call before the procedure runs.
        const auto found = inputs.find(name);
        if (found == inputs.end()) return qo::NativeOutcome::NoResult{};
        args.push(qo::input_to_value(found->second));
    }
    if (row->hidden.kind != HiddenOption::Kind::None) args.push(row->hidden.value());
    WorkBudget budget(native_call_work_budget);
    qo::PyResult first = row->procedure(args.span());
    return replay_check(*row, std::move(first), inputs);
}

qo::NativeOutcome run_native(std::string_view key, const qo::NativeArguments& inputs) {
    return dispatch_native(capability_table(), key, inputs);
}

}  // namespace orvane
