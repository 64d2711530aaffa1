// Net charge at a pH and the isoelectric point.
#include <limits>

#include "procedures/sequences/sequence_library.h"
#include "qo/py/containers.h"
#include "runner/bisect_root.h"
#include "sequence_test_support.h"

namespace orvane::seqtest {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The pH goes in as a float here; the cases that need an integer or a bool call the procedure
// directly.
PyResult charge(const std::string& seq, double pH) { return bio_protein_net_charge(s(seq), x(pH)); }
PyResult pi(const std::string& seq) { return bio_isoelectric_point(s(seq)); }

// Only the isoelectric point, where the charge at 7 is checked elsewhere.
std::string pi_only(const std::string& seq) {
    // Drops charge_at_7 from the answer but keeps a refusal as its full text, so one string
    // comparison serves both outcomes.
    PyResult r = pi(seq);
    // Must come before the dereference below, since a refused result holds no dict to read.
    if (!r) return procedure_outcome(r);
    return qo::repr(qo::get_item(*r, s("pI")).value());
}

// Takes the numbers as text, so the rounding and the printed digits are part of what is compared.
std::string pi_text(const std::string& pI, const std::string& at7) {
    return "{'pI': " + pI + ", 'charge_at_7': " + at7 + "}";
}

// At pH 0 the charge of INGAR nears +2, from the N terminus and the R, and at pH 14 it nears -1,
// from the C terminus. G and W have no entry of their own in pka_nterm_table and give equal
// charges, while A has one and differs. Letter case and an integer pH change nothing.
TEST(SeqCharge, NetCharge) {
    run_cases({
        {[] { return charge("INGAR", 7); }, "{'charge': 0.760091614289}"},
        {[] { return charge("ingar", 7); }, "{'charge': 0.760091614289}"},
        {[] { return charge("INGAR", 8); }, "{'charge': 0.240188563431}"},
        {[] { return charge("INGAR", 0); }, "{'charge': 1.99971820949}"},
        {[] { return charge("INGAR", 14); }, "{'charge': -0.990098693638}"},
        {[] { return charge("PETER", 4.53); }, "{'charge': 0.00279562756338}"},
        {[] { return charge("PETER", 6.306); }, "{'charge': -0.979524419347}"},
        {[] { return charge("G", 7); }, "{'charge': -0.239898385811}"},
        {[] { return charge("W", 7); }, "{'charge': -0.239898385811}"},
        {[] { return charge("A", 7); }, "{'charge': -0.204125412146}"},
        {[] { return charge("GK", 7); }, "{'charge': 0.75910261319}"},
        {[] { return charge("AK", 7); }, "{'charge': 0.794875586855}"},
        {[] { return bio_protein_net_charge(s("INGAR"), n(7)); }, "{'charge': 0.760091614289}"},
    });
}

// The sequence is checked before the pH: INGXR with a NaN pH is refused for its letters. A bool is
// not taken as a number. The ends 0 and 14 themselves are allowed, as the cases above show.
TEST(SeqCharge, NetChargeRefusals) {
    run_cases({
        {[] { return charge("INGAR", 14.5); }, "refused: pH must lie between 0 and 14"},
        {[] { return charge("INGAR", -1); }, "refused: pH must lie between 0 and 14"},
        {[] { return charge("INGAR", kNaN); }, "refused: pH must be a finite number"},
        {[] { return charge("INGAR", kInf); }, "refused: pH must be a finite number"},
        {[] { return bio_protein_net_charge(s("INGAR"), PyValue::from_bool(true)); },
         "refused: pH must be a finite number"},
        {[] { return charge("INGXR", kNaN); },
         "refused: seq must be a protein sequence of the 20 standard one-letter amino-acid codes"},
        {[] { return charge("", 7); }, "refused: seq must be a sequence of letters"},
    });
}

// The second number must agree with the net charge at pH 7 tested above. The long runs of one
// residue are each one letter past the point where the charge still changes sign between pH 0 and
// 14.
TEST(SeqCharge, IsoelectricPoint) {
    run_cases({
        {[] { return pi("INGAR"); }, pi_text("9.7500246377", "0.760091614289")},
        {[] { return pi("ingar"); }, pi_text("9.7500246377", "0.760091614289")},
        {[] { return pi("PETER"); }, pi_text("4.5320880784", "-1.03586020838")},
        {[] { return pi("G"); }, pi_text("5.525", "-0.239898385811")},
        {[] { return pi("W"); }, pi_text("5.525", "-0.239898385811")},
        {[] { return pi("A"); }, pi_text("5.57", "-0.204125412146")},
        {[] { return pi("GK"); }, pi_text("8.75002717971", "0.75910261319")},
        {[] { return pi("AK"); }, pi_text("8.79502235033", "0.794875586855")},
        {[] { return pi(std::string(101, 'R')); }, "refused: no root in the interval"},
        {[] { return pi(std::string(10001, 'K')); }, "refused: no root in the interval"},
        {[] { return pi(std::string(11221, 'D')); }, "refused: no root in the interval"},
        {[] { return pi(std::string(28185, 'E')); }, "refused: no root in the interval"},
        {[] { return pi("B"); },
         "refused: seq must be a protein sequence of the 20 standard one-letter amino-acid codes"},
    });
    // The aspartate is the last residue in GD but not in GDG. The table of C-terminal values has
    // an entry for D, so the place of the residue matters and not just the composition.
    EXPECT_EQ(pi_only("GD"), "4.29940647486");
    EXPECT_EQ(pi_only("GDG"), "3.79981205464");
    // At pH 14 one R still carries about 1 / 101 = 0.0099 of a charge and the C terminus about -1.
    // A hundred of them give 0.990, just short of cancelling it, so the zero lies barely below 14;
    // the 101st pushes it out of the range.
    EXPECT_EQ(pi_only(std::string(100, 'R')), "13.9956353347");
    // The acid side of the same limit: 11220 aspartates leave the zero just above pH 0, and 11221
    // are refused above.
    EXPECT_EQ(pi_only(std::string(11220, 'D')), "3.35962946667e-05");
    // One residue fewer than the refused counts still has its zero in the range.
    for (const std::string& seq : {std::string(101 - 1, 'R'), std::string(10000, 'K'), std::string(28184, 'E')}) {
        PyResult r = pi(seq);
        // Stops the test on a refusal, because the next line dereferences the result.
        ASSERT_TRUE(r) << seq.size();
        const double p = qo::get_item(*r, s("pI")).value().as_float();
        // Both bounds are strict, so an answer that merely sits on an end of the range fails here.
        EXPECT_TRUE(p > 0.0 && p < 14.0) << seq.size() << " " << p;
    }
}

// The exact bisection result before rounding: the midpoint where it stops.
TEST(SeqCharge, BisectionStopsAtDoubleResolution) {
    // Binds the sequence and gives a function of pH alone, which is the form bisect_root needs.
    PyResult f = make_charge_at_ph(s("INGAR"));
    ASSERT_TRUE(f);
    PyResult root = bisect_root(*f, x(0.0), x(14.0), n(400));
    ASSERT_TRUE(root);
    // The full double is compared here. Rounded to twelve significant digits it becomes the
    // 9.7500246377 expected from the procedure.
    EXPECT_EQ(qo::repr(*root), "9.750024637699621");
}

// A charge whose zero lies at pH 0 to within the charge's own rounding: the
// computed charge at 0 comes out a hair below zero, so the bisection alone
// finds no sign change and would refuse. The end of the range is the answer.
TEST(SeqCharge, ZeroAtTheEndOfTheRange) {
    // G at both ends keeps the termini free of residue-specific values, so the counts of E, D, C
    // and Y alone tune the charge. Changing any count moves the zero and breaks the two bounds
    // below.
    const std::string seq = "G" + std::string(6863, 'E') + std::string(8485, 'D') + std::string(59391, 'C') +
                            std::string(9, 'Y') + "G";
    PyResult at_zero = protein_charge(s(seq), x(0.0));
    ASSERT_TRUE(at_zero);
    // These two bounds prove the premise: the charge at pH 0 is negative, but by less than 1e-14.
    EXPECT_LT(at_zero->as_float(), 0.0);
    EXPECT_GT(at_zero->as_float(), -1e-14);
    PyResult f = make_charge_at_ph(s(seq));
    ASSERT_TRUE(f);
    // Shows that the plain bisection does refuse this sequence, so the 0.0 below must come from
    // the procedure's own handling of the end of the range.
    EXPECT_EQ(procedure_outcome(bisect_root(*f, x(0.0), x(14.0), n(400))), "refused: no root in the interval");
    EXPECT_EQ(pi_only(seq), "0.0");
    // One more aspartate moves the zero well below pH 0: still refused.
    EXPECT_EQ(pi_only("G" + std::string(6863, 'E') + std::string(8486, 'D') + std::string(59391, 'C') +
                      std::string(9, 'Y') + "G"),
              "refused: no root in the interval");
}

}  // namespace
}  // namespace orvane::seqtest
