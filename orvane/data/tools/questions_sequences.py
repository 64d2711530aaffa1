"""Question data of the Sequences topic."""

from questions_records import Ask, Capability, Refused, Said

# The 152-residue protein of the worked examples of the mass, extinction and
# instability capabilities.
PROTEIN = ("MAEGEITTFTALTEKFNLPPGNYKKPKLLYCSNGGHFLRILPDGTVDGTRDRSDQHIQLQLSAESVGEVYIKSTETGQYLAMDTSGLLYGSQTPSEECLF"
           "LERLEENHYNTYTSKKHAEKNWFVGLKKNGSCKRGPRTHYGQKAILFLPLPV")

SEQUENCES = [
    Capability(
        "bio_amino_acid_composition",
        ["amino", "acid", "composition", "comp", "residue", "percent", "frequency", "protein", "peptide", "tagged", "signal", "polypeptide", "gfp", "tag", "enzyme", "purified", "dominate", "dominates", "breakdown", "domain"],
        [
            Ask("Amino-acid composition", [("seq", "MAAAK")]),
            Ask("Amino-acid composition", [("seq", "ACDEFGHIKLMNPQRSTVWY")]),
        ],
        needs=["What is the amino-acid composition of my protein?"],
        unrecognized=["Which amino acid is the most common in nature?",
                      "In which tissues is my protein expressed?"],
    ),
    Capability(
        "bio_aromaticity",
        ["aromaticity", "aromatic", "phenylalanine", "tryptophan", "tyrosine", "protein", "peptide", "tagged", "signal", "index", "polypeptide", "gfp", "tag", "phe", "trp", "tyr", "enzyme", "purified", "share", "domain"],
        [
            Ask("Aromaticity", [("seq", "MFWYAK")]),
            Ask("Aromaticity", [("seq", "GGFFGGWY")]),
        ],
        needs=["How aromatic is my protein?"],
        unrecognized=["Why are aromatic residues buried in the protein core?",
                      "Draw the ring structure of tryptophan"],
    ),
    Capability(
        "bio_edit_distance",
        ["edit", "levenshtein", "insertions", "deletions", "substitutions", "residue", "residues", "letter", "letters", "read", "reads", "minimum", "difference", "differences", "protein", "differ", "length", "lengths", "smallest", "single-base", "base", "bases", "character", "characters", "single-character", "barcode", "barcodes", "collision", "collisions", "bit", "bits", "deletion", "insertion", "indel"],
        [
            Ask("Edit distance", [("seq1", "KITTEN"), ("seq2", "SITTING")]),
            Ask("Edit distance", [("seq1", "GATTACA"), ("seq2", "GCATGCT")]),
        ],
        needs=["Edit distance between two sequences"],
        unrecognized=["How many mutations separate humans from chimpanzees?",
                      "Spell check the word kitten"],
    ),
    Capability(
        "bio_gc_content",
        ["gc", "content", "guanine", "cytosine", "fraction", "percentage", "percent", "proportion", "amplicon", "oligo", "fragment", "insert", "primer", "bases", "dna", "rna", "probe", "contig"],
        [
            Ask("GC content", [("seq", "ATGCGCGA")]),
            Ask("GC content", [("seq", "GGGCCCAT")]),
            Said("What is the GC content of ATGCGCGA?", [("seq", "ATGCGCGA")]),
        ],
        needs=["What is the GC content?", "GC content of my sequence"],
        invalid=[Refused("GC content: seq = ATGXQZ", [("seq", "ATGXQZ")])],
        unrecognized=["Which bacterium has the highest GC content?",
                      "Why do thermophiles have GC rich genomes?"],
    ),
    Capability(
        "bio_gravy",
        ["gravy", "hydropathy", "hydrophobicity", "kyte", "doolittle", "hydrophobic", "hydrophilicity", "hydrophilic", "peptide", "tagged", "signal", "averaged", "mean", "polypeptide", "gfp", "tag", "enzyme", "purified", "helix", "transmembrane", "domain"],
        [
            Ask("GRAVY", [("seq", "MKTLLIL")]),
            Ask("GRAVY", [("seq", "ARNDCQEG")]),
        ],
        needs=["What is the GRAVY score of my protein?"],
        unrecognized=["Is my protein a membrane protein?",
                      "Predict the transmembrane helices of this protein"],
    ),
    Capability(
        "bio_isoelectric_point",
        ["isoelectric", "point", "pi", "charge", "pka", "neutral", "protein", "peptide", "tagged", "signal", "zero", "polypeptide", "gfp", "tag", "ion", "exchange", "focusing", "migrate", "buffer", "enzyme", "purified", "ief", "gradient", "domain", "product", "cleavage"],
        [
            Ask("Isoelectric point", [("seq", "INGAR")]),
            Ask("Isoelectric point", [("seq", "PETER")]),
        ],
        needs=["What is the isoelectric point?"],
        unrecognized=["How do I run an isoelectric focusing gel?",
                      "Which buffer should I use for ion exchange chromatography?"],
    ),
    Capability(
        "bio_kmer_counts",
        ["kmer", "k-mer", "kmers", "words", "substrings", "counts", "amplicon", "oligo", "fragment", "insert", "frequencies", "overlapping", "dinucleotide", "dinucleotides", "trinucleotide", "trinucleotides", "profile", "spectrum", "common", "frequent", "contig"],
        [
            Ask("k-mer counts", [("seq", "ATATAT"), ("k", 2)], [{"k": 1}, {"k": 3}, {"k": 4}]),
            Ask("k-mer counts", [("seq", "ACGTACGTAC"), ("k", 3)], [{"k": 2}, {"k": 4}, {"k": 5}]),
        ],
        needs=["Count the k-mers of ATATAT"],
        invalid=[Refused("k-mer counts: seq = ATAT, k = 9", [("seq", "ATAT"), ("k", 9)])],
        unrecognized=["Assemble a genome from k-mers with a de Bruijn graph",
                      "Which k should I choose for metagenome binning?"],
    ),
    Capability(
        "bio_longest_orf",
        ["orf", "open", "reading", "frame", "longest", "start", "stop", "codon", "amplicon", "oligo", "fragment", "insert", "long", "atg", "initiated", "code", "codes", "contig"],
        [
            Ask("Longest ORF", [("seq", "CCATGAAATTTGGGTAACC")]),
            Ask("Longest ORF", [("seq", "ATGAAACCCGGGTTTTAGCC")]),
        ],
        needs=["Find the longest ORF in my sequence"],
        unrecognized=["Is this open reading frame a real gene?",
                      "Annotate all the genes of the E. coli genome"],
    ),
    Capability(
        "bio_tm_nearest_neighbor",
        ["melting", "temperature", "nearest", "neighbour", "neighbor", "tm", "santalucia", "primer", "amplicon", "oligo", "fragment", "insert", "template", "strands", "complement", "complementary", "nn", "annealing", "excess", "limiting", "lower", "higher"],
        [
            Ask("Nearest-neighbour melting temperature",
                [("seq", "CGTTCCAAAGATGTGGGCATGAGCTTAC"), ("Na", 50), ("dnac1", 25), ("dnac2", 25)],
                [{"Na": 100}, {"Na": 150}]),
            Ask("Nearest-neighbour melting temperature",
                [("seq", "ACGTACGTACGTACGT"), ("Na", 100), ("dnac1", 50), ("dnac2", 0)],
                [{"Na": 50}, {"dnac1": 250}, {"dnac2": 10}]),
        ],
        needs=["Nearest-neighbour melting temperature of my primer"],
        unrecognized=["Design PCR primers for the human actin gene",
                      "What annealing temperature should my PCR use?"],
    ),
    Capability(
        "bio_tm_wallace",
        ["wallace", "melting", "temperature", "tm", "rule", "oligo", "amplicon", "fragment", "insert", "short", "degree", "degrees", "thumb", "estimate", "annealing", "bench", "rough"],
        [
            Ask("Wallace melting temperature", [("seq", "ACGTTGCAATGCCGTA")]),
            Ask("Wallace melting temperature", [("seq", "AAAAGGGGCCCC")]),
        ],
        needs=["Wallace melting temperature of my oligo"],
        unrecognized=["At what temperature does DNA boil?",
                      "How long should the denaturation step of my PCR be?"],
    ),
    Capability(
        "bio_protein_mass",
        ["protein", "mass", "molecular", "weight", "daltons", "average", "peptide", "heavy", "tagged", "signal", "mw", "polypeptide", "gfp", "tag", "enzyme", "purified", "expected", "spec", "residue", "residues", "domain", "product", "cleavage"],
        [
            Ask("Protein mass", [("seq", PROTEIN)]),
            Ask("Protein mass", [("seq", "ACDEFGHIKLMNPQRSTVWY")]),
        ],
        needs=["What is the molecular weight of my protein?"],
        unrecognized=["How heavy is a ribosome?",
                      "Which band on my gel is my protein?"],
    ),
    Capability(
        "bio_nucleic_acid_mass",
        ["nucleic", "acid", "mass", "molecular", "weight", "dna", "rna", "oligonucleotide", "heavy", "amplicon", "oligo", "fragment", "insert", "mw", "top", "dalton", "daltons", "da", "contig"],
        [
            Ask("Nucleic acid mass", [("seq", "AGC"), ("molecule", "DNA"), ("strands", "single")]),
            Ask("Nucleic acid mass", [("seq", "AUGC"), ("molecule", "RNA"), ("strands", "single")]),
        ],
        needs=["What is the mass of my DNA oligo?"],
        unrecognized=["How much DNA is in a human cell?",
                      "How do I measure DNA concentration on a NanoDrop?"],
    ),
    Capability(
        "bio_protein_net_charge",
        ["net", "charge", "ph", "protein", "henderson", "hasselbalch", "peptide", "tagged", "signal", "polypeptide", "gfp", "tag", "buffer", "ion", "exchange", "enzyme", "purified", "domain", "product", "cleavage"],
        [
            Ask("Protein net charge", [("seq", "INGAR"), ("pH", 7)], [{"pH": 8}, {"pH": 6}, {"pH": 7.4}]),
            Ask("Protein net charge", [("seq", "PETER"), ("pH", 6.306)], [{"pH": 7}, {"pH": 5.5}]),
        ],
        needs=["What is the net charge of INGAR?"],
        invalid=[Refused("Protein net charge: seq = INGAR, pH = 15", [("seq", "INGAR"), ("pH", 15)])],
        unrecognized=["Will my protein bind to a cation exchange column?",
                      "Why do proteins precipitate at their isoelectric point?"],
    ),
    Capability(
        "bio_hamming_distance",
        ["hamming", "p-distance", "p-dist", "mismatches", "identity", "differences", "differ", "uncorrected", "read", "reads", "proportion", "differing", "coi", "fragments", "fragment", "raw", "correction", "count", "mismatched", "hits", "pair", "haplotype", "haplotypes", "already", "barcode", "barcodes", "positions", "position", "percent", "bit", "bits", "deletion", "insertion", "indel"],
        [
            Ask("p-distance", [("seq1", "GAGCCTACTAACGGGAT"), ("seq2", "CATCGTAATGACGGCCT")]),
            Ask("p-distance", [("seq1", "ACGTACGT"), ("seq2", "ACGTTCGA")]),
        ],
        needs=["Hamming distance of two sequences"],
        invalid=[Refused("p-distance: seq1 = ACGT, seq2 = ACG", [("seq1", "ACGT"), ("seq2", "ACG")])],
        unrecognized=["How similar are the human and mouse genomes?",
                      "Count the differences between two photographs"],
    ),
    Capability(
        "bio_protein_extinction",
        ["extinction", "coefficient", "absorbance", "280", "molar", "absorptivity", "protein", "peptide", "tagged", "signal", "a280", "solution", "polypeptide", "gfp", "tag", "enzyme", "purified", "concentration", "absorption", "uv", "with", "without", "domain", "e280", "ε280", "eps280", "epsilon280", "abs", "product", "cleavage"],
        [
            Ask("Protein extinction coefficient", [("seq", PROTEIN)]),
            Ask("Protein extinction coefficient", [("seq", "MWYCC")]),
        ],
        needs=["What is the extinction coefficient of my protein?"],
        unrecognized=["How do I calibrate my spectrophotometer?",
                      "Why does my protein absorb light at 280 nm?"],
    ),
    Capability(
        "bio_instability_index",
        ["instability", "index", "guruprasad", "stable", "unstable", "dipeptide", "protein", "peptide", "tagged", "signal", "likely", "test", "tube", "vitro", "polypeptide", "gfp", "tag", "enzyme", "purified", "domain"],
        [
            Ask("Instability index", [("seq", PROTEIN)]),
            Ask("Instability index", [("seq", "MKVLAAGIVGLLLAQ")]),
        ],
        needs=["Is my protein stable? Compute its instability index"],
        unrecognized=["How long will my protein last in the fridge?",
                      "Predict the half-life of my protein in cells"],
    ),
    Capability(
        "bio_restriction_sites",
        ["restriction", "sites", "enzyme", "digest", "cut", "fragments", "ecori", "bamhi", "alui", "apai", "bglii", "clai", "ecorv", "haeiii", "hindiii", "kpni", "mlui", "mspi", "ncoi", "ndei", "nhei", "noti", "psti", "pvuii", "saci", "sali", "scai", "smai", "spei", "sphi", "taqi", "xbai", "xhoi", "linear", "amplicon", "oligo", "fragment", "insert", "size", "sizes", "cuts", "long", "digested", "digestion", "contig"],
        [
            Ask("Restriction sites", [("seq", "AAGAATTCTTGAATTCGGATCC"), ("enzyme", "EcoRI")]),
            Ask("Restriction sites", [("seq", "GGATCCAAGGATCCTT"), ("enzyme", "BamHI")]),
        ],
        needs=["Where does EcoRI cut my plasmid?"],
        unrecognized=["Order a restriction enzyme from a supplier",
                      "Design a cloning strategy for my gene"],
    ),
    Capability(
        "bio_reverse_complement",
        ["reverse", "complement", "complementary", "strand", "antisense", "amplicon", "oligo", "fragment", "insert", "primer", "reaction", "opposite", "revcomp", "rc", "contig", "comp"],
        [
            Ask("Reverse complement", [("seq", "ATGCCGTA")]),
            Ask("Reverse complement", [("seq", "GAATTCAAG")]),
            Said("Reverse complement of ATGCCGTA", [("seq", "ATGCCGTA")]),
        ],
        needs=["Give me the reverse complement"],
        unrecognized=["Why is DNA double stranded?",
                      "Which strand of my gene is transcribed in vivo?"],
    ),
    Capability(
        "bio_secondary_structure_fraction",
        ["secondary", "structure", "helix", "turn", "sheet", "fractions", "peptide", "tagged", "signal", "favour", "favor", "polypeptide", "gfp", "tag", "beta", "hairpin", "designed", "enzyme", "purified", "versus", "idea", "rough", "forming", "breakdown", "domain"],
        [
            Ask("Secondary-structure fractions", [("seq", "EMALKNPGSD")]),
            Ask("Secondary-structure fractions", [("seq", "MKVLAAGIVG")]),
        ],
        needs=["Secondary-structure fractions of my protein"],
        unrecognized=["Fold my protein into its 3D structure",
                      "Show the crystal structure of haemoglobin"],
    ),
    Capability(
        "bio_transcription",
        ["transcription", "transcribe", "mrna", "rna", "coding", "template", "amplicon", "oligo", "fragment", "insert", "made", "strand", "sense", "antisense", "transcript", "make", "makes", "polymerase", "contig"],
        [
            Ask("Transcription", [("seq", "ATGGCTTAA"), ("strand", "coding")]),
            Ask("Transcription", [("seq", "TACCGATT"), ("strand", "template")]),
        ],
        needs=["Transcribe my gene into mRNA"],
        unrecognized=["Which transcription factors bind this promoter?",
                      "How is transcription regulated in bacteria?"],
    ),
    Capability(
        "bio_translation",
        ["translation", "translate", "protein", "codons", "genetic", "code", "encode", "amino-acid",
         "sequence", "encoded", "encodes", "peptide", "polypeptide", "coding", "amplicon", "oligo", "fragment", "insert", "mrna", "rna", "frame", "base", "bases", "mark", "asterisk", "orf", "contig"],
        [
            Ask("Translation", [("seq", "ATGGCCATTGTAATGGGCCGCTGA"), ("stops", "show")]),
            Ask("Translation", [("seq", "ATGGCCATTGTAATGGGCCGCTGA"), ("stops", "truncate")]),
        ],
        needs=["Translate my sequence into protein"],
        invalid=[Refused("Translation: seq = ATGGCCAT, stops = show", [("seq", "ATGGCCAT"), ("stops", "show")])],
        unrecognized=["How does the ribosome translate mRNA?",
                      "Which codons are rare in yeast?"],
    ),
]
