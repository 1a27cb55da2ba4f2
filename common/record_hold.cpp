// Holds of counter and maximum records for a read-modify-write, and the
// sole use of a file: the advisory locks of the record files, through the
// error policy.
#include "common/statements.hpp"

namespace common {

RecordHold::RecordHold(Statements& routines, int channel, long record, std::source_location where)
    : r_(routines), held_{channel, record} {
  if (!r_.held_records_.count(held_)) {
    // A counter another clerk holds is waited for as the handler waits for
    // a file held by another user, in every program: two clerks saving at
    // the same moment must not end the one that has no handler.
    struct AsIfInstalled {
      bool& flag;
      const bool was;
      explicit AsIfInstalled(bool& f) : flag(f), was(f) { flag = true; }
      ~AsIfInstalled() { flag = was; }
    } as_if_installed{r_.error_handler_installed};
    r_.guard([&] { return r_.platform.files.lock_record(channel, record); }, where);
  }
  ++r_.held_records_[held_];
}

RecordHold::~RecordHold() {
  const auto it = r_.held_records_.find(held_);
  if (it == r_.held_records_.end() || --it->second > 0) return;
  r_.held_records_.erase(it);
  // Fails only on a channel closed meanwhile (a fatal end closes every
  // file), whose lock went with it.
  (void)r_.platform.files.unlock_record(held_.first, held_.second);
}

void Statements::lock_file(int channel, std::source_location where) {
  guard([&] { return platform.files.lock_file(channel); }, where);
}

}  // namespace common
