// The 27 restriction enzymes: name -> (recognition site, cut offset). The site
// is read 5'->3' on the top strand and equals its own reverse complement; the
// offset is the number of site bases before the cut on the top strand. The
// insertion order is the order in which a refusal lists the names.
#include <cstdint>
#include <utility>
#include <vector>

#include "procedures/sequences/sequence_tables.h"

namespace orvane {

namespace {

struct Enzyme {
    const char* name;
    const char* site;
    int64_t cut;
};

constexpr Enzyme kEnzymes[] = {
    {"EcoRI", "GAATTC", 1},   {"BamHI", "GGATCC", 1},  {"HindIII", "AAGCTT", 1}, {"PstI", "CTGCAG", 5},
    {"SmaI", "CCCGGG", 3},    {"KpnI", "GGTACC", 5},   {"SacI", "GAGCTC", 5},    {"XbaI", "TCTAGA", 1},
    {"SalI", "GTCGAC", 1},    {"XhoI", "CTCGAG", 1},   {"NotI", "GCGGCCGC", 2},  {"EcoRV", "GATATC", 3},
    {"NcoI", "CCATGG", 1},    {"NdeI", "CATATG", 2},   {"HaeIII", "GGCC", 2},    {"AluI", "AGCT", 2},
    {"TaqI", "TCGA", 1},      {"MspI", "CCGG", 1},     {"ClaI", "ATCGAT", 2},    {"BglII", "AGATCT", 1},
    {"SpeI", "ACTAGT", 1},    {"NheI", "GCTAGC", 1},   {"ApaI", "GGGCCC", 5},    {"SphI", "GCATGC", 5},
    {"MluI", "ACGCGT", 1},    {"ScaI", "AGTACT", 3},   {"PvuII", "CAGCTG", 3},
};

}  // namespace

PyResult build_restriction_enzymes() {
    std::vector<std::pair<PyValue, PyValue>> entries;
    entries.reserve(std::size(kEnzymes));
    for (const Enzyme& e : kEnzymes)
        entries.emplace_back(PyValue::new_str(e.name),
                             PyValue::new_tuple({PyValue::new_str(e.site), PyValue::from_i64(e.cut)}));
    return PyValue::new_dict(std::move(entries));
}

}  // namespace orvane
