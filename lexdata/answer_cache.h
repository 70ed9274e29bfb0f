// A memo of lookup answers keyed by short texts, for lookups whose answer depends on the key and
// the loaded data alone. It holds at most `Capacity` keys and stops adding when full, so a text
// of ever new words cannot grow it; the slots are open-addressed over a table twice that size,
// so a probe costs no allocation and, with the table at most half full, few comparisons.
#ifndef VIN_LEXDATA_ANSWER_CACHE_H_
#define VIN_LEXDATA_ANSWER_CACHE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vin {

template <size_t KeyCapacity, typename Value, size_t Capacity>
class AnswerCache {
  static_assert(Capacity >= 1 && Capacity <= (1u << 20), "a cache holds 1 to 2^20 answers");

 public:
  // The answer kept for the key, nullptr when there is none (a key longer than the key capacity
  // is never kept).
  const Value* find(std::string_view key) const {
    if (key.size() > KeyCapacity || slots_.empty()) return nullptr;
    for (size_t s = Hash(key) & kMask;; s = (s + 1) & kMask) {
      int32_t at = slots_[s];
      if (at < 0) return nullptr;
      const Entry& entry = entries_[static_cast<size_t>(at)];
      if (entry.length == key.size() && std::memcmp(entry.key, key.data(), key.size()) == 0) {
        return &entry.value;
      }
    }
  }

  // Keeps the answer of a key not yet kept; nothing when the cache is full or the key too long.
  void add(std::string_view key, const Value& value) {
    if (key.size() > KeyCapacity || entries_.size() >= Capacity) return;
    if (slots_.empty()) slots_.assign(kSlots, -1);
    size_t s = Hash(key) & kMask;
    while (slots_[s] >= 0) s = (s + 1) & kMask;
    slots_[s] = static_cast<int32_t>(entries_.size());
    Entry& entry = entries_.emplace_back();
    entry.length = static_cast<uint32_t>(key.size());
    std::memcpy(entry.key, key.data(), key.size());
    entry.value = value;
  }

  size_t size() const { return entries_.size(); }
  void clear() {
    slots_.clear();
    entries_.clear();
  }

 private:
  static constexpr size_t SlotsFor(size_t n) {
    size_t slots = 1;
    while (slots < 2 * n) slots *= 2;
    return slots;
  }
  static constexpr size_t kSlots = SlotsFor(Capacity);
  static constexpr size_t kMask = kSlots - 1;

  // FNV-1a: the keys are a few letters, and the low bits it leaves are well mixed.
  static size_t Hash(std::string_view key) {
    uint64_t h = 1469598103934665603ull;
    for (char c : key) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
    return static_cast<size_t>(h ^ (h >> 29));
  }

  struct Entry {
    uint32_t length = 0;
    char key[KeyCapacity] = {};
    Value value;
  };
  std::vector<int32_t> slots_;  // an index into entries_, -1 for a free slot
  std::vector<Entry> entries_;  // in the order the keys were added
};

}  // namespace vin

#endif  // VIN_LEXDATA_ANSWER_CACHE_H_
