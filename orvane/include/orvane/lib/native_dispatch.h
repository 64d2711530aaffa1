// run_native: the model's procedure runner, the Pack's native entry. For a
// capability key it fetches the capability's inputs by name in call order,
// converts each to a value, appends the hidden option, runs the procedure
// once and hands the result to the replay check, whose outcome it returns.
// An unknown key or a missing input answers NoResult and runs nothing. Both
// runs and their comparison share one work budget (runner/work_budget.h).
#pragma once

#include <string_view>

#include "qo/pack/procedure_runner.h"
#include "orvane/runner/capability_table.h"

namespace orvane {

qo::NativeOutcome run_native(std::string_view key, const qo::NativeArguments& inputs);

// The same over any table (tests substitute their own procedures).
qo::NativeOutcome dispatch_native(const CapabilityTable& table, std::string_view key,
                                  const qo::NativeArguments& inputs);

}  // namespace orvane
