// Character-class predicates of Str: isdigit, isascii, isalpha, isupper,
// islower, isspace. All but isascii are False for the empty text.
#include "py/str_handlers.h"
#include "qo/text/unicode.h"

namespace qo::detail {

namespace {

template <class Test>
bool every_char(std::string_view text, Test test) {
    for (char32_t c : utf8::code_points(text))
        if (!test(c)) return false;
    return true;
}

// Some character is Alphabetic and none has the excluded case property.
template <class Excluded>
bool cased_without(std::string_view text, Excluded excluded) {
    bool alphabetic = false;
    for (char32_t c : utf8::code_points(text)) {
        if (excluded(c)) return false;
        alphabetic = alphabetic || unicode::is_alphabetic(c);
    }
    return alphabetic;
}

PyValue boolean(bool b) { return PyValue::from_bool(b); }

}  // namespace

// ASCII digits only: other Unicode digits (Arabic-Indic, fullwidth) are not.
Result<PyValue> str_isdigit(const StrText& text, Args) {
    for (char ch : text.bytes)
        if (ch < '0' || ch > '9') return boolean(false);
    return boolean(!text.bytes.empty());
}

Result<PyValue> str_isascii(const StrText& text, Args) { return boolean(text.ascii); }

Result<PyValue> str_isalpha(const StrText& text, Args) {
    return boolean(!text.bytes.empty() && every_char(text.bytes, unicode::is_alphabetic));
}

Result<PyValue> str_isupper(const StrText& text, Args) {
    return boolean(cased_without(text.bytes, unicode::is_lowercase));
}

Result<PyValue> str_islower(const StrText& text, Args) {
    return boolean(cased_without(text.bytes, unicode::is_uppercase));
}

Result<PyValue> str_isspace(const StrText& text, Args) {
    return boolean(!text.bytes.empty() && every_char(text.bytes, unicode::is_white_space));
}

}  // namespace qo::detail
