// Kinds of quantity: {"unit": "m/s", "dim": ["0", "1", "-1"], "difference": false}.
#include <algorithm>

#include "pack/pack_readers.h"

namespace qo::detail {

namespace {

// The first eight texts of "dim", in the order of the unit system's base
// quantities; places past a shorter list stay 0 and texts past the eighth
// are not read. Non-string elements were dropped before counting.
LoadResult<Dimension> read_dim(const std::string& kind_name, const json::Value& dim) {
    Dimension exponents{};
    const std::vector<std::string> texts = text_list(dim);
    const std::size_t count = std::min(texts.size(), exponents.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<DimExponent> e = parse_rational(texts[i]);
        if (!e) return load_failure("bad dimension of " + kind_name);
        exponents[i] = *e;
    }
    return exponents;
}

}  // namespace

LoadResult<QuantityKind> read_kind(const std::string& name, const json::Value& value) {
    QuantityKind kind;
    kind.name = name;
    kind.unit = text_field(value, "unit");
    auto dim = read_dim(name, field(value, "dim"));
    if (!dim) return load_failure(std::move(dim).error());
    kind.dim = *dim;
    kind.difference = flag_field(value, "difference", false);
    return kind;
}

}  // namespace qo::detail
