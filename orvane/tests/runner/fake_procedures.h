// Fake procedures for the runner's tests: a recording procedure whose
// behaviour each test scripts, and helpers to build tables and inputs.
#pragma once

#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "qo/core/coerced_input.h"
#include "qo/pack/procedure_runner.h"
#include "qo/py/repr.h"
#include "orvane/runner/capability_table.h"

namespace orvane::testing {

// What the fake procedure does on its n-th call (0 for the first run).
using Behaviour = std::function<qo::PyResult(int call, std::span<qo::PyValue> args)>;

struct FakeLog {
    Behaviour behaviour;
    std::vector<std::vector<std::string>> calls;  // repr of every argument, per call
};

inline FakeLog& fake_log() {
    static FakeLog log;
    return log;
}

inline qo::PyResult recording_procedure(std::span<qo::PyValue> args) {
    FakeLog& log = fake_log();
    std::vector<std::string> reprs;
    for (const qo::PyValue& v : args) reprs.push_back(qo::repr(v));
    const int call = static_cast<int>(log.calls.size());
    log.calls.push_back(std::move(reprs));
    if (!log.behaviour) return qo::PyValue::new_dict({});
    return log.behaviour(call, args);
}

// Resets the log and sets what the fake procedure does.
inline void script(Behaviour behaviour) {
    fake_log().calls.clear();
    fake_log().behaviour = std::move(behaviour);
}

inline CapabilityRow fake_row(std::string_view key, std::string_view inputs, HiddenOption hidden = no_hidden) {
    return CapabilityRow{key, NameList(inputs), hidden, &recording_procedure};
}

inline qo::CoercedInput number(double x) { return qo::CoercedInput::Number{x}; }
inline qo::CoercedInput integer(int64_t x) { return qo::CoercedInput::Integer{x}; }
inline qo::CoercedInput text(std::string t) { return qo::CoercedInput::Text{std::move(t)}; }

inline qo::PyValue str(std::string_view s) { return qo::PyValue::new_str(s); }
inline qo::PyValue dict(std::vector<std::pair<qo::PyValue, qo::PyValue>> entries) {
    return qo::PyValue::new_dict(std::move(entries));
}

// QO_DEBUG set for the scope of a test (tests run on one thread).
class DebugOn {
public:
    explicit DebugOn(const char* value = "1") { setenv("QO_DEBUG", value, 1); }
    ~DebugOn() { unsetenv("QO_DEBUG"); }
};

}  // namespace orvane::testing
