// The properties every input keeps through the model's text readers (Newick
// trees, distance matrices, aligned DNA, genotypes, pedigrees, sequences),
// shared by the libFuzzer harness (model_texts_fuzz.cpp) and the tests that
// replay its corpus. The first byte picks a capability that reads such a
// text; the rest holds its declared inputs in order, separated by the byte
// 0x1f, each given as text and coerced by its declared type before the
// procedure runner sees it. The answer is always a known outcome: solved with
// finite numbers and no message, or refused with a sentence.
#pragma once

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qo/core/input_value.h"
#include "qo/core/solve.h"
#include "qo/core/solve_result_json.h"
#include "qo/json/json_reader.h"
#include "orvane/lib/pack_registration.h"
#include "qo/pack/pack.h"
#include "qo/text/utf8.h"

namespace orvane::model_fuzz {

inline constexpr char input_separator = '\x1f';

// The capabilities with an input read from text: text, matrix or edges.
inline const std::vector<const qo::Procedure*>& text_procedures() {
    static const std::vector<const qo::Procedure*> procedures = [] {
        std::vector<const qo::Procedure*> found;
        for (const qo::Procedure& p : pack().procedures)
            for (const qo::InputSpec& input : p.inputs)
                if (input.type == "text" || input.type == "matrix" || input.type == "edges") {
                    found.push_back(&p);
                    break;
                }
        return found;
    }();
    return procedures;
}

// The named inputs of a fuzz input: the pieces between separators, in the
// procedure's declared order (extra pieces dropped, missing ones left out).
inline std::vector<qo::NamedInput> fuzz_inputs(const qo::Procedure& procedure, std::string_view rest) {
    std::vector<qo::NamedInput> inputs;
    for (const qo::InputSpec& spec : procedure.inputs) {
        if (rest.data() == nullptr) break;
        const size_t end = rest.find(input_separator);
        inputs.push_back({spec.symbol, qo::InputValue::Text{std::string(rest.substr(0, end))}});
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return inputs;
}

inline bool finite_numbers(const qo::json::Value& v) {
    if (v.is_number()) return std::isfinite(std::strtod(v.number_text().c_str(), nullptr));
    if (v.is_array())
        for (const qo::json::Value& item : v.as_array())
            if (!finite_numbers(item)) return false;
    if (v.is_object())
        for (const auto& member : v.as_object())
            if (!finite_numbers(member.value)) return false;
    return true;
}

inline std::optional<std::string> check_result(const qo::SolveResult& result) {
    const auto reread = qo::json::parse_json(qo::solve_result_json(result));
    if (!reread || !reread->is_object()) return "a result that does not write as a JSON object";
    if (result.outcome == qo::Outcome::InternalError) return "an internal error: " + result.message;
    if (result.outcome == qo::Outcome::Solved) {
        if (!result.message.empty()) return "a solved answer with a message";
        if (result.value && !std::isfinite(*result.value)) return "a solved answer with a value that is not finite";
        for (const qo::OutputValue& output : result.values)
            if (!finite_numbers(output.value)) return "a solved output that is not finite";
        return std::nullopt;
    }
    if (result.message.empty() || !qo::utf8::valid(result.message)) return "a refusal without a readable message";
    return std::nullopt;
}

inline std::optional<std::string> check_input(std::string_view data) {
    if (data.empty()) return std::nullopt;
    const auto& procedures = text_procedures();
    const qo::Procedure& procedure = *procedures[static_cast<unsigned char>(data[0]) % procedures.size()];
    const std::vector<qo::NamedInput> inputs = fuzz_inputs(procedure, data.substr(1));
    const qo::SolveResult first = qo::solve(pack(), procedure.key, inputs);
    if (auto failure = check_result(first)) return procedure.key + ": " + *failure;
    return std::nullopt;
}

}  // namespace orvane::model_fuzz
