// The tokens and the parse tree of a normalised maths text. The tree keeps
// full structure only for what becomes an expression (numbers, names,
// + - * / **, unary signs, calls of a plain name); every other construct of
// the expression grammar is an Opaque node that keeps its size alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmpxx.h>

namespace qo {

enum class ParseTokenKind : uint8_t { Number, Name, String, Op, End };

struct ParseToken {
    ParseTokenKind kind = ParseTokenKind::End;
    std::string text;  // Number, Name and Op only
};

struct ParseNode {
    enum class Kind : uint8_t { Int, Float, OtherLiteral, Name, BinOp, Unary, Call, Opaque };

    Kind kind = Kind::OtherLiteral;
    mpz_class integer;               // Int
    double number = 0.0;             // Float
    std::string text;                // Name; Call: the function name
    char op = 0;                     // BinOp: + - * / or ^ for **; Unary: + or -
    std::vector<ParseNode> children; // BinOp: left, right; Unary: operand; Call: positional arguments
    uint64_t stored_size = 0;        // Opaque: its size; Call: the keyword size

    static ParseNode opaque(uint64_t size) {
        ParseNode n;
        n.kind = Kind::Opaque;
        n.stored_size = size;
        return n;
    }
};

// The measure the front end limits (literals 1, names 2, operators 2 plus
// their operands, calls 3 plus their arguments).
uint64_t parse_node_size(const ParseNode& node);

// Python 3's token rules over a normalised text; nothing on any failure.
std::optional<std::vector<ParseToken>> tokenize_expression(std::string_view text);

// Python 3's expression grammar over the tokens; nothing on any failure.
std::optional<ParseNode> parse_expression_tokens(const std::vector<ParseToken>& tokens);

// A Number token's text as Int, Float or (imaginary) OtherLiteral.
std::optional<ParseNode> read_number_literal(std::string_view text);

}  // namespace qo
