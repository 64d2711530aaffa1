// load_reader_words: a model's reader document (JSON text) read into the
// question reader's own fields of a loaded Pack: per capability its keywords
// and the names of its inputs and outputs, and the everyday words that every
// capability's keywords end with. These words are read only by the question
// reader; the pack's own texts stay as written, for display and search.
//
// The document:
//   {"everyday": [word, ...],
//    "capabilities": {key: {"keywords": [word, ...],
//                           "inputs": {symbol: {"names": text}, ...},
//                           "outputs": {symbol: {"names": text}, ...}}}}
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
