// Adapts a typed procedure, PyResult f(PyValue, PyValue, ...), to the
// uniform call of the capability table: the arguments arrive as a span in
// call order and are moved into the procedure's parameters.
//
//   constexpr UniformProcedure p = uniform_call<&bio_fst>;
#pragma once

#include <cstddef>
#include <span>
#include <utility>

#include "qo/py/value.h"

namespace orvane {

namespace detail {

template <class F>
struct ProcedureArity;
template <class... Params>
struct ProcedureArity<qo::PyResult (*)(Params...)> {
    static constexpr size_t value = sizeof...(Params);
};

template <auto Procedure, size_t... I>
qo::PyResult invoke_procedure(std::span<qo::PyValue> args, std::index_sequence<I...>) {
    return Procedure(std::move(args[I])...);
}

}  // namespace detail

template <auto Procedure>
inline constexpr size_t procedure_arity = detail::ProcedureArity<decltype(Procedure)>::value;

template <auto Procedure>
qo::PyResult uniform_call(std::span<qo::PyValue> args) {
    constexpr size_t arity = procedure_arity<Procedure>;
    if (args.size() != arity) return std::unexpected(qo::PyError::type("wrong number of arguments"));
    return detail::invoke_procedure<Procedure>(args, std::make_index_sequence<arity>());
}

}  // namespace orvane
