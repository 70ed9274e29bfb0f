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
    uint64_t h = Hash(key);
    uint32_t tag = static_cast<uint32_t>(h >> 32);
    for (size_t s = h & kMask;; s = (s + 1) & kMask) {
      const Slot& slot = slots_[s];
      if (slot.at < 0) return nullptr;
      if (slot.tag != tag) continue;
      const Entry& entry = entries_[static_cast<size_t>(slot.at)];
      if (entry.length == key.size() &&
          (key.empty() || std::memcmp(entry.key, key.data(), key.size()) == 0)) {
        return &entry.value;
      }
    }
  }

  // Keeps the answer of a key not yet kept; nothing when the cache is full or the key too long.
  void add(std::string_view key, const Value& value) {
    if (key.size() > KeyCapacity || entries_.size() >= Capacity) return;
    if (slots_.empty()) slots_.assign(kSlots, Slot{});
    uint64_t h = Hash(key);
    size_t s = h & kMask;
    while (slots_[s].at >= 0) s = (s + 1) & kMask;
    slots_[s] = Slot{static_cast<uint32_t>(h >> 32), static_cast<int32_t>(entries_.size())};
    Entry& entry = entries_.emplace_back();
    entry.length = static_cast<uint32_t>(key.size());
    if (!key.empty()) std::memcpy(entry.key, key.data(), key.size());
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

  // Eight letters at a time, each step mixed by a multiply: a key is a word or two, and the
  // probe must not wait on a long chain of byte steps.
  static uint64_t Hash(std::string_view key) {
    const char* p = key.data();
    size_t n = key.size();
    uint64_t h = 0x9e3779b97f4a7c15ull ^ n;
    for (; n >= 8; p += 8, n -= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      h = (h ^ word) * 0xbf58476d1ce4e5b9ull;
      h ^= h >> 31;
    }
    uint64_t tail = 0;
    for (size_t i = 0; i < n; ++i)
      tail |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    h = (h ^ tail) * 0x94d049bb133111ebull;
    return h ^ (h >> 29);
  }

  // The tag is the hash's upper half: a probe passes other keys' slots without reading their
  // entries.
  struct Slot {
    uint32_t tag = 0;
    int32_t at = -1;  // an index into entries_, -1 for a free slot
  };
  struct Entry {
    uint32_t length = 0;
    char key[KeyCapacity] = {};
    Value value;
  };
  std::vector<Slot> slots_;
  std::vector<Entry> entries_;  // in the order the keys were added
};

}  // namespace vin

#endif  // VIN_LEXDATA_ANSWER_CACHE_H_
