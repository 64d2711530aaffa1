// Reading aligned DNA samples typed as one text, and their site statistics.
#include "procedures/genetics/aligned_dna.h"

#include <array>
#include <string>
#include <vector>

#include "procedures/genetics/genetics_checks.h"
#include "qo/py/compare.h"
#include "qo/py/methods.h"
#include "qo/py/regex.h"
#include "qo/py/work_limit.h"
#include "runner/argument_checks.h"

namespace orvane::genetics {

using qo::Kind;

namespace {

constexpr std::string_view dna_message = "sequences must be DNA (A, C, G, T) without gaps";
constexpr std::string_view length_message = "the sequences must be aligned (equal lengths)";

// Index of an upper-case DNA letter, or -1.
int base_index(char c) {
    switch (c) {
        case 'A': return 0;
        case 'C': return 1;
        case 'G': return 2;
        case 'T': return 3;
        default: return -1;
    }
}

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The blanks of str.split() within ASCII: tab, line feed, vertical tab, form
// feed, carriage return and space.
bool ascii_blank(char c) { return (c >= '\t' && c <= '\r') || c == ' '; }

// Calls visit(piece) for each run of non-blanks of an ASCII text, as
// split() cuts it, without keeping the pieces: the reader walks the text
// twice (count, then letters) rather than hold 100,000 pieces at once.
template <class Visit>
void for_each_piece(std::string_view text, Visit visit) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && ascii_blank(text[i])) ++i;
        const size_t begin = i;
        while (i < text.size() && !ascii_blank(text[i])) ++i;
        if (i > begin) visit(text.substr(begin, i - begin));
    }
}

// A text with characters beyond ASCII takes the runtime's own split, upper()
// and full match of "[ACGT]+": a character outside ASCII could in principle
// upper-case to a DNA letter, and only the runtime's case mapping says so.
qo::Result<std::vector<std::string>> unicode_pieces(const PyValue& seqs, int64_t least, bool& enough) {
    QO_TRY(PyValue pieces, qo::call_method(seqs, "split", {}));
    std::vector<std::string> upper;
    enough = static_cast<int64_t>(pieces.list().items.size()) >= least;
    if (!enough) return upper;
    for (const PyValue& piece : pieces.list().items) {
        QO_TRY(PyValue up, qo::call_method(piece, "upper", {}));
        const std::array<PyValue, 1> subject{up};
        QO_TRY(PyValue match, qo::regex_arg("fullmatch", PyValue::new_str("[ACGT]+"), subject));
        QO_CHECK(require(!match.is_none(), dna_message));
        upper.emplace_back(up.str());
    }
    return upper;
}

// Appends the piece upper-cased to the sample; false at a letter other
// than A, C, G or T.
bool add_piece(AlignedSample& sample, std::string_view piece, bool& aligned) {
    if (sample.count == 0) sample.length = piece.size();
    aligned = aligned && piece.size() == sample.length;
    for (char c : piece) {
        const char up = ascii_upper(c);
        if (base_index(up) < 0) return false;
        sample.letters += up;
    }
    ++sample.count;
    return true;
}

}  // namespace

// The letters of every piece are checked, in order, before any difference
// in length is looked at.
qo::Result<AlignedSample> check_aligned_dna(const PyValue& seqs, int64_t least) {
    QO_CHECK(require(seqs.is(Kind::Str), "give the aligned sequences separated by spaces"));
    const std::string count_message = joined({"at least ", std::to_string(least), " sequences are needed"});
    AlignedSample sample;
    bool dna = true;
    bool aligned = true;
    if (!seqs.str_is_ascii()) {
        bool enough = false;
        QO_TRY(const std::vector<std::string> pieces, unicode_pieces(seqs, least, enough));
        QO_CHECK(require(enough, count_message));
        for (const std::string& piece : pieces) dna = dna && add_piece(sample, piece, aligned);
    } else {
        const std::string_view text = seqs.str();
        int64_t pieces = 0;
        for_each_piece(text, [&](std::string_view) { ++pieces; });
        QO_TRY(const bool enough, qo::le(PyValue::from_i64(least), PyValue::from_i64(pieces)));
        QO_CHECK(require(enough, count_message));
        sample.letters.reserve(text.size());
        for_each_piece(text, [&](std::string_view piece) { dna = dna && add_piece(sample, piece, aligned); });
    }
    QO_CHECK(require(dna, dna_message));
    QO_CHECK(require(aligned, length_message));
    return sample;
}

// At one site holding c_A, c_C, c_G and c_T letters, the pairs that differ
// number (n^2 - sum of c_x^2) / 2: every pair of unlike letters, once. The
// sum over sites is the exact total of the pairwise definition.
PyResult pairwise_differences(const AlignedSample& sample) {
    const size_t n = sample.count;
    const size_t length = sample.length;
    std::vector<uint32_t> counts(length * 4, 0);
    for (size_t i = 0; i < n; ++i) {
        QO_CHECK(qo::count_work_step());
        const std::string_view text = sample.sequence(i);
        for (size_t j = 0; j < length; ++j) ++counts[j * 4 + static_cast<size_t>(base_index(text[j]))];
    }
    // n^2 fits 64 bits for any sample that fits in memory (n < 2^32).
    const uint64_t n2 = static_cast<uint64_t>(n) * n;
    mpz_class total = 0;
    for (size_t j = 0; j < length; ++j) {
        uint64_t same = 0;
        for (size_t b = 0; b < 4; ++b) same += static_cast<uint64_t>(counts[j * 4 + b]) * counts[j * 4 + b];
        total += static_cast<unsigned long>((n2 - same) / 2);
    }
    const mpz_class pairs = mpz_class(static_cast<unsigned long>(n)) * (n - 1) / 2;
    return PyValue::from_ratio(qo::BigRational::from_big(total, pairs));
}

PyResult segregating_sites(const AlignedSample& sample) {
    const std::string_view first = sample.sequence(0);
    std::vector<char> segregating(first.size(), 0);
    for (size_t i = 1; i < sample.count; ++i) {
        const std::string_view text = sample.sequence(i);
        for (size_t j = 0; j < first.size(); ++j) segregating[j] |= static_cast<char>(text[j] != first[j]);
    }
    int64_t count = 0;
    for (char seg : segregating) {
        QO_CHECK(qo::count_work_step());  // the site's test against one letter
        count += seg;
    }
    return PyValue::from_i64(count);
}

}  // namespace orvane::genetics
