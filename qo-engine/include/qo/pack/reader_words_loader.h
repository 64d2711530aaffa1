// load_reader_words: a model's reader document (JSON text) read into the
// question reader's own fields of a loaded Pack: per capability its keywords,
// the names of its inputs and outputs and the facts the reader reads them
// by, the everyday words that every capability's keywords end with, and the
// wordings of methods no capability computes.
// These are read only by the question reader; the pack's own texts stay as
// written, for display and search.
//
// The document:
//   {"everyday": [word, ...],
//    "unoffered": [wording, ...],
//    "capabilities": {key: {"keywords": [word, ...],
//                           "inputs": {symbol: {fields}, ...},
//                           "outputs": {symbol: {fields}, ...}}}}
// where the fields of an input or output are those of QuantityReading
// (qo/pack/pack.h), named as there: texts such as "names", "unit" and
// "letters"; flags such as "count", "fraction", "time" and "signed"; lists
// such as "written", "given_in", "complement" and "together"; and
// "choice_names", an object from a choice to its names.
//
// A key or symbol the pack lacks, or a part of the wrong JSON type, fails the
// load with a short lower-case text, and then the Pack is left unchanged.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "qo/pack/pack.h"

namespace qo {

std::expected<void, std::string> load_reader_words(Pack& pack, std::string_view text);

}  // namespace qo
