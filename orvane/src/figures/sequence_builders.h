// The builders of the sequence figures: letter strips, strands, codons and
// reading frames, mismatches and k-mers.
#pragma once

#include <optional>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

std::optional<qo::Figure> gc_strip_figure(qo::FigureRequest& request);
std::optional<qo::Figure> aromatic_peptide_figure(qo::FigureRequest& request);
std::optional<qo::Figure> aromatic_strip_figure(qo::FigureRequest& request);

std::optional<qo::Figure> duplex_figure(qo::FigureRequest& request);
std::optional<qo::Figure> transcription_figure(qo::FigureRequest& request);

std::optional<qo::Figure> codon_figure(qo::FigureRequest& request);
std::optional<qo::Figure> orf_figure(qo::FigureRequest& request);

std::optional<qo::Figure> hamming_figure(qo::FigureRequest& request);
std::optional<qo::Figure> kmer_figure(qo::FigureRequest& request);

}  // namespace orvane::figures
