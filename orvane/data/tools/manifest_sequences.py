"""Manifest records of the Sequences topic."""

from manifest_math import (GAP, THIN, R, T, bar, big, braces, brackets, cases, eq, floor, frac, g, paren, sub,
                           sup)
from manifest_records import Cap

# The 152-residue protein of several worked examples.
PROTEIN_152 = ("MAEGEITTFTALTEKFNLPPGNYKKPKLLYCSNGGHFLRILPDGTVDGTRDRSDQHIQLQLSAESVGEVYIKSTETGQYLAMDTSGLLYGSQTPSEECL"
               "FLERLEENHYNTYTSKKHAEKNWFVGLKKNGSCKRGPRTHYGQKAILFLPLPV")

WATER = "18.0153"
NANO = sup("10", ("−", "9"))  # nM in mol/L


def net_charge():
    """The sum of the Henderson-Hasselbalch partial charges at pH."""
    def partial(first, second):
        return frac(sub("n", "k"), ("1", "+", sup("10", (first, "−", second))))
    return [big("∑", ("k", "∈", "P")), partial(R("pH"), sub(R("pK"), "k")),
            "−", big("∑", ("k", "∈", "N")), partial(sub(R("pK"), "k"), R("pH"))]


def charge_groups():
    return g("P", "=", braces(R("N-term"), ",", "K", ",", "R", ",", "H"), ",", THIN,
             "N", "=", braces(R("C-term"), ",", "D", ",", "E", ",", "C", ",", "Y"))


def residue_sum(letter):
    """The masses of the L letters less one water per bond between them."""
    return [big("∑", ("i", "=", "1"), "L"), "m", paren(sub(letter, "i")), "−", paren("L", "−", "1"), "·", WATER]


SEQUENCES = [
    Cap(
        key="bio_amino_acid_composition",
        name="Amino-acid composition of a protein",
        purpose="The percentage of each of the 20 standard amino acids in a protein, the most common residue "
                "(alphabetically first among ties) and the length.",
        eq=eq("%X = 100 n_{X} / L for each amino acid X; L = number of residues"),
        conditions=["standard amino acids only"],
        outputs=[("percent", "percentage of each amino acid (one-letter code -> %)"),
                 ("most_common", "most common amino acid (alphabetically first among ties)"),
                 ("length", "number of residues")],
        question="Amino-acid composition: seq = MAAAK",
        example=[("seq", "MAAAK")],
        math=g(sub("p", "X"), "=", "100", "·", frac(sub("n", "X"), "L"), ",", THIN,
               "X", "∈", braces("A", ",", "C", ",", "D", ",", R("…"), ",", "Y")),
        short="The protein has a length of {out:length} residues, with the most common amino acid being "
              "{out:most_common}.",
        standard="Each of the 20 standard amino acids is counted in {in:seq} and its count is divided by the "
                 "length of {out:length} residues, giving the percentage of every residue type: {out:percent}. "
                 "Residues that do not occur are listed with 0. The most common residue is {out:most_common}; "
                 "when several share the highest count, the alphabetically first is named. Lower-case letters "
                 "count like upper-case ones.",
    ),
    Cap(
        key="bio_aromaticity",
        name="Aromaticity of a protein",
        purpose="The aromaticity of a protein: the fraction of its residues that are phenylalanine, tryptophan "
                "or tyrosine, and their number.",
        eq=eq("aromaticity = (n_{F} + n_{W} + n_{Y}) / L"),
        conditions=["standard amino acids only"],
        outputs=[("aromaticity", "fraction of F, W and Y residues"),
                 ("aromatic_count", "number of F, W and Y residues")],
        question="Aromaticity: seq = MFWYAK",
        example=[("seq", "MFWYAK")],
        math=g(R("aromaticity"), "=", frac((sub("n", "F"), "+", sub("n", "W"), "+", sub("n", "Y")), "L")),
        short="The aromaticity is {out:aromaticity} based on {out:aromatic_count} aromatic residues.",
        standard="Aromaticity (Lobry and Gautier) is the share of the aromatic residues phenylalanine (F), "
                 "tryptophan (W) and tyrosine (Y) among all residues of a protein. {in:seq} contains "
                 "{out:aromatic_count} of them, so its aromaticity is {out:aromaticity}, a value between 0 (no "
                 "aromatic residue) and 1 (aromatic residues only).",
    ),
    Cap(
        key="bio_edit_distance",
        name="Edit (Levenshtein) distance between sequences",
        purpose="The Levenshtein edit distance between two sequences: the least number of single-letter "
                "insertions, deletions and substitutions that turn one into the other.",
        eq=eq("D_{i,j} = min(D_{i-1,j} + 1, D_{i,j-1} + 1, D_{i-1,j-1} + [a_{i} ≠ b_{j}]), D_{i,0} = i, "
              "D_{0,j} = j; distance = D_{n,m}"),
        conditions=["letters only"],
        outputs=[("distance", "edit distance (unit costs)")],
        question="Edit distance: seq1 = KITTEN, seq2 = SITTING",
        example=[("seq1", "KITTEN"), ("seq2", "SITTING")],
        math=g(sub("D", ("i", ",", "j")), "=", R("min"),
               paren(sub("D", ("i", "−", "1", ",", "j")), "+", "1", ",",
                     sub("D", ("i", ",", "j", "−", "1")), "+", "1", ",",
                     sub("D", ("i", "−", "1", ",", "j", "−", "1")), "+",
                     brackets(sub("a", "i"), "≠", sub("b", "j"))),
               GAP, sub("D", ("i", ",", "0")), "=", "i", ",", sub("D", ("0", ",", "j")), "=", "j",
               GAP, R("distance"), "=", sub("D", ("n", ",", "m"))),
        short="The edit distance between {in:seq1} and {in:seq2} is {out:distance}.",
        standard="The edit (Levenshtein) distance counts the fewest single-letter edits, each an insertion, a "
                 "deletion or a substitution costing 1, that turn {in:seq1} into {in:seq2}. The Wagner-Fischer "
                 "dynamic programme fills a table of the distances between all prefixes of the two sequences "
                 "and reads the answer, {out:distance}, from its last cell. Letter case is ignored, and two "
                 "neighbouring letters that swap places count as two edits.",
    ),
    Cap(
        key="bio_gc_content",
        name="GC content of a nucleic acid",
        purpose="The GC content of a DNA or RNA sequence: the fraction and the number of G and C bases.",
        eq=eq("GC = (n_{G} + n_{C}) / L"),
        conditions=["unambiguous DNA or RNA letters"],
        outputs=[("gc_fraction", "fraction of G + C"), ("gc_count", "number of G and C bases")],
        question="GC content: seq = ATGCGCGA",
        example=[("seq", "ATGCGCGA")],
        math=g(R("GC"), "=", frac((sub("n", "G"), "+", sub("n", "C")), "L")),
        short="The GC content is {out:gc_fraction}, derived from a count of {out:gc_count} G and C bases in the "
              "sequence.",
        standard="Of the bases of {in:seq}, {out:gc_count} are guanine (G) or cytosine (C), a fraction of "
                 "{out:gc_fraction} of its length. G-C pairs are joined by three hydrogen bonds and stack more "
                 "strongly than A-T or A-U pairs, so a higher GC content generally makes a duplex more stable "
                 "and raises its melting temperature.",
    ),
    Cap(
        key="bio_gravy",
        name="Grand average of hydropathy (GRAVY)",
        purpose="The grand average of hydropathy (GRAVY) of a protein: the mean Kyte-Doolittle hydropathy of "
                "its residues.",
        eq=eq("GRAVY = (1/L) Σ h(a_{i}), h the Kyte-Doolittle hydropathy"),
        conditions=["standard amino acids only"],
        outputs=[("gravy", "GRAVY score")],
        question="GRAVY: seq = MKTLLIL",
        example=[("seq", "MKTLLIL")],
        math=g(R("GRAVY"), "=", frac("1", "L"), big("∑", ("i", "=", "1"), "L"), "h", paren(sub("a", "i"))),
        short="The computed GRAVY score for the sequence {in:seq} is {out:gravy}, indicating its overall "
              "hydropathy.",
        standard="Each residue of {in:seq} is given its value on the Kyte-Doolittle hydropathy scale, which "
                 "runs from -4.5 for arginine to 4.5 for isoleucine, and the values are averaged over the "
                 "whole sequence. The result, {out:gravy}, is positive for a protein that is hydrophobic on "
                 "average and negative for one that is hydrophilic on average; membrane proteins tend to score "
                 "higher than soluble ones.",
    ),
    Cap(
        key="bio_isoelectric_point",
        name="Isoelectric point of a protein",
        purpose="The isoelectric point of a protein, the pH at which its net charge is zero "
                "(Henderson-Hasselbalch charges with the Bjellqvist pK set), and its net charge at pH 7.",
        eq=eq("Z(pH) = Σ_{+} n_{k} / (1 + 10^{pH - pK_{k}}) - Σ_{-} n_{k} / (1 + 10^{pK_{k} - pH}); Z(pI) = 0"),
        conditions=["standard amino acids only"],
        outputs=[("pI", "isoelectric point"), ("charge_at_7", "net charge at pH 7")],
        question="Isoelectric point: seq = INGAR",
        example=[("seq", "INGAR")],
        math=g("Z", paren(R("pH")), "=", *net_charge(), GAP, charge_groups(),
               GAP, "Z", paren(R("pI")), "=", "0"),
        short="The calculated isoelectric point is {out:pI} and the net charge at neutral pH is {out:charge_at_7}.",
        standard="The net charge of {in:seq} is the sum of the partial charges of its ionisable groups: the "
                 "N-terminus and the side chains of K, R and H carry up to +1, the C-terminus and the side "
                 "chains of D, E, C and Y up to -1, each following the Henderson-Hasselbalch equation with its "
                 "pK value (the terminal pK values depend on the terminal residues). The charge falls steadily "
                 "as the pH rises, and bisection between pH 0 and 14 finds the pH where it is zero: the "
                 "isoelectric point {out:pI}. At pH 7 the protein carries a net charge of {out:charge_at_7}.",
    ),
    Cap(
        key="bio_kmer_counts",
        name="k-mer counts of a sequence",
        purpose="Overlapping k-mer counts: the number of k-mers, of distinct k-mers, the highest count and the "
                "most frequent k-mer (alphabetically first among ties).",
        eq=[["N", 0], ["k", 2], [" = n - k + 1", 0]],
        conditions=["1 <= k <= sequence length"],
        outputs=[("total", "number of overlapping k-mers (n - k + 1)"),
                 ("distinct", "number of distinct k-mers"),
                 ("max_count", "count of the most frequent k-mer"),
                 ("most_frequent", "most frequent k-mer (alphabetically first among ties)")],
        question="k-mer counts: seq = ATATAT, k = 2",
        example=[("seq", "ATATAT"), ("k", "2")],
        math=g(sub("N", "k"), "=", "n", "−", "k", "+", "1"),
        cond_math=[g("1", "≤", "k", "≤", T(" sequence length"))],
        short="The sequence yields {out:total} total k-mers with {out:distinct} distinct patterns, where the "
              "most frequent is {out:most_frequent}.",
        standard="This calculation determines the frequency of every substring of length k within the provided "
                 "nucleotide sequence. Sliding a window of size {val:k} across the sequence {in:seq} shows that "
                 "there are {out:total} overlapping k-mers in total. Among these, {out:distinct} unique patterns "
                 "appear. The most common pattern observed is {out:most_frequent}, which occurs {out:max_count} "
                 "times.",
    ),
    Cap(
        key="bio_longest_orf",
        name="Longest open reading frame",
        purpose="The longest open reading frame of a DNA sequence over the six reading frames (ATG to the first "
                "in-frame stop, stop included), the length of the protein it encodes and the number of open "
                "reading frames found.",
        eq=eq("L_{max} = longest ATG ... stop run over the six frames; protein length = L_{max} / 3 - 1"),
        conditions=["DNA letters only", "standard genetic code, start ATG, stops TAA TAG TGA"],
        outputs=[("length_nt", "length of the longest ORF in nucleotides, stop codon included"),
                 ("protein_length", "amino acids encoded by the longest ORF (stop excluded)"),
                 ("orf_count", "number of ORFs (one per stop codon reached from an upstream in-frame ATG)")],
        question="Longest ORF: seq = CCATGAAATTTGGGTAACC",
        example=[("seq", "CCATGAAATTTGGGTAACC")],
        math=g(sub("L", R("max")), "=", big("max", R("ORFs")), "L", paren(R("ORF")),
               GAP, R("protein length"), "=", frac(sub("L", R("max")), "3"), "−", "1"),
        short="The longest open reading frame is {out:length_nt} nucleotides long, encoding a protein of "
              "{out:protein_length} amino acids.",
        standard="Both strands of {in:seq} are read in all three frames, codon by codon. An open reading frame "
                 "starts at an ATG and ends with the first stop codon (TAA, TAG or TGA) in the same frame; an "
                 "ATG inside an open frame starts nothing new, and a frame still open at the end of the "
                 "sequence is not counted. The number of open reading frames found is {out:orf_count}. The "
                 "longest spans {out:length_nt} nucleotides including its stop codon and encodes "
                 "{out:protein_length} amino acids; both are 0 when there is no open reading frame.",
    ),
    Cap(
        key="bio_tm_nearest_neighbor",
        name="Melting temperature by nearest-neighbour thermodynamics",
        purpose="The melting temperature of a DNA duplex from nearest-neighbour thermodynamics (Allawi and "
                "SantaLucia, 1997), with the sodium correction of the entropy (SantaLucia, 1998).",
        eq=eq("T_{m} = 1000 ΔH / (ΔS + R ln k) - 273.15, ΔS corrected by 0.368 (N - 1) ln[Na^{+}], "
              "k = (c_{1} - c_{2}/2) × 10^{-9} (c_{1} × 10^{-9} when self-complementary), "
              "c_{1} = dnac1 and c_{2} = dnac2 in nM, R = 1.987 cal/(K mol)"),
        conditions=["unambiguous DNA, length >= 2", "Na > 0", "dnac1 > dnac2/2"],
        outputs=[("tm", "melting temperature in degC")],
        question="Nearest-neighbour melting temperature: seq = CGTTCCAAAGATGTGGGCATGAGCTTAC, Na = 50, "
                 "dnac1 = 25, dnac2 = 25",
        example=[("seq", "CGTTCCAAAGATGTGGGCATGAGCTTAC"), ("Na", "50"), ("dnac1", "25"), ("dnac2", "25")],
        math=g(sub("T", "m"), "=", frac(("1000", R("Δ"), "H"), (R("Δ"), "S", "+", "R", R("ln"), "k")),
               "−", "273.15",
               GAP, R("Δ"), "S", "=", big("∑"), R("Δ"), sub("S", "i"), "+", "0.368", paren("N", "−", "1"),
               R("ln"), brackets(sup(R("Na"), "+")),
               GAP, "k", "=", cases(((paren(sub("c", "1"), "−", frac(sub("c", "2"), "2")), "·", NANO),
                                     T("two different strands")),
                                    ((sub("c", "1"), "·", NANO), T("a self-complementary strand")))),
        cond_math=[g(T("unambiguous DNA, "), "N", "≥", "2"), g(R("Na"), ">", "0"),
                   g(sub("c", "1"), ">", frac(sub("c", "2"), "2"))],
        short="The calculated melting temperature is {out:tm}.",
        standard="The duplex of {in:seq} with its complementary strand is taken apart into its overlapping "
                 "base-pair stacks. The enthalpies and entropies of the stacks (Allawi and SantaLucia, 1997), "
                 "with initiation terms for the duplex ends, add up to the duplex's ΔH and ΔS, and the entropy "
                 "is corrected for {in:Na} mM sodium by 0.368 (N - 1) ln[Na+]. With strand concentrations of "
                 "{in:dnac1} nM and {in:dnac2} nM, the temperature at which half of the strands are paired is "
                 "Tm = 1000 ΔH / (ΔS + R ln k) - 273.15 = {out:tm} °C. A self-complementary sequence pairs "
                 "with itself and is given its own concentration and symmetry terms.",
    ),
    Cap(
        key="bio_tm_wallace",
        name="Melting temperature by the Wallace rule",
        purpose="The approximate melting temperature of a short DNA primer by the Wallace rule: 2 °C per A or "
                "T and 4 °C per G or C.",
        eq=eq("T_{m} = 2 (n_{A} + n_{T}) + 4 (n_{G} + n_{C})"),
        conditions=["unambiguous DNA letters"],
        outputs=[("tm", "melting temperature in degC")],
        question="Wallace melting temperature: seq = ACGTTGCAATGCCGTA",
        example=[("seq", "ACGTTGCAATGCCGTA")],
        math=g(sub("T", "m"), "=", "2", paren(sub("n", "A"), "+", sub("n", "T")), "+",
               "4", paren(sub("n", "G"), "+", sub("n", "C"))),
        short="The melting temperature for {in:seq} is calculated as {out:tm}.",
        standard="The Wallace rule counts 2 °C for every A or T and 4 °C for every G or C, because G-C pairs "
                 "hold the strands together more strongly. For {in:seq} it gives {out:tm} °C. The rule was "
                 "fitted to primers of about 14 to 20 nucleotides in about 1 M salt; for longer sequences, or "
                 "to take salt and strand concentrations into account, the nearest-neighbour method is more "
                 "reliable.",
    ),
    Cap(
        key="bio_protein_mass",
        name="Molecular mass of a protein",
        purpose="The average molecular mass of a protein from its amino-acid sequence: the masses of its "
                "amino acids minus one water per peptide bond.",
        eq=eq("M = Σ m(a_{i}) - (L - 1) × 18.0153"),
        conditions=["standard amino acids only"],
        outputs=[("mass", "molecular mass in g/mol (Da)")],
        question="Protein mass: seq = " + PROTEIN_152,
        example=[("seq", PROTEIN_152)],
        math=g("M", "=", *residue_sum("a")),
        short="The calculated molecular mass is {out:mass}.",
        standard="Each residue of {in:seq} contributes the average mass of its free amino acid, and joining L "
                 "residues into one chain releases L - 1 molecules of water (18.0153 g/mol each), one per "
                 "peptide bond. The result, {out:mass} g/mol (Da), is the average mass of the unmodified "
                 "chain with the natural isotope composition.",
    ),
    Cap(
        key="bio_nucleic_acid_mass",
        name="Molecular mass of DNA or RNA",
        purpose="The average molecular mass of a linear DNA or RNA, single- or double-stranded: the masses of "
                "its nucleotide monophosphates minus one water per phosphodiester bond of each strand.",
        eq=eq("M_{strand} = Σ m(b_{i}) - (L - 1) × 18.0153; double-stranded: M = M_{strand} + M_{complement}"),
        conditions=["the sequence letters match the stated molecule"],
        outputs=[("mass", "molecular mass in g/mol (Da)")],
        question="Nucleic acid mass: seq = AGC, molecule = DNA, strands = single",
        example=[("seq", "AGC"), ("molecule", "DNA"), ("strands", "single")],
        math=g(sub("M", R("strand")), "=", *residue_sum("b"),
               GAP, sub("M", R("double")), "=", sub("M", R("strand")), "+", sub("M", R("complement"))),
        short="The computed molecular mass is {out:mass} for the given sequence.",
        standard="{in:seq} is weighed as {in:strands}-stranded {in:molecule}: each nucleotide contributes the "
                 "mass of its nucleoside monophosphate, and one water (18.0153 g/mol) is lost for every "
                 "phosphodiester bond joining neighbouring nucleotides of a strand. A double-stranded molecule "
                 "adds its complementary strand, weighed the same way. The molecule weighs {out:mass} g/mol "
                 "(Da), as a linear chain with a phosphate at each 5' end.",
    ),
    Cap(
        key="bio_protein_net_charge",
        name="Net charge of a protein at a pH",
        purpose="The net charge of a protein at a stated pH from the Henderson-Hasselbalch partial charges of "
                "its termini and ionisable side chains.",
        eq=eq("Z = Σ_{+} n_{k} / (1 + 10^{pH - pK_{k}}) - Σ_{-} n_{k} / (1 + 10^{pK_{k} - pH})"),
        conditions=["standard amino acids only", "0 <= pH <= 14"],
        outputs=[("charge", "net charge (elementary charges)")],
        question="Protein net charge: seq = INGAR, pH = 7",
        example=[("seq", "INGAR"), ("pH", "7")],
        math=g("Z", "=", *net_charge(), GAP, charge_groups()),
        cond_math=[None, g("0", "≤", R("pH"), "≤", "14")],
        short="The net charge of the protein at pH {in:pH} is {out:charge}.",
        standard="At pH {in:pH} each ionisable group of {in:seq} is charged according to how far the pH lies "
                 "from its pK (Henderson-Hasselbalch): the N-terminus and the side chains of lysine, arginine "
                 "and histidine contribute up to +1 each, the C-terminus and the side chains of aspartate, "
                 "glutamate, cysteine and tyrosine up to -1 each. Their sum, the net charge, is {out:charge} "
                 "elementary charges. The net charge falls as the pH rises.",
    ),
    Cap(
        key="bio_hamming_distance",
        name="p-distance (Hamming) between aligned sequences",
        purpose="The p-distance of two aligned sequences of equal length: the number and the proportion of "
                "sites at which they differ, and the proportion at which they agree.",
        eq=eq("d = number of sites with a_{i} ≠ b_{i}; p = d / L, identity = (L - d) / L"),
        conditions=["equal lengths (aligned, no gaps)"],
        outputs=[("mismatches", "number of differing sites"), ("p_distance", "proportion of differing sites"),
                 ("identity", "proportion of identical sites")],
        question="p-distance: seq1 = GAGCCTACTAACGGGAT, seq2 = CATCGTAATGACGGCCT",
        example=[("seq1", "GAGCCTACTAACGGGAT"), ("seq2", "CATCGTAATGACGGCCT")],
        math=g("d", "=", big("∑", ("i", "=", "1"), "L"), brackets(sub("a", "i"), "≠", sub("b", "i")),
               GAP, "p", "=", frac("d", "L"), GAP, R("identity"), "=", frac(("L", "−", "d"), "L")),
        short="The p-distance between the two aligned sequences is {out:p_distance}, based on {out:mismatches} "
              "mismatches out of a total length implied by the input sequences.",
        standard="{in:seq1} and {in:seq2} are compared site by site. They differ at {out:mismatches} sites, so "
                 "the p-distance, the proportion of differing sites, is {out:p_distance}, and the proportion of "
                 "identical sites is {out:identity}. The p-distance does not allow for several substitutions "
                 "at one site; for diverged DNA the Jukes-Cantor or Kimura distance estimates the number of "
                 "substitutions better.",
    ),
    Cap(
        key="bio_protein_extinction",
        name="Protein extinction coefficient at 280 nm",
        purpose="The molar extinction coefficient of a protein at 280 nm from its tryptophans, tyrosines and "
                "cystines, with all cysteines reduced and with the cysteines paired as cystines, and the "
                "absorbance of a 1 g/L solution in a 1 cm path.",
        eq=eq("ε = 5500 n_{W} + 1490 n_{Y} (+ 125 per cystine, ⌊n_{C}/2⌋ cystines); A_{1 g/L} = ε / M"),
        conditions=["standard amino acids only"],
        outputs=[("eps_reduced", "extinction coefficient, cysteines reduced (M^-1 cm^-1)"),
                 ("eps_cystines", "extinction coefficient, cysteines paired as cystines (M^-1 cm^-1)"),
                 ("abs_reduced", "absorbance of 1 g/L, 1 cm, cysteines reduced"),
                 ("abs_cystines", "absorbance of 1 g/L, 1 cm, cystines")],
        question="Protein extinction coefficient: seq = " + PROTEIN_152,
        example=[("seq", PROTEIN_152)],
        math=g(sub("ε", R("red")), "=", "5500", sub("n", "W"), "+", "1490", sub("n", "Y"),
               GAP, sub("ε", R("cys")), "=", sub("ε", R("red")), "+", "125", floor(frac(sub("n", "C"), "2")),
               GAP, sub("A", R("1 g/L")), "=", frac("ε", "M")),
    ),
    Cap(
        key="bio_instability_index",
        name="Protein instability index",
        purpose="The Guruprasad instability index of a protein from its dipeptides (above 40 suggests an "
                "unstable protein in vivo).",
        eq=eq("II = (10 / L) Σ_{i=1}^{L-1} DIWV(a_{i}, a_{i+1})"),
        conditions=["standard amino acids, length >= 2"],
        outputs=[("index", "instability index")],
        question="Instability index: seq = " + PROTEIN_152,
        example=[("seq", PROTEIN_152)],
        math=g(R("II"), "=", frac("10", "L"), big("∑", ("i", "=", "1"), ("L", "−", "1")),
               R("DIWV"), paren(sub("a", "i"), ",", sub("a", ("i", "+", "1")))),
        cond_math=[g(T("standard amino acids, "), "L", "≥", "2")],
        short="The calculated instability index for the input sequence is {out:index}, indicating a protein "
              "stability classification based on dipeptide composition.",
        standard="Every pair of neighbouring residues of {in:seq} is looked up in the dipeptide instability "
                 "weight table of Guruprasad, Reddy and Pandit (1990); the weights are summed and scaled by 10 "
                 "divided by the length. The instability index is {out:index}. Proteins with an index below 40 "
                 "are predicted to be stable in the test tube and those above 40 to be unstable, a rough guide "
                 "drawn from the dipeptides of proteins with known half-lives.",
    ),
    Cap(
        key="bio_restriction_sites",
        name="Restriction sites and fragments",
        purpose="Where a listed restriction enzyme cuts a linear DNA sequence: the number of cuts, the cut "
                "positions and the fragment lengths in order along the sequence.",
        eq=eq("p_{k} = s_{k} + c + 1 (s_{k} the 0-based start of site k, c the cut offset); "
              "fragments f_{k} = p_{k+1} - p_{k} with p_{0} = 1, p_{n+1} = L + 1"),
        conditions=["linear DNA", "a listed enzyme"],
        outputs=[("n_sites", "number of cuts"),
                 ("positions", "cut positions (1-based first base after each cut, top strand)"),
                 ("fragments", "fragment lengths in bp, 5'->3' order")],
        question="Restriction sites: seq = AAGAATTCTTGAATTCGGATCC, enzyme = EcoRI",
        example=[("seq", "AAGAATTCTTGAATTCGGATCC"), ("enzyme", "EcoRI")],
        math=g(sub("p", "k"), "=", sub("s", "k"), "+", "c", "+", "1",
               GAP, sub("f", "k"), "=", sub("p", ("k", "+", "1")), "−", sub("p", "k"), ",", THIN,
               sub("p", "0"), "=", "1", ",", sub("p", ("n", "+", "1")), "=", "L", "+", "1"),
    ),
    Cap(
        key="bio_reverse_complement",
        name="Reverse complement of a DNA sequence",
        purpose="The reverse complement of a DNA strand: its partner strand read 5'->3'.",
        eq=eq("revcomp = c(b_{L}) c(b_{L-1}) ... c(b_{1}), c: A ↔ T, C ↔ G"),
        conditions=["DNA letters A, C, G, T only"],
        outputs=[("revcomp", "reverse complement 5'->3'")],
        question="Reverse complement: seq = ATGCCGTA",
        example=[("seq", "ATGCCGTA")],
        math=g(R("revcomp"), "=", bar(sub("b", "L")), bar(sub("b", ("L", "−", "1"))), R("⋯"), bar(sub("b", "1")),
               GAP, bar("A"), "=", "T", ",", bar("C"), "=", "G", ",", bar("G"), "=", "C", ",", bar("T"), "=", "A"),
        short="The reverse complement of {in:seq} is {out:revcomp}.",
        standard="The two strands of a DNA double helix run in opposite directions and pair A with T and C with "
                 "G. Replacing each base of {in:seq} by its partner and reversing the order gives the partner "
                 "strand read 5'->3': {out:revcomp}. A sequence equal to its own reverse complement, as many "
                 "restriction sites are, is called palindromic.",
    ),
    Cap(
        key="bio_secondary_structure_fraction",
        name="Secondary-structure propensity fractions",
        purpose="The fractions of the residues of a protein that favour helices (E, M, A, L, K), turns (N, P, "
                "G, S, D) and sheets (V, I, Y, F, W, L, T).",
        eq=eq("f_{helix} = n(EMALK) / L, f_{turn} = n(NPGSD) / L, f_{sheet} = n(VIYFWLT) / L"),
        conditions=["standard amino acids only"],
        outputs=[("helix", "fraction of helix-favouring residues"), ("turn", "fraction of turn-favouring residues"),
                 ("sheet", "fraction of sheet-favouring residues")],
        question="Secondary-structure fractions: seq = EMALKNPGSD",
        example=[("seq", "EMALKNPGSD")],
        math=g(sub("f", R("helix")), "=", frac(("n", paren(R("EMALK"))), "L"), ",", THIN,
               sub("f", R("turn")), "=", frac(("n", paren(R("NPGSD"))), "L"), ",", THIN,
               sub("f", R("sheet")), "=", frac(("n", paren(R("VIYFWLT"))), "L")),
        short="The helix-favouring fraction is {out:helix}, the turn-favouring fraction is {out:turn}, and the "
              "sheet-favouring fraction is {out:sheet}.",
        standard="The residues of {in:seq} are sorted into the propensity groups used by ProtParam: E, M, A, L "
                 "and K favour helices, N, P, G, S and D favour turns, and V, I, Y, F, W, L and T favour sheets. "
                 "The fractions of the sequence in the three groups are {out:helix} (helix), {out:turn} (turn) "
                 "and {out:sheet} (sheet). Leucine belongs to both the helix and the sheet group and C, H, Q "
                 "and R to none, so the three fractions need not add up to 1. They describe tendencies of the "
                 "residues, not the structure the protein actually takes.",
    ),
    Cap(
        key="bio_transcription",
        name="Transcription of DNA into mRNA",
        purpose="The mRNA transcribed from a DNA strand given 5'->3', stated as the coding (sense) or the "
                "template (antisense) strand.",
        eq=eq("coding strand: mRNA = seq with T → U; template strand: mRNA = reverse complement of seq with "
              "T → U"),
        conditions=["DNA letters only", "the strand is stated"],
        outputs=[("mrna", "mRNA 5'->3'")],
        question="Transcription: seq = ATGGCTTAA, strand = coding",
        example=[("seq", "ATGGCTTAA"), ("strand", "coding")],
        math=g(R("mRNA"), "=", cases((("u", paren(R("seq"))), T("coding strand")),
                                     (("u", paren(R("revcomp"), paren(R("seq")))), T("template strand"))),
               GAP, "u", ":", "T", "→", "U"),
    ),
    Cap(
        key="bio_translation",
        name="Translation with the standard genetic code",
        purpose="The protein encoded by a DNA or mRNA sequence read in frame 1 with the standard genetic code, "
                "with stop codons shown as '*' or the protein cut at the first stop.",
        eq=eq("protein = aa(c_{1}) aa(c_{2}) ... aa(c_{L/3}), c_{k} = bases 3k-2 to 3k"),
        conditions=["length a multiple of 3", "DNA or RNA letters, not a mixture"],
        outputs=[("protein", "amino-acid sequence (one-letter codes)"), ("length", "number of residues shown")],
        question="Translation: seq = ATGGCCATTGTAATGGGCCGCTGA, stops = show",
        example=[("seq", "ATGGCCATTGTAATGGGCCGCTGA"), ("stops", "show")],
        math=g(R("protein"), "=", R("aa"), paren(sub("c", "1")), R("aa"), paren(sub("c", "2")), R("⋯"),
               R("aa"), paren(sub("c", ("L", "/", "3"))),
               GAP, sub("c", "k"), "=", sub("b", ("3", "k", "−", "2")), sub("b", ("3", "k", "−", "1")),
               sub("b", ("3", "k"))),
        cond_math=[g("L", "≡", "0", paren(R("mod"), THIN, "3")), None],
        short="The translation of {in:seq} yields {out:protein}, a protein sequence of length {out:length}; "
              "with the choice {in:stops}, stop codons are shown as '*' (show) or end the protein (truncate).",
        standard="{in:seq} is read from its first base in steps of three, and each codon is looked up in the "
                 "standard genetic code (NCBI table 1); an mRNA is read with U in place of T. Stop codons (TAA, "
                 "TAG, TGA) are written as '*' with the choice show, and end the protein just before the first "
                 "of them with the choice truncate; the choice here is {in:stops}. The result is {out:protein}, "
                 "{out:length} residues long.",
    ),
]
