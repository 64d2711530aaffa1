// The BLOSUM62 substitution matrix (Henikoff and Henikoff 1992, the integer
// form distributed with NCBI BLAST) over the 20 standard amino acids, as a
// per-thread Dict (first letter, second letter) -> Float, and the residue-pair
// scorer of the protein alignments built on it.
#pragma once

#include <span>

#include "runner/module_constant.h"

namespace orvane {

// The 400 entries in row-major order of "ARNDCQEGHILKMFPSTWYV".
PyResult build_blosum62();
PyResult init_blosum62();
inline constexpr ModuleConstant BLOSUM62{&init_blosum62};

// The Float score of the pair (a, b), or a Key error naming the pair.
PyResult blosum62_lookup(PyValue a, PyValue b);

// The scorer's call entry: blosum62_lookup of its first two arguments (a
// missing one reads as None; further ones are ignored).
PyResult blosum62_score(std::span<const PyValue> args);

// The callable of the scorer Function; a named type so the dynamic programme
// can recognise it.
struct Blosum62Scorer {
    PyResult operator()(std::span<const PyValue> args) const { return blosum62_score(args); }
};

// A new scorer Function value.
PyValue make_blosum62_scorer();

}  // namespace orvane
