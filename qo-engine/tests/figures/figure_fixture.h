// The figure tests' pack: fg_power (y = x^n + c + sum of v, big = y > 10),
// fg_flat (y = 5), fg_window (y = x for x in [1, 1.5], refused elsewhere,
// side low/high) and fg_none (no result), with a stand-in runner that counts
// its calls; the live kinds' capabilities answer in the shapes those kinds
// draw (see shaped_outcome in live_kinds_runner.h).
#pragma once

#include "qo_source_root.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qo/json/json_reader.h"
#include "qo/core/number_format.h"
#include "qo/pack/pack.h"
#include "qo/pack/pack_loader.h"
#include "qo/py/work_limit.h"
#include "live_kinds_runner.h"

namespace qo::test {

struct RunnerCalls {
    int count = 0;
    uint64_t work_per_call = 0;  // work steps each call counts
};

inline Pack load_figures_pack(std::shared_ptr<RunnerCalls> calls) {
    const auto path = std::filesystem::path(QO_SOURCE_ROOT "/qo-engine/tests/figures") / "figures_pack.json";
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto pack = load_pack(text.str());
    EXPECT_TRUE(pack.has_value()) << (pack ? "" : pack.error());
    if (!pack) return Pack{};
    pack->native = [calls](std::string_view key, const NativeArguments& args) -> NativeOutcome {
        ++calls->count;
        for (uint64_t i = 0; i < calls->work_per_call; ++i)
            if (!count_work_step()) return NativeOutcome::NoResult{};
        auto number = [&](std::string_view name, double fallback) {
            auto it = args.find(name);
            if (it == args.end()) return fallback;
            if (const auto* n = it->second.get_if<CoercedInput::Number>()) return n->value;
            if (const auto* i = it->second.get_if<CoercedInput::Integer>()) return static_cast<double>(i->value);
            return fallback;
        };
        if (key == "fg_power") {
            double y = std::pow(number("x", 0), number("n", 2)) + number("c", 0);
            if (auto it = args.find("v"); it != args.end())
                if (const auto* v = it->second.get_if<CoercedInput::Vector>())
                    for (double e : v->values) y += e;
            return NativeOutcome::Solved{{{"y", json::Value::number_text(float_repr(y))},
                                          {"big", json::Value::boolean(y > 10)}},
                                         0.0};
        }
        if (key == "fg_window") {
            const double x = number("x", 0);
            if (x < 1 || x > 1.5) return NativeOutcome::Refused{"x must lie in the window"};
            return NativeOutcome::Solved{{{"y", json::Value::number_text(float_repr(x))},
                                          {"side", json::Value::string(x < 1.25 ? "low" : "high")}},
                                         0.0};
        }
        if (auto shaped = shaped_outcome(key, args)) return std::move(*shaped);
        if (key == "fg_flat") return NativeOutcome::Solved{{{"y", json::Value::number_text("5.0")}}, 0.0};
        return NativeOutcome::NoResult{};
    };
    return std::move(*pack);
}

// Named inputs from a JSON object text.
inline std::vector<NamedInput> named(std::string_view object) {
    auto parsed = json::parse_json(object);
    EXPECT_TRUE(parsed.has_value()) << object;
    auto inputs = named_inputs_from_json(parsed ? *parsed : json::Value());
    return inputs ? std::move(*inputs) : std::vector<NamedInput>{};
}

}  // namespace qo::test
