// A walk's window on a record file: the records read a block at a time, one
// statement a block, and only the last few blocks kept, so a walk over a
// file of any size holds a few blocks of it. In record order one block is
// enough; a walk that jumps about (name order) keeps several, the one asked
// for longest ago giving way first. Records past `last` are not read.
//
//   common::RecordBlocks<rec::SupplierRecord> data{r, rec::channel::suppliers};
//   data.start(512, 1, highest);          // a walk in number order
//   const rec::SupplierRecord& s = data.at(number);
#pragma once
#include <algorithm>
#include <vector>

#include "common/routines.hpp"

namespace common {

template <rec::Record R>
class RecordBlocks {
 public:
  RecordBlocks(CommonRoutines& routines, int channel) : r_(routines), channel_(channel) {}

  // A new walk over records 1 to `last`: what an earlier walk read is
  // dropped.
  void start(long block_records, std::size_t blocks_kept, long last) {
    size_ = std::max(block_records, 1L);
    kept_ = std::max<std::size_t>(blocks_kept, 1);
    last_ = last;
    blocks_.clear();
  }

  // Record n (1 to last), from its block; good until the next call.
  const R& at(long n) {
    const long first = (n - 1) / size_ * size_ + 1;
    ++asked_;
    auto it = std::find_if(blocks_.begin(), blocks_.end(), [&](const Block& b) { return b.first == first; });
    if (it == blocks_.end()) {
      it = blocks_.size() < kept_ ? blocks_.emplace(blocks_.end())
                                  : std::min_element(blocks_.begin(), blocks_.end(),
                                                     [](const Block& a, const Block& b) { return a.used < b.used; });
      it->first = first;
      it->records.resize(static_cast<std::size_t>(std::min(size_, std::max(last_, n) - first + 1)));
      r_.get_records(channel_, first, it->records);
    }
    it->used = asked_;
    return it->records[static_cast<std::size_t>(n - first)];
  }

 private:
  struct Block {
    long first = 0;
    long used = 0;  // when it was last asked for
    std::vector<R> records;
  };
  CommonRoutines& r_;
  int channel_;
  long size_ = 1;
  std::size_t kept_ = 1;
  long last_ = 0;
  long asked_ = 0;
  std::vector<Block> blocks_;
};

}  // namespace common
