// The store's operations over the two record files, or over the tree in memory.
#include "treerules/node_store.h"

#include "common/io_result.h"

namespace vin::treerules {

// Gives the tree passes one set of operations on nodes and texts, and sends each to the record
// files or to the arenas in memory, as chosen here for the store's whole life. Nodes and texts
// must be created, or the node file opened, before use. Nodes are addressed by number and texts by
// an index counted from 1, with 0 for no text. On files, each cached node also carries the class
// of its rule, marked with the generation of the tables it was looked up in.
NodeStore::NodeStore(StoreMedium medium) : inMemory_(medium == StoreMedium::kMemory) {
  if (!inMemory_) return;
  memoryNodes_ = std::make_unique<MemoryNodes>();
  memoryTexts_ = std::make_unique<MemoryTexts>();
}

bool NodeStore::createNodes() {
  if (!inMemory_) return nodes_.create(kNodeFileName);
  memoryNodes_->open();
  return true;
}

bool NodeStore::openNodes() {
  if (!inMemory_) return nodes_.open(kNodeFileName);
  // A tree in memory has no earlier file to open, so this fails with the code of a missing file.
  SetIOResult(kFileNotFound);
  return false;
}

bool NodeStore::createTexts() {
  textCounter_ = 0;
  if (!inMemory_) return texts_.create(kTextStoreName, kTextRecordSize);
  memoryTexts_->open();
  return true;
}

bool NodeStore::close() {
  if (inMemory_) {
    memoryNodes_->close();
    memoryTexts_->close();
    return true;
  }
  bool ok = true;
  if (nodes_.isOpen()) ok = nodes_.close();
  if (ok && texts_.isOpen()) ok = texts_.close();
  return ok;
}

void NodeStore::useRules(const RuleTables& rules) {
  // Tables are told apart by address and kept by pointer, so they must outlive their use here and
  // be filled before they are passed in.
  if (rules_ == &rules) return;
  rules_ = &rules;
  // A new generation outdates the classes in all cached slots at once, without visiting them.
  ++rulesGeneration_;
  if (inMemory_) memoryNodes_->useRules(rules_);
}

void NodeStore::classify(NodeSlot& slot) const {
  slot.node.ruleClass = ruleClassOf(*rules_, slot.node.rule.view());
  slot.classGeneration = rulesGeneration_;
}

bool NodeStore::readNode(int32_t n, NodeRecord& node) {
  const NodeRecord* held = peekNode(n);
  if (held == nullptr) return false;
  node = *held;
  return true;
}

bool NodeStore::writeNode(const NodeRecord& node) {
  if (inMemory_) return memoryNodes_->write(node);
  NodeSlot* slot = nodes_.write(node.number);
  // Compared before the slot is overwritten, since the assignment below replaces both the old rule
  // and its class.
  if (slot == nullptr) return false;
  // A pass writes back what it read: the class looked up for the rule still holds.
  bool sameRule = slot->node.rule.view() == node.rule.view();
  RuleClass known = slot->node.ruleClass;
  slot->node = node;
  if (sameRule) {
    slot->node.ruleClass = known;
  } else {
    // Generation 0 marks the class as not looked up.
    slot->classGeneration = 0;
    slot->node.ruleClass = RuleClass();
  }
  return true;
}

bool NodeStore::setParent(int32_t child, int32_t parent) {
  if (inMemory_) return memoryNodes_->setParent(child, parent);
  // The read comes first because write() grows the file: a child past the end must fail, not
  // create a record.
  if (nodes_.read(child) == nullptr) return false;
  // Asking again through write() is needed, as a slot from read() is not meant to be changed.
  nodes_.write(child)->node.parent = parent;
  return true;
}

bool NodeStore::extendNodes(int64_t records) {
  if (records <= nodeRecords()) return true;
  // Touching the last record is enough to grow the file: for 10 records, record 9. Those skipped
  // read as zeros.
  if (!inMemory_) return nodes_.write(records - 1) != nullptr;
  memoryNodes_->extend(records);
  return true;
}

int64_t NodeStore::nodeRecords() const {
  if (inMemory_) return memoryNodes_->size();
  return nodes_.byteSize() / static_cast<int64_t>(kNodeRecordSize);
}

bool NodeStore::readText(int32_t index, std::string& text) {
  std::string_view held;
  if (!peekText(index, held)) {
    text.clear();
    return false;
  }
  text = held;
  return true;
}

bool NodeStore::peekText(int32_t index, std::string_view& text) {
  text = {};
  if (index == 0) return true;
  if (inMemory_) return memoryTexts_->read(index, text);
  const unsigned char* bytes = texts_.read(index);
  if (bytes == nullptr) return false;
  // The view points into the cached record; readText() copies it for callers that keep the text.
  text = StoredText(bytes);
  return true;
}

bool NodeStore::storeText(char tag, std::string_view text, int32_t& index) {
  if (inMemory_) {
    // The tag is part of the record on disk only; no pass reads it back.
    if (!memoryTexts_->append(text)) return false;
    index = ++textCounter_;
    return true;
  }
  unsigned char* bytes = texts_.write(textCounter_ + int64_t{1});
  if (bytes == nullptr) return false;
  EncodeText(tag, text, bytes);
  // Counted only after the record is written, so a failed write uses up no index.
  index = ++textCounter_;
  return true;
}

}  // namespace vin::treerules
