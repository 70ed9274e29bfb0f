// A memo of lookup answers keyed by short texts, for lookups whose answer depends on the key and
// the loaded data alone. It holds at most `Capacity` keys and stops adding when full, so a text
// of ever new words cannot grow it; the slots are open-addressed over a table at least twice the
// keys kept, so a probe costs no allocation and, with the table at most half full, few
// comparisons. The table starts small and doubles as keys come, up to twice the capacity: a run
// on one sentence must not pay at start for the tables a whole book fills.

#ifndef VIN_LEXDATA_ANSWER_CACHE_H_
#define VIN_LEXDATA_ANSWER_CACHE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vin {

// The slots of a table at most half full.
constexpr size_t AnswerSlotsFor(size_t n) {
  size_t slots = 1;
  while (slots < 2 * n) slots *= 2;
  return slots;
}

// The slots a cache's table starts with, a page or so.
inline constexpr size_t kFirstAnswerSlots = 256;

// The slot count that keeps `keys` keys at most half the slots, from `slots` (0 for none yet)
// doubling, but never past `most`.
constexpr size_t AnswerSlotsGrown(size_t slots, size_t keys, size_t most) {
  if (slots == 0) slots = kFirstAnswerSlots < most ? kFirstAnswerSlots : most;
  while (slots < most && slots < 2 * keys) slots *= 2;
  return slots;
}

// Eight letters at a time, each step mixed by a multiply: a key is a word or two, and the
// probe must not wait on a long chain of byte steps.
inline uint64_t AnswerHash(std::string_view key) {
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

template <size_t KeyCapacity, typename Value, size_t Capacity>
class AnswerCache {
  static_assert(Capacity >= 1 && Capacity <= (1u << 20), "a cache holds 1 to 2^20 answers");

 public:
  // The answer kept for the key, nullptr when there is none (a key longer than the key capacity
  // is never kept).
  const Value* find(std::string_view key) const {
    if (key.size() > KeyCapacity || slots_.empty()) return nullptr;
    uint64_t h = AnswerHash(key);
    uint32_t tag = static_cast<uint32_t>(h >> 32);
    size_t mask = slots_.size() - 1;
    for (size_t s = h & mask;; s = (s + 1) & mask) {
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
    if (size_t slots = AnswerSlotsGrown(slots_.size(), entries_.size() + 1, kSlots);
        slots != slots_.size()) {
      // In the order the keys came, so a key added twice still finds its first answer.
      slots_.assign(slots, Slot{});
      for (size_t at = 0; at < entries_.size(); ++at) {
        const Entry& kept = entries_[at];
        place(AnswerHash(std::string_view(kept.key, kept.length)), static_cast<int32_t>(at));
      }
    }
    place(AnswerHash(key), static_cast<int32_t>(entries_.size()));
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
  static constexpr size_t kSlots = AnswerSlotsFor(Capacity);

  // The tag is the hash's upper half: a probe passes other keys' slots without reading their
  // entries.
  struct Slot {
    uint32_t tag = 0;
    int32_t at = -1;  // an index into entries_, -1 for a free slot
  };
  void place(uint64_t h, int32_t at) {
    size_t mask = slots_.size() - 1;
    size_t s = h & mask;
    while (slots_[s].at >= 0) s = (s + 1) & mask;
    slots_[s] = Slot{static_cast<uint32_t>(h >> 32), at};
  }
  struct Entry {
    uint32_t length = 0;
    char key[KeyCapacity] = {};
    Value value;
  };
  std::vector<Slot> slots_;
  std::vector<Entry> entries_;  // in the order the keys were added
};

// A memo like AnswerCache for answers made of a few short texts and one small number (a class, a
// flag). Each key's record is packed into one byte store, every text only as long as it is, so
// a record is a line or two of memory instead of every text's full capacity: the records kept
// for a whole text stay in the processor's caches, and a probe that finds one touches little.
// The texts a find gives are valid until the next add or clear.
template <size_t KeyCapacity, size_t TextCount, size_t Capacity>
class TextAnswerCache {
  static_assert(KeyCapacity <= 255, "a key's length is kept in one byte");
  static_assert(Capacity >= 1 && Capacity <= (1u << 20), "a cache holds 1 to 2^20 answers");

 public:
  struct Answer {
    bool present = false;
    uint8_t number = 0;
    std::array<std::string_view, TextCount> texts;
  };

  // The answer kept for the key, present = false when there is none (a key longer than the key
  // capacity is never kept).
  Answer find(std::string_view key) const {
    Answer answer;
    if (key.size() > KeyCapacity || slots_.empty()) return answer;
    uint64_t h = AnswerHash(key);
    uint32_t tag = static_cast<uint32_t>(h >> 32);
    size_t mask = slots_.size() - 1;
    for (size_t s = h & mask;; s = (s + 1) & mask) {
      const Slot& slot = slots_[s];
      if (slot.at < 0) return answer;
      if (slot.tag != tag) continue;
      const char* at = bytes_.data() + slot.at;
      size_t length = static_cast<unsigned char>(*at++);
      if (length != key.size() || (length != 0 && std::memcmp(at, key.data(), length) != 0)) {
        continue;
      }
      at += length;
      answer.present = true;
      answer.number = static_cast<uint8_t>(*at++);
      for (std::string_view& text : answer.texts) {
        size_t n = static_cast<unsigned char>(*at++);
        text = std::string_view(at, n);
        at += n;
      }
      return answer;
    }
  }

  // Keeps the answer of a key not yet kept; nothing when the cache is full or the key too long.
  // A text longer than 255 characters is kept cut to 255.
  void add(std::string_view key, uint8_t number,
           const std::array<std::string_view, TextCount>& texts) {
    if (key.size() > KeyCapacity || count_ >= Capacity) return;
    if (size_t slots = AnswerSlotsGrown(slots_.size(), count_ + 1, kSlots);
        slots != slots_.size()) {
      // In the order the keys came, so a key added twice still finds its first answer.
      slots_.assign(slots, Slot{});
      for (size_t at = 0; at < bytes_.size();) {
        const char* record = bytes_.data() + at;
        size_t length = static_cast<unsigned char>(record[0]);
        place(AnswerHash(std::string_view(record + 1, length)), static_cast<int32_t>(at));
        at += 2 + length;  // the key with its length, and the number
        for (size_t t = 0; t < TextCount; ++t) at += 1 + static_cast<unsigned char>(bytes_[at]);
      }
    }
    place(AnswerHash(key), static_cast<int32_t>(bytes_.size()));
    ++count_;
    auto put = [this](std::string_view text) {
      if (text.size() > 255) text = text.substr(0, 255);
      bytes_.push_back(static_cast<char>(text.size()));
      bytes_.insert(bytes_.end(), text.begin(), text.end());
    };
    put(key);
    bytes_.push_back(static_cast<char>(number));
    for (std::string_view text : texts) put(text);
  }

  size_t size() const { return count_; }
  void clear() {
    slots_.clear();
    bytes_.clear();
    count_ = 0;
  }

 private:
  static constexpr size_t kSlots = AnswerSlotsFor(Capacity);
  static_assert(Capacity * (2 + KeyCapacity + 256 * TextCount) <= size_t{INT32_MAX},
                "a record's place is kept in 31 bits");

  struct Slot {
    uint32_t tag = 0;
    int32_t at = -1;  // where the record begins in bytes_, -1 for a free slot
  };
  void place(uint64_t h, int32_t at) {
    size_t mask = slots_.size() - 1;
    size_t s = h & mask;
    while (slots_[s].at >= 0) s = (s + 1) & mask;
    slots_[s] = Slot{static_cast<uint32_t>(h >> 32), at};
  }
  std::vector<Slot> slots_;
  std::vector<char> bytes_;  // the records, in the order the keys were added
  size_t count_ = 0;
};

}  // namespace vin

#endif  // VIN_LEXDATA_ANSWER_CACHE_H_
