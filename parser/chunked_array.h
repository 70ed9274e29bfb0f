// A growing array kept in chunks of a fixed size. Growing never copies what it holds (a vector
// that doubles holds its old and its new storage at once while it copies, which is what sets the
// peak memory of a long statement), and an element never moves. Cleared, it keeps its chunks for
// the next statement.
#ifndef VIN_PARSER_CHUNKED_ARRAY_H_
#define VIN_PARSER_CHUNKED_ARRAY_H_

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace vin::parser {

template <class T, unsigned kChunkBits>
class ChunkedArray {
 public:
  static constexpr size_t kChunkSize = size_t{1} << kChunkBits;

  size_t size() const { return size_; }
  T& operator[](size_t i) { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }
  const T& operator[](size_t i) const { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }

  void push_back(const T& value) {
    reach(size_ + 1);
    (*this)[size_++] = value;
  }

  // Appends `n` elements (at most a chunk) that lie side by side in memory, so that they can be
  // read through one pointer; the elements left over at the end of a chunk to keep them together
  // stay unused and unset. Returns the index of the first; the caller sets them.
  size_t appendTogether(size_t n) {
    size_t room = kChunkSize - (size_ & (kChunkSize - 1));
    if (n > room) size_ += room;
    reach(size_ + n);
    size_t first = size_;
    size_ += n;
    return first;
  }

  // Grows to `n` elements; the new ones are value-initialised.
  void growTo(size_t n) {
    reach(n);
    while (size_ < n) {
      T* chunk = chunks_[size_ >> kChunkBits].get();
      size_t from = size_ & (kChunkSize - 1);
      size_t to = std::min(kChunkSize, from + (n - size_));
      std::fill(chunk + from, chunk + to, T{});
      size_ += to - from;
    }
  }

  void clear() { size_ = 0; }

 private:
  void reach(size_t n) {
    // Left unset: every element is written before it is read (push_back, growTo), so a short
    // text does not pay for clearing chunks it barely uses.
    while (capacity_ < n) {
      chunks_.push_back(std::make_unique_for_overwrite<T[]>(kChunkSize));
      capacity_ += kChunkSize;
    }
  }

  std::vector<std::unique_ptr<T[]>> chunks_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace vin::parser

#endif  // VIN_PARSER_CHUNKED_ARRAY_H_
