// The one-character flags of record 1 of TOVCRT.GRL.
#include "common/records/startup_files.hpp"
#include "common/routines.hpp"

namespace common {

namespace {
// A position outside the record is the run-time error of a bad argument.
constexpr int illegal_function_call = 5;
}  // namespace

// Opens the file (it stays open), reads record 1 into flag_record and
// checks flag_pos against it.
static rec::ScreenStyleRecord read_flag_record(CommonRoutines& c, std::source_location where) {
  // Opening comes first because the read uses that channel, and the file stays open so that
  // write_flag can put the record back.
  rec::ScreenStyleRecord record;
  c.open_file<rec::ScreenStyleRecord>(rec::channel::small_file, "TOVCRT.GRL", where);
  c.get_record(rec::channel::small_file, 1, record, where);
  c.flag_record = record.get(record.flag_record);
  c.flag_work = c.flag_record;
  // Checked after the read because the upper bound comes from the record, and before the callers
  // index the text with flag_pos - 1.
  if (c.flag_pos < 1 || c.flag_pos > record.flag_positions.count) c.guard([] { return illegal_function_call; }, where);
  return record;
}

// Writes the whole record back with one character replaced, so the other flags return as just
// read. With flag_pos 3, index 2 changes.
static void write_flag(CommonRoutines& c, char flag, std::source_location where) {
  rec::ScreenStyleRecord record = read_flag_record(c, where);
  c.flag_work[static_cast<std::size_t>(c.flag_pos - 1)] = flag;
  c.flag_record = c.flag_work;
  record.set(record.flag_record, c.flag_record);
  c.put_record(rec::channel::small_file, 1, record, where);
}

void CommonRoutines::set_flag_on() { write_flag(*this, '1', std::source_location::current()); }

void CommonRoutines::set_flag_off() { write_flag(*this, '0', std::source_location::current()); }

// flag_pos carries the position in and the flag's value out: position 3 holding '1' leaves
// flag_pos at 1, and a character that is no digit gives 0. Callers must set it again before the
// next call.
void CommonRoutines::read_flag() {
  read_flag_record(*this, std::source_location::current());
  const char c = flag_record[static_cast<std::size_t>(flag_pos - 1)];
  flag_pos = c >= '0' && c <= '9' ? c - '0' : 0;
}

void CommonRoutines::set_flag_on_and_close() {
  set_flag_on();
  close_flag_file();
}

void CommonRoutines::set_flag_off_and_close() {
  set_flag_off();
  close_flag_file_2();
}

void CommonRoutines::read_flag_and_close() {
  read_flag();
  close_flag_file_3();
}

void CommonRoutines::close_flag_file() { close_file(rec::channel::small_file); }
void CommonRoutines::close_flag_file_2() { close_file(rec::channel::small_file); }
void CommonRoutines::close_flag_file_3() { close_file(rec::channel::small_file); }

}  // namespace common
