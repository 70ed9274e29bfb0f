// The look-aheads that find a tag below the node the rule file marks: the FA look-ahead of the
// S pass (a place tag, sflag table) and its twin, the SE look-ahead of the B pass (a conversion
// tag, bflag table). From the marked node the search goes down, each time into the first child
// whose key is a tag of its kind or "skip", while that key is itself the look-ahead key.
#ifndef VIN_TREERULES_LOOK_AHEAD_H_
#define VIN_TREERULES_LOOK_AHEAD_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "treerules/node_store.h"
#include "treerules/rule_file.h"

namespace vin::treerules {

enum class LookAheadKind { kPlace, kConversion };

class LookAhead {
 public:
  LookAhead(const RuleTables& rules, LookAheadKind kind);

  // The key found below `node` (read as node number `position`), "?" when nothing matches.
  // False when a file operation failed. `node` may be the store's own (peekNode): it is
  // copied before the store is used.
  bool find(NodeStore& store, int32_t position, const NodeRecord& node, std::string& key);

  // "FAlook" or "SElook".
  std::string_view lookKey() const { return lookKey_; }

 private:
  const FlagEntry* entryFor(std::string_view name) const;
  const FlagEntry* entryFor(RuleClass name) const;
  bool remembered(int32_t position, std::string& key);
  void remember(const std::vector<int32_t>& path, const std::string& key);

  // Every node on one descent leads to the same key. A pass asks about the nodes of a chain of
  // look-ahead nodes one after another (bottom-up in the S pass, top-down in the B pass), so
  // without memory a deep chain would be searched again from each of its nodes. A few chains
  // are remembered, each as the ascending node numbers on it, so memory stays bounded however
  // large the tree grows.
  struct Chain {
    std::vector<int32_t> nodes;
    std::string key;
    uint64_t lastUse = 0;
  };
  static constexpr size_t kChainCount = 4;
  static constexpr size_t kChainCapacity = 1 << 16;

  const RuleTables& rules_;
  LookAheadKind kind_;
  std::string_view prefix_;
  std::string_view lookKey_;
  std::vector<Chain> chains_;
  Chain* hit_ = nullptr;
  uint64_t clock_ = 0;
  std::vector<int32_t> path_;
};

}  // namespace vin::treerules

#endif  // VIN_TREERULES_LOOK_AHEAD_H_
