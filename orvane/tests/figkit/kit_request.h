// Figure requests for the kit's tests: owned inputs and solved result, over
// the model's pack or a one-procedure pack that declares the inputs a test
// needs.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvane/lib/pack_registration.h"
#include "qo/figures/figure_api.h"
#include "qo/pack/pack.h"

namespace orvane::figkit::test {

struct KitRequest {
    const qo::Pack& pack;
    std::string key;
    std::vector<qo::NamedInput> inputs;
    qo::SolveResult solved{};
    std::optional<qo::FigureRequest> held;

    KitRequest(const qo::Pack& p, std::string k, std::vector<qo::NamedInput> in)
        : pack(p), key(std::move(k)), inputs(std::move(in)) {}
    qo::FigureRequest& request() {
        if (!held) held.emplace(qo::FigureRequest{pack, key, inputs, solved, std::nullopt});
        return *held;
    }
};

inline qo::NamedInput text_input(std::string name, std::string text) {
    return {std::move(name), qo::InputValue::Text{std::move(text)}};
}

// A pack of one procedure "figkit_probe" with the given (symbol, type) inputs.
inline qo::Pack probe_pack(std::vector<std::pair<std::string, std::string>> inputs) {
    qo::Pack pack;
    qo::Procedure procedure;
    procedure.key = "figkit_probe";
    for (auto& [symbol, type] : inputs) {
        qo::InputSpec spec;
        spec.symbol = symbol;
        spec.kind = "number";
        spec.type = type;
        procedure.inputs.push_back(std::move(spec));
    }
    pack.procedures.push_back(std::move(procedure));
    return pack;
}

}  // namespace orvane::figkit::test
