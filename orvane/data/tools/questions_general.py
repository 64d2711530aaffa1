"""Documented questions that belong to no one capability."""

# A kind of computation asked for without anything to compute it on.
GENERAL_NEEDS = [
    "Align my two sequences",
    "Calculate the diversity of my sample",
]

# Questions that are not questions for this model at all.
GENERAL_UNRECOGNIZED = [
    "Tell me a joke",
    "Which gene causes cystic fibrosis?",
    "How do I extract DNA from strawberries?",
]

# Words people put around any request ("my data", "this analysis", "the
# values I measured"): every capability knows them, so none is foreign and
# none tells one capability from another.
EVERYDAY_WORDS = [
    "data", "analysis", "model", "table", "measured", "experiment", "assay", "written",
    "based", "value", "values", "found", "plus", "using", "run", "gave", "got", "obtained", "result",
    "results", "study", "lab", "field", "true", "well", "quick", "roughly", "approximately", "report",
    "homework", "practical", "raw", "red", "notebook", "good", "actual", "rough", "style", "design", "designing", "new", "far", "whole", "standard", "usual", "draw", "drawn", "estimated", "animal", "animals", "trout", "frog", "frogs", "project", "chain", "carry", "carries", "turn", "full", "last", "night", "expression",
    "construct", "strain", "culture", "cell", "cells", "tissue", "community", "come", "comes", "work",
    "fish", "lake", "pond", "pool", "trap", "island", "herd", "flock", "colony", "beetle", "beetles",
    "mice", "deer", "birds", "plants", "insects", "exactly", "single", "every",
    "fragment", "fragments", "among", "shared", "did", "same", "both",
    "appear", "appears", "show", "shows", "measure", "upstream", "downstream", "newt", "newts",
    "probe", "pcr", "read", "reads", "estimate", "row", "need", "needed", "take", "takes", "step", "steps", "class", "forward", "ahead", "compare", "site", "sites", "held",
    "lizard", "lizards", "survey", "surveyed", "method", "terminal", "terminus", "present", "region", "across", "fully",
    "counting", "isolate", "isolates", "short", "treated", "look", "reach", "counted", "yeast", "check", "fruit", "fly", "flies", "kinase", "cloning", "searching", "plasmid", "signal", "hen", "know", "looking", "expressing", "seabird", "seabirds", "rich", "leaf", "litter", "reviewer",
    "hey", "hi", "hello", "pls", "plz", "thanks", "prof", "professor", "supervisor", "colleague", "intro", "lecture",
    "tutorial", "exam", "quiz", "assignment", "thesis", "chapter", "here", "trouble", "group", "say", "says",
    "anything", "paste", "scanning", "qc", "panel", "possible", "wants", "different", "anyway", "screen", "checking", "synthesis", "core", "facility", "vs", "question", "ordering", "order", "prep", "big", "due", "sorry", "basic", "ta",
    "popgen", "expect",
]

# Restriction enzymes the digest does not know.
OTHER_RESTRICTION_ENZYMES = [
    "sau3ai", "mboi", "dpni", "dpnii", "hinfi", "hhai", "rsai", "bsai", "hpaii", "nlaiii", "xmai", "nsii",
    "sau96i", "sspi", "styi", "avai", "avaii", "bcli", "hpai", "acci", "bsmbi", "bbsi", "sfii", "asci", "paci",
    "fsei", "mfei", "agei", "bsrgi", "nari", "ecorii", "bstxi", "hincii", "hindii", "alwi", "ddei", "msei", "csp6i",
]

# Methods, models and modifiers of the field that no capability computes
# ("unoffered" of orvane/data/reader.json): a question that writes one of them,
# where the capability read does not write it in its own texts, is asked
# back about, never answered with a nearby method. Names written as names
# ("F84", "Tamura-Nei", "Ward's") the reader finds by their capitals.
UNOFFERED_WORDINGS = [
    "single linkage", "complete linkage", "wpgma", "tamura", "felsenstein", "minimum evolution", "maximum likelihood",
    "bootstrap", "bootstrapped", "jackknife", "outgroup", "logdet", "paralinear", "gamma distributed",
    "weighted parsimony", "weighted", "mixed inhibition", "mixed model", "noncompetitive", "uncompetitive", "allosteric",
    "substrate inhibition", "product inhibition", "multifurcation", "multifurcating",
    "polytomy", "polytomies", "degrees of freedom", "likelihood ratio", "g test", "bonferroni",
    "fisher's alpha", "hill number", "renyi", "tsallis", "morisita",
    "ward", "damerau", "contois", "moser", "tessier", "andrews", "hopp woods", "unifrac", "chapman", "bailey",
    "schnabel", "jolly seber", "mid p", "unlabelled", "unlabeled", "sankoff",
    "incomplete dominance", "codominance", "codominant", "co dominance", "semidominant", "aliphatic", "diffusion approximation", "one sided", "one tailed",
    "scatchard", "chao2", "ichao", "ichao1",
    "codon usage", "yates", "continuity correction", "bionj", "fitch margoliash", "pam250", "pam", "n end rule",
    "kcat", "turnover number", "catalytic efficiency",
    "logistic growth", "logistic", "lotka volterra", "predator prey", "gompertz",
    "gleason", "semi log", "semilog",
    *OTHER_RESTRICTION_ENZYMES,
]

# The capability nearest a method no capability computes, by the name the
# reader quotes for it ("nearest" of orvane/data/reader.json): an ask-back
# about a question naming the method names this capability first, never the
# one a stray word of the question points to ("F84 distance" is not the
# edit distance).
NEAREST_CAPABILITIES = {
    **{m: "bio_kimura_distance" for m in ("f84", "hky", "hky85", "tamura", "tamura-nei", "tn93", "k81", "k3p",
                                          "logdet", "paralinear", "gamma distributed")},
    "nei-gojobori": "bio_jukes_cantor_distance",
    **{m: "bio_upgma" for m in ("single linkage", "complete linkage", "wpgma", "ward")},
    **{m: "bio_neighbor_joining" for m in ("bionj", "minimum evolution", "fitch margoliash", "fitch-margoliash")},
    **{m: "bio_competitive_inhibition_fit" for m in ("mixed inhibition", "noncompetitive", "uncompetitive")},
    "allosteric": "bio_hill_fit",
    **{m: "bio_leslie_projection" for m in ("logistic growth", "logistic", "gompertz", "lotka volterra", "lotka-volterra", "predator prey")},
    "scatchard": "bio_eadie_hofstee",
    **{m: "bio_species_area" for m in ("gleason", "semi log", "semi-log", "semilog")},
    **{m: "bio_beta_diversity" for m in ("morisita", "morisita-horn", "unifrac")},
    **{m: "bio_shannon_diversity" for m in ("renyi", "tsallis")},
    **{m: "bio_edit_distance" for m in ("damerau", "damerau-levenshtein")},
    **{m: "bio_chemostat_steady_state" for m in ("contois", "moser", "tessier", "andrews")},
    **{m: "bio_gravy" for m in ("hopp woods", "hopp-woods")},
    **{m: "bio_petersen_estimate" for m in ("chapman", "bailey")},
    **{m: "bio_schumacher_eschmeyer" for m in ("schnabel", "jolly seber", "jolly-seber")},
    **{m: "bio_fitch_parsimony" for m in ("sankoff", "weighted parsimony")},
    **{m: "bio_cross_phenotype_ratio" for m in ("incomplete dominance", "codominance", "codominant", "co dominance",
                                                "semidominant")},
    "diffusion approximation": "bio_moran_fixation",
    **{m: "bio_chao1" for m in ("chao2", "ichao", "ichao1")},
    "fisher's alpha": "bio_richness_indices",
    **{m: "bio_fst" for m in ("weir-cockerham", "weir cockerham", "cockerham")},
    "jost": "bio_goods_coverage",
    "codon usage": "bio_kmer_counts",
    **{m: "bio_protein_global_blosum62" for m in ("pam250", "pam")},
    "n end rule": "bio_instability_index",
    **{m: "bio_restriction_sites" for m in OTHER_RESTRICTION_ENZYMES},
    **{m: "bio_hardy_weinberg_test" for m in ("yates", "continuity correction")},
    **{m: "bio_michaelis_menten_fit" for m in ("kcat", "turnover number", "catalytic efficiency")},
}

# Words of other subjects than this model's: languages, days of the week,
# months (not "march" nor "may", which are verbs too), money, a
# temperature scale no capability uses and the everyday things of a home
# or a computer. A question writing one, with no value a
# capability places and no data, is about that subject.
OTHER_SUBJECT_WORDS = [
    "english", "french", "spanish", "german", "italian", "portuguese", "dutch", "russian", "japanese",
    "chinese", "mandarin", "korean", "arabic", "hindi",
    "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday", "weekend",
    "dollar", "euro", "cent", "salary", "mortgage", "fahrenheit",
    "january", "february", "april", "june", "july", "august", "september", "october", "november", "december",
    "font", "password", "printer", "wifi", "keyboard", "laptop", "browser", "excel", "spreadsheet", "vlookup",
    "git", "github", "javascript", "python",
    "gdp", "inflation", "bank", "journal", "journals", "altitude",
    "recipe", "pizza", "restaurant", "kitchen", "plumber", "weather", "movie", "football", "holiday",
]

# Statistics a question may ask of a result ("the p-value of Tajima's D"):
# a reading whose capability's texts write none of them is asked back.
STATISTIC_WORDINGS = [
    "p value", "pvalue", "confidence interval", "confidence limit", "standard error", "variance",
    "standard deviation",
]
