// The children of a node that may grow without bound (a paragraph's statements, a text's
// paragraphs), gathered as they are finished: every twenty of them go into an inner node of the
// same rule, and every twenty of those into another, so no node gets more than twenty and the
// builder holds at most twenty handles per level.
#ifndef VIN_PARSER_LIST_BUILDER_H_
#define VIN_PARSER_LIST_BUILDER_H_

#include <cstdint>
#include <vector>

#include "parser/parse_tree.h"

namespace vin::parser {

class ListBuilder {
 public:
  ListBuilder(TreeBuilder* builder, RuleName rule) : builder_(builder), rule_(rule) {}

  bool empty() const { return levels_.empty(); }

  void add(uint32_t handle);

  // The node over everything added; the builder is empty afterwards.
  uint32_t finish();

 private:
  TreeBuilder* builder_;
  RuleName rule_;
  std::vector<std::vector<uint32_t>> levels_;
};

}  // namespace vin::parser

#endif  // VIN_PARSER_LIST_BUILDER_H_
