// Writing the parse tree: as the node table the tree-rule analyser reads (one line per node,
// numbered so that every child comes before its parent and the root is last), or as a bracketed
// tree for people to read.
#ifndef VIN_PARSER_NODE_TABLE_H_
#define VIN_PARSER_NODE_TABLE_H_

#include <string>
#include <vector>

#include "common/text_file.h"
#include "parser/parse_tree.h"
#include "parser/token_stream.h"

namespace vin::parser {

// Writes the node table while the parser runs: "number TAB rule TAB field ..." with CR LF line
// ends; a leaf's field is its word, an inner node's fields are its children's numbers. Node
// numbers are handed out in the order nodes are written, so children always come first and
// the root, added last, is the last line.
class NodeTableWriter final : public TreeBuilder {
 public:
  // Output goes to `file` when it is not null, else it collects in text(). After a failed
  // write nothing more is written; the file's I/O result holds the code.
  NodeTableWriter(const TokenStream& tokens, TextFile* file);
  ~NodeTableWriter() override;

  uint32_t addSubtree(const ParseTree& scratch, NodeRef root) override;
  uint32_t addNode(RuleName rule, const uint32_t* kids, size_t count) override;
  void finish(uint32_t root) override;

  const std::string& text() const { return out_; }
  bool failed() const { return failed_; }

 private:
  void endLine();
  void pass();
  uint32_t writeLeaf(NodeRef leaf);

  const TokenStream& tokens_;
  TextFile* file_;
  bool failed_ = false;
  std::string out_;
  uint32_t counter_ = 0;
  // Kept between statements to save allocations: the walk over a subtree, and the numbers of
  // the children written whose parent is not yet.
  struct WalkFrame {
    NodeRef node;
    uint32_t next;
  };
  std::vector<WalkFrame> work_;
  std::vector<uint32_t> numbers_;
};

// rule(child child ...) for inner nodes, the word for leaves; one line.
void writeBracketed(const ParseTree& tree, const TokenStream& tokens, std::string* out);

// The rule name a leaf shows in the output (its word class), and its word.
std::string_view leafRule(NodeRef leaf, const TokenStream& tokens);
std::string leafWord(NodeRef leaf, const TokenStream& tokens);
void appendLeafWord(NodeRef leaf, const TokenStream& tokens, std::string* out);

}  // namespace vin::parser

#endif  // VIN_PARSER_NODE_TABLE_H_
