// The sentences of the node table one at a time, as the bracketed parse has them: the table is
// walked depth-first from its root, the way treeform writes the bracketed parse, and the
// bracketed text is read along with it (an opening bracket where a node has two or more
// children, a word at every leaf, an annotation `*name*` in front of the node it belongs to).
// Where the two disagree the annotations are given up (the problem says so), never guessed.
#ifndef VIN_GLOSS_STRUCTURE_WALK_H_
#define VIN_GLOSS_STRUCTURE_WALK_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gloss/analysis.h"
#include "gloss/node_store.h"

namespace vin::gloss {

// The bracketed parse as one line, fed as it passes, read token by token; the first token that
// is not what the walk expects ends the reading for good. A cursor that is never fed reads
// nothing, and the walk then gives the structure alone. Before the parse's end the walk may
// need more than has come: the cursor is then starved, reads nothing more, and the walk of the
// sentence is done again from a saved point (save, restore) once more has come.
class BracketCursor {
 public:
  void add(std::string_view bytes);
  void end();
  bool ended() const { return ended_; }
  // The walk reads nothing more: what it needs of the structure alone is the same.
  void giveUp() { ok_ = false; }

  bool ok() const { return ok_; }
  bool starved() const { return starved_; }
  size_t available() const { return text_.size() - pos_; }
  void expect(std::string_view token);
  // The bracket of a group: the kinds take turns, so any of the four will do here.
  void expectBracket(std::string_view kinds);
  // The annotation `*name*` in front of the next node, into `name`; a leaf whose word itself
  // begins with a star is not annotated by it.
  void readAnnotation(const NodeStore::Node& node, std::string& name);

  struct Mark {
    size_t pos;
    bool ok;
  };
  Mark save() const { return {pos_, ok_}; }
  void restore(Mark mark);
  // What the walk has read is let go, so that the parse is held only ahead of it; never while
  // a walk that may be done again holds a mark.
  void dropRead();

 private:
  // Whether `count` bytes stand from the cursor on; when not, and more is to come, it starves.
  bool have(size_t count);
  bool reading() const { return ok_ && !starved_; }
  bool skipBlanks();

  std::string text_;
  size_t pos_ = 0;
  bool ok_ = true;
  bool starved_ = false;
  bool ended_ = false;
  bool carriageReturn_ = false;  // a CR ended the last piece: it goes if a LF follows
};

// Sentences, groups and words from the node table: a group for every node with two or more
// children, a word for every leaf, a sentence for every child of the text's containers (the
// sentence links joining the sentence after them). Word numbers count from 0 through the whole
// text; `addWord` takes each word as it is made.
class StructureWalk {
 public:
  struct Frame {
    NodeStore::Node node;
    uint32_t left;  // children still to walk
    int depth;
  };

  StructureWalk(const NodeStore& table, BracketCursor& brackets, StringStore& strings,
                std::function<void(GlossWord&&)> addWord);

  // The next sentence into `out`; false after the last. The last sentence is not whole until
  // then: sentence links after it join it (trailingLinks).
  bool next(GlossSentence& out);
  // After the last sentence: the links that stood after it, which join it, and the number of
  // their first word.
  std::vector<GlossNode>& trailingLinks() { return links_; }
  int trailingFirstWord() const { return linksFirstWord_; }
  int wordCount() const { return wordCount_; }
  // Words and sentences alone: no group keeps its children, kind or class.
  void structureOnly() { structureOnly_ = true; }

  // The walk's place between two sentences, to go back to when the cursor starved.
  struct Mark {
    std::vector<Frame> frames;
    bool started;
    std::vector<GlossNode> links;
    int linksFirstWord, wordCount;
    bool nestedTooDeep;
    BracketCursor::Mark brackets;
  };
  Mark save() const;
  void restore(Mark mark);
  // Empty, or why part of the picture is missing.
  std::string problem() const;
  bool nestedTooDeep() const { return nestedTooDeep_; }

 private:
  void enterContainer(const NodeStore::Node& node, int depth);
  void addSentence(const NodeStore::Node& node, GlossSentence& out);
  GlossNode build(const NodeStore::Node& node, int depth);
  GlossNode buildNode(const NodeStore::Node& node, int depth);
  void tooDeep();
  std::string_view ruleText(uint32_t rule);

  const NodeStore& table_;
  BracketCursor& brackets_;
  StringStore& strings_;
  std::function<void(GlossWord&&)> addWord_;
  std::vector<Frame> frames_;  // the containers open above the next sentence
  bool started_ = false;
  std::string pending_;  // the annotation read for the node being built
  std::vector<GlossNode> links_;
  int linksFirstWord_ = 0;
  int wordCount_ = 0;
  bool failed_ = false;       // the sentence being built is a failed stretch
  bool skippedSeen_ = false;  // it holds left-out words
  int skipping_ = 0;          // `unparsed` nodes open above the node being built
  bool nestedTooDeep_ = false;
  bool structureOnly_ = false;
  std::vector<std::string_view> ruleTexts_;  // by rule, in the store
};

}  // namespace vin::gloss

#endif  // VIN_GLOSS_STRUCTURE_WALK_H_
