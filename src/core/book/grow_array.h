#pragma once

#include <cstdint>
#include <vector>

namespace spravka {

// A growable array of fixed-size records in one block. The owner keeps the
// count; before a record is written at index k, the capacity doubles when
// k + 1 >= capacity, so the last slot always stays free.
template <typename Record>
class GrowArray final {
 public:
  // AllocGrowArray: a block of initialCapacity records.
  explicit GrowArray(std::int32_t initialCapacity)
      : capacity_(initialCapacity > 0 ? initialCapacity : 1), block_(static_cast<std::size_t>(capacity_)) {}

  // DoubleGrowArray: records already written keep their values.
  void DoubleGrowArray() {
    capacity_ *= 2;
    block_.resize(static_cast<std::size_t>(capacity_));
  }

  void Write(std::int32_t k, const Record& record) {
    while (k + 1 >= capacity_) DoubleGrowArray();
    block_[static_cast<std::size_t>(k)] = record;
  }

  const Record& operator[](std::int32_t k) const { return block_[static_cast<std::size_t>(k)]; }
  Record& operator[](std::int32_t k) { return block_[static_cast<std::size_t>(k)]; }
  std::int32_t capacity() const { return capacity_; }
  Record* data() { return block_.data(); }
  const Record* data() const { return block_.data(); }

 private:
  std::int32_t capacity_;
  std::vector<Record> block_;
};

// A GrowArray with the count its owner keeps beside it.
template <typename Record>
class GrowList final {
 public:
  explicit GrowList(std::int32_t initialCapacity) : array_(initialCapacity) {}

  void Clear() { count_ = 0; }
  void Append(const Record& record) { array_.Write(count_++, record); }
  std::int32_t count() const { return count_; }
  std::int32_t capacity() const { return array_.capacity(); }
  const Record& operator[](std::int32_t k) const { return array_[k]; }
  Record& operator[](std::int32_t k) { return array_[k]; }
  const Record* begin() const { return array_.data(); }
  const Record* end() const { return array_.data() + count_; }
  Record* begin() { return array_.data(); }
  Record* end() { return array_.data() + count_; }

 private:
  GrowArray<Record> array_;
  std::int32_t count_ = 0;
};

}  // namespace spravka
