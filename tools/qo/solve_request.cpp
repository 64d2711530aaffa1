// Reading one solve request from its JSON line.
#include "solve_request.h"

#include <utility>

#include "qo/json/json_reader.h"

namespace qo::tools {

std::expected<SolveRequest, std::string> read_solve_request(std::string_view line) {
    // Keep repeated keys: the solve entry's rule for a name given twice
    // applies to the inputs, not the reader's.
    auto document = json::parse_json(line, {json::DuplicateKeys::Keep});
    if (!document) return std::unexpected(document.error().text());
    if (!document->is_object()) return std::unexpected(std::string("a request is a JSON object"));

    SolveRequest request;
    const json::Value* key = document->find("key");
    if (key == nullptr || !key->is_string()) return std::unexpected(std::string("\"key\" must be a text"));
    request.key = key->as_string();

    if (const json::Value* inputs = document->find("inputs")) {
        auto named = named_inputs_from_json(*inputs);
        if (!named) return std::unexpected(std::move(named).error());
        request.inputs = std::move(*named);
    }
    if (const json::Value* target = document->find("target"); target != nullptr && !target->is_null()) {
        if (!target->is_string()) return std::unexpected(std::string("\"target\" must be a text or null"));
        request.target = target->as_string();
    }
    return request;
}

}  // namespace qo::tools
