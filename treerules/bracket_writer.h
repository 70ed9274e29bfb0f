// The bracketed text that the line formatter reads: the tree written depth-first from the root,
// every node of two or more children a bracketed group, every leaf its word, every annotated
// argument its annotation between stars in front of its group, in lines of at most 72
// characters.
#ifndef VIN_TREERULES_BRACKET_WRITER_H_
#define VIN_TREERULES_BRACKET_WRITER_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "common/text_file.h"
#include "treerules/node_store.h"

namespace vin::treerules {

// Spacing and line width of the bracketed text; full lines go to the output file.
class BracketLine {
 public:
  explicit BracketLine(TextFile& output) : output_(output) {}
  // False when writing a full line failed.
  bool addToken(std::string_view token);
  // The token *annotation*.
  bool addAnnotation(std::string_view annotation);
  // Writes what is left, if anything.
  bool finish();

 private:
  TextFile& output_;
  std::string line_;
  std::string token_;
};

// The walk keeps its place in the records (`visited`, `bracket`), not on a stack, so a tree of
// any depth needs the same memory. False when a file operation failed.
bool writeBrackets(NodeStore& store, int32_t nodeCount, TextFile& output);

}  // namespace vin::treerules

#endif  // VIN_TREERULES_BRACKET_WRITER_H_
