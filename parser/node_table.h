// Writing the parse tree: as the node table the tree-rule analyser reads (one line per node,
// numbered so that every child comes before its parent and the root is last), or as a bracketed
// tree for people to read.
#pragma once

#include <string>

#include "parse_tree.h"
#include "token_stream.h"

// The node table: "number TAB rule TAB field ..." with CR LF line ends; a leaf's field is its
// word, an inner node's fields are its children's numbers.
void writeNodeTable(const ParseTree& tree, const TokenStream& tokens, std::string* out);

// rule(child child ...) for inner nodes, the word for leaves; one line.
void writeBracketed(const ParseTree& tree, const TokenStream& tokens, std::string* out);

// The word a leaf shows in the output.
std::string leafWord(const TreeNode& n, const TokenStream& tokens);
