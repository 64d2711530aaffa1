// The figure API: everything the model's figure kit and builders use of the
// engine's figures, in one header. Builders receive a FigureRequest, read
// inputs and results through it, solve again under its limit of 400, draw a
// body and wrap it with make_figure.
//
//   records        Figure, FigureRequest, ExtraInput
//   extra solves   solve_varied, solve_capability, solve_with_number
//   inputs         read_input, read_text_input, read_number_list_input,
//                  read_matrix_input, clone_inputs, clone_input_value
//   results        result_number, result_number_list, result_text,
//                  named_value_is_finite
//   documents      make_figure, svg_document, svg_escape, shorten_text,
//                  input_value_text, inputs_summary, figure_stylesheet
//   numbers        svg_fixed1, svg_fixed2, svg_whole, svg_shortest, svg_font_size,
//                  saturating_int64, rounded_int64, format_sig
//   text           text_width, sample_range, capitalize_first,
//                  lowercase_first_char, lowercase_leading_word,
//                  strip_paren_suffix, computed_phrase, tail_label
//   plots          PlotAxis, plot_axis_ticks, draw_plot_axes, plot_note,
//                  right_legend, curve_plot, curve_path_data,
//                  category_bar_chart
#pragma once

#include "qo/core/number_format.h"
#include "qo/figures/bar_chart.h"
#include "qo/figures/curve_plot.h"
#include "qo/figures/figure.h"
#include "qo/figures/figure_inputs.h"
#include "qo/figures/figure_text.h"
#include "qo/figures/plot_axes.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"
