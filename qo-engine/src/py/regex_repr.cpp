// The repr of Pattern and Match values: "re.compile('a+')" and
// "<re.Match object; span=(2, 3), match='b'>", positions in characters.
#include "py/regex_repr.h"

#include <string>

#include "qo/py/regex.h"
#include "qo/py/repr.h"
#include "qo/text/utf8.h"

namespace qo {

std::string pattern_repr(const PyValue& pattern) { return "re.compile(" + str_repr(as_pattern(pattern).pattern) + ")"; }

std::string match_repr(const PyValue& match) {
    const ReMatch& m = as_match(match);
    const GroupSpan& whole = m.spans[0];
    std::string_view text = m.subject();
    return "<re.Match object; span=(" + std::to_string(utf8::char_index(text, whole.start)) + ", " +
           std::to_string(utf8::char_index(text, whole.end)) + "), match=" + str_repr(m.group_text(0)) + ">";
}

}  // namespace qo
