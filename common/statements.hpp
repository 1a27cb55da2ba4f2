// The statements every file and printer operation of a program goes
// through, and the one error policy that decides what follows when one
// fails: records on channels, the holds of shared counters, the printer and
// the sort kit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/printer_box.hpp"
#include "common/records/record.hpp"

namespace common {

class Statements : public PrinterBox {
 public:
  using PrinterBox::PrinterBox;

  // ---- The run-time error policy ----
  // Installs handle_run_time_error for the rest of the run.
  void install_error_handler() { error_handler_installed = true; }
  bool error_handler_installed = false;

  // Every file and printer statement of a program goes through guard(): the
  // operation returns an error number; on a failure, with the handler
  // installed, the policy retries it (error 70, bounded, and the printer
  // errors) or ends the program with the fatal line; without the handler
  // every failure ends it so. The line reported is that of the calling
  // statement.
  void guard(const std::function<int()>& operation, std::source_location where = std::source_location::current());
  void handle_run_time_error(int error, int line, const std::function<int()>& retry);
  // The handler's last branch: the error line at 23,1, then the fatal end.
  [[noreturn]] void fatal_error(int error, int line);
  // The one fatal end of every program, for whatever the caller has shown
  // on the screen (the error line, a refused name, a failed index sort):
  // the screen shown, every file closed (the sibling files too), the
  // terminal given back, `text` still readable after it with the name of
  // the program that ended, and the end to the operating system.
  [[noreturn]] void fatal_end(std::string_view text);
  // A fault that ends the program, told in words: row 23 cleared, `text`
  // blinking yellow on red from column 2, then the fatal end with it.
  [[noreturn]] void fatal_message(std::string_view text);

  // Record statements, guarded. A channel is opened with the length of its
  // record type, and a record is read and written as its type: a channel
  // opened with another length refuses it with error 59.
  //
  // A file a program opens must be there: open_file reports a missing file
  // (or a missing folder) by its name on row 23, "No existe el archivo
  // C:TOC001.ZOT. Llame a TORVAL.", and ends with the fatal end, creating
  // nothing. open_or_create_file creates a missing file empty, and is only
  // for the files the system makes itself: the purchasing files of the file
  // creation, the IOC file, the index work files (102, 090, 085, 084, opened
  // after their deletion for a rebuild) and SISTEMA.KLN.
  template <rec::Record R>
  void open_file(int channel, std::string_view dos_name, std::source_location where = std::source_location::current()) {
    open_channel(channel, dos_name, R::size, OpenAs::existing, where);
  }
  template <rec::Record R>
  void open_or_create_file(int channel, std::string_view dos_name,
                           std::source_location where = std::source_location::current()) {
    open_channel(channel, dos_name, R::size, OpenAs::created_when_missing, where);
  }
  // A work file of this copy's own standing for the file of that name (an
  // index of the system's, built here and sorted by sort_work_file): new
  // and empty, reached by no other copy of the system, gone when the
  // channel is closed. The file of the name stays as it is meanwhile.
  template <rec::Record R>
  void open_work_file(int channel, std::string_view dos_name,
                      std::source_location where = std::source_location::current()) {
    open_channel(channel, dos_name, R::size, OpenAs::work_file, where);
  }
  template <rec::Record R>
  void get_record(int channel, long record, R& r, std::source_location where = std::source_location::current()) {
    read_channel_records(channel, record, 1, r.data(), R::size, where);
  }
  // A record the program goes by to decide what it writes (the tender
  // control record, the company record): read as get_record, but a file too
  // short to hold it is reported by its name on row 23, "No existe el
  // registro 1 del archivo C:TOC001.ZOT. Llame a TORVAL.", and the fatal
  // end, never taken as zeros.
  template <rec::Record R>
  void get_required_record(int channel, long record, R& r,
                           std::source_location where = std::source_location::current()) {
    require_record(channel, record, where);
    read_channel_records(channel, record, 1, r.data(), R::size, where);
  }
  // A record read whose value cannot be what the program goes by (a limit
  // that is not a number, or beyond any record number): "Dato invalido en
  // el registro 1 del archivo C:TOC001.ZOT. Llame a TORVAL." on row 23 and
  // the fatal end.
  [[noreturn]] void report_damaged_record(int channel, long record);
  template <rec::Record R>
  void put_record(int channel, long record, const R& r, std::source_location where = std::source_location::current()) {
    write_channel_records(channel, record, 1, r.data(), R::size, where);
  }
  // Consecutive records from `first` in one statement, as many as the
  // vector holds: for a walk over a whole file (an index build), where a
  // statement per record would cost a system call per record.
  template <rec::Record R>
  void get_records(int channel, long first, std::vector<R>& rs,
                   std::source_location where = std::source_location::current()) {
    read_channel_records(channel, first, static_cast<long>(rs.size()), reinterpret_cast<std::uint8_t*>(rs.data()),
                         R::size, where);
  }
  template <rec::Record R>
  void put_records(int channel, long first, const std::vector<R>& rs,
                   std::source_location where = std::source_location::current()) {
    write_channel_records(channel, first, static_cast<long>(rs.size()),
                          reinterpret_cast<const std::uint8_t*>(rs.data()), R::size, where);
  }
  // The opening of a file that must be there, without the error policy: 0,
  // or the error number (53 for a missing file, 76 for a missing folder);
  // nothing is created.
  template <rec::Record R>
  [[nodiscard]] int try_open_file(int channel, std::string_view dos_name) {
    return platform.files.open_existing(channel, dos_name, static_cast<int>(R::size));
  }
  void close_file(int channel, std::source_location where = std::source_location::current());
  void close_all_files();
  // The records written on the channel are on the disk when it returns, not
  // only handed to the operating system: for a write that must outlive a
  // power cut (a registered order and the last folio that names it).
  void sync_file(int channel, std::source_location where = std::source_location::current());

  // ---- Counters and maxima that several clerks share ----
  // A read-modify-write of a counter or a maximum (the last folio, the folio
  // limit, the supplier count and limit, the number "0000" hands out) holds
  // the record from its read to its write, so another copy of the system on
  // the same data folder can neither change it in between nor be overwritten
  // by a stale copy. The hold is the operating system's advisory lock of the
  // record, taken through the error policy: a record another copy holds is
  // error 70, which the handler tries again ("pd..." at 23,1) up to its
  // bound and then ends with the fatal line; a program without the handler
  // ends with the fatal line at once. A hold lasts only for the
  // read-modify-write itself: never ask for a key while one stands, or a
  // clerk would keep the others waiting on his keyboard.
  //
  // update_record is the whole of it for one record: read under the hold,
  // change, write back whole, let go; it returns the record as written. The
  // record must be in its file (get_required_record): a counter is never
  // taken as zeros from a file too short to hold it.
  //
  //   update_record<rec::TenderControlRecord>(rec::channel::tender_control, 1,
  //       [&](rec::TenderControlRecord& c) { c.set(c.last_folio, new_folio); });
  //
  // For several reads and writes under one hold (the folio registration
  // writes the order between the read and the write of the last folio; the
  // enlargement appends records) a RecordHold, below, stands for the
  // stretch; update_record of the same record inside it keeps to that hold.
  template <rec::Record R, typename Change>
  R update_record(int channel, long record, Change change,
                  std::source_location where = std::source_location::current());
  // Sole use of a channel's file until it is closed: refused (error 70,
  // through the error policy) while another copy has the file open, and
  // while it stands no other copy can open the file. The file creation takes
  // it on the files it writes whole; with nobody else on the file its
  // records are written without the holds of each write.
  void lock_file(int channel, std::source_location where = std::source_location::current());
  bool is_open(int channel) const { return platform.files.is_open(channel); }
  // The number of whole records the file on the channel holds (its length
  // divided by the record length), guarded.
  long records_in_file(int channel, std::source_location where = std::source_location::current());
  void kill_file(std::string_view dos_name, std::source_location where = std::source_location::current());

  // ---- The printer ----
  void lprint(std::string_view bytes, std::source_location where = std::source_location::current());
  void printer_form_feed();
  // The print job is over: what it printed goes to the printer as one job
  // (a command destination gets the end of its input).
  void end_print_job();
  // From here to end_print_job what lprint sends goes to the printer a
  // block at a time, not a line at a time: a long report would otherwise
  // cost the printer a system call a line. A printer that fails is found at
  // the block it does not take, and that block is sent again whole after
  // the retry, as a line is.
  void print_in_blocks();
  // The printed bytes a block gathers before it goes to the printer.
  static constexpr std::size_t print_block_size = 16 * 1024;

  // ---- The sort kit ----
  // Its one call: sorts the record file that sort_spec names in place and
  // sets sort_status (0 = sorted) and sort_count (the records kept, as a
  // 2-byte integer: above 32767 it reads negative). The file must be closed
  // on every channel meanwhile. A failure is the caller's to report.
  void sort_file(std::string_view sort_spec, std::int16_t& sort_status, std::int16_t& sort_count);
  // The same call for the work file open on the channel, standing for the
  // file sort_spec names: the sorted index takes the place of the named file
  // whole, so another copy of the system that opens the name finds a whole
  // index, its own or this one, and the channel stays on this sort's index.
  void sort_work_file(int channel, std::string_view sort_spec, std::int16_t& sort_status, std::int16_t& sort_count);

 private:
  // The records this program's RecordHolds stand on, with how many holds
  // each: only the first takes the lock and only the last lets it go.
  friend class RecordHold;
  std::map<std::pair<int, long>, int> held_records_;
  // The printed bytes not yet sent, while printing in blocks.
  bool printing_in_blocks_ = false;
  std::string print_block_;
  void send_print_block(std::source_location where);
  enum class OpenAs { existing, created_when_missing, work_file };
  void open_channel(int channel, std::string_view dos_name, std::size_t length, OpenAs how, std::source_location where);
  void require_record(int channel, long record, std::source_location where);
  // " del archivo C:TOC001.ZOT. Llame a TORVAL.": the end of the messages
  // about a record of the file open on `channel`.
  std::string record_file_text(int channel) const;
  // Records first to first + count - 1 (a single record is a block of one).
  void read_channel_records(int channel, long first, long count, std::uint8_t* buffer, std::size_t length,
                            std::source_location where);
  void write_channel_records(int channel, long first, long count, const std::uint8_t* buffer, std::size_t length,
                             std::source_location where);
  // 0 when the channel is open with records of `length` bytes.
  int check_record_length(int channel, std::size_t length) const;
  // A read or write of records, guarded, after that check.
  template <typename Move>
  void guard_record_move(int channel, std::size_t length, const Move& move, std::source_location where);
};

// Holds record `record` of `channel` from its construction to the end of its
// scope (see update_record): constructed before the read, gone after the
// write. A program's holds on one record nest; the record is let go when
// the outermost goes. A fatal end closes every file, and with them every
// hold; a hand-over leaves the scope, so nothing is held past it.
//
//   {
//     const common::RecordHold hold{r, rec::channel::tender_control, 1};
//     r.get_record(rec::channel::tender_control, 1, control);
//     ... writes that depend on it ...
//     r.put_record(rec::channel::tender_control, 1, control);
//   }
class RecordHold {
 public:
  RecordHold(Statements& routines, int channel, long record,
             std::source_location where = std::source_location::current());
  ~RecordHold();
  RecordHold(const RecordHold&) = delete;
  RecordHold& operator=(const RecordHold&) = delete;

 private:
  Statements& r_;
  std::pair<int, long> held_;
};

template <rec::Record R, typename Change>
R Statements::update_record(int channel, long record, Change change, std::source_location where) {
  const RecordHold hold{*this, channel, record, where};
  R r;
  get_required_record(channel, record, r, where);
  change(r);
  put_record(channel, record, r, where);
  return r;
}

}  // namespace common
