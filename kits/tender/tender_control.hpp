// The one reader and writer of the tender control record (record 1 of the
// tender control file, channel 27). Every program that reads the tender's
// suppliers goes through it, so the stored supplier count is clamped to 0
// to 5 in one place: a damaged count can never let a position reach past
// the five-element arrays of the tender lines and the control record.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "common/records/purchasing.hpp"
#include "common/routines.hpp"

namespace kits {

// The tender-line file holds one record per group-1 supply slot: c1 x c2
// of the group dimensions.
long tender_line_count(const rec::SharedState& shared);
// The tender lines a walk takes: c1 x c2, but never past the records the
// tender-line file (channel 24) holds, so dimensions from another system's
// control file can neither run a walk for hours nor make one write past
// the file's end.
long tender_lines_held(common::CommonRoutines& routines);

// A price or cost read from a file outside -999999.99..999999.99 is taken
// as 0; a requested quantity outside -99999.99..999999.99 likewise.
double price_as_read(double stored);
double quantity_as_read(double stored);
bool price_in_range(double value);
bool quantity_in_range(double value);

// "CONCURSO" at 7,61 in 14,4 and the tender number at 7,70 in 30,4: the
// current tender on the screens of its queries, reports and orders.
void show_tender_label(common::CommonRoutines& routines, std::string_view tender_number);

class TenderControl {
 public:
  explicit TenderControl(common::CommonRoutines& routines) : r_(routines) {}

  // Record 1 as last read or written.
  rec::TenderControlRecord record;
  // tender_supplier_count of that record, clamped to 0..tender_positions.
  int supplier_count = 0;

  // Reads record 1 into `record` and sets supplier_count.
  void read_tender_control();

  // The supplier number at position 1..5 of `record`, as stored.
  int supplier_at(int position) const;
  // The five supplier numbers of `record`.
  std::array<std::int16_t, rec::tender_positions> suppliers() const;

  // True for a position of the current tender: 1 to supplier_count.
  bool in_tender(double position) const { return position_in(position, supplier_count); }
  // The same check against any count (DABUKE's working count): 1 to the
  // count clamped to 0..5, so a position above 5 is always refused.
  static bool position_in(double position, int count);
  static int clamped_count(int stored_count);

  // The one read-modify-write of record 1: reads it afresh, lets `change`
  // set the fields the caller owns, writes it back whole, and leaves the
  // result in `record` and supplier_count. Every other field keeps what the
  // file held at the moment of the write, not what was read earlier: the
  // record is held from the read to the write (common::update_record), and
  // a file that does not hold it is reported, not written from zeros.
  void update_tender_control(const std::function<void(rec::TenderControlRecord&)>& change);

 private:
  common::CommonRoutines& r_;
  void take(const rec::TenderControlRecord& read);
};

}  // namespace kits
