// Per-thread constant tables: a table is built by its builder the first time
// a thread reads it and cached for the rest of that thread's life. Values
// carry non-atomic reference counts, so each thread owns its own copy and no
// lock is needed. A builder's error is cached like a value.
//
//   PyResult init_amino_acids();
//   inline constexpr ModuleConstant amino_acids{&init_amino_acids};
//   QO_TRY(auto letters, amino_acids());
#pragma once

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

class ModuleConstant {
public:
    using Builder = PyResult (*)();
    constexpr explicit ModuleConstant(Builder builder) : builder_(builder) {}

    // A new reference to this thread's cached value, or a copy of its error.
    PyResult operator()() const;

    // How many times the builder has run on the calling thread (for tests).
    int builds_on_this_thread() const;

private:
    Builder builder_;
};

// The 20 standard one-letter amino-acid codes in alphabetical order.
PyResult init_amino_acids();
inline constexpr ModuleConstant amino_acids{&init_amino_acids};

}  // namespace orvane
