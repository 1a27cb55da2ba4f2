// The routines every program carries: field input, colours, frames and the
// screen header, the message line, the printer box and print pause,
// rounding and dates, number masks, the run-time error policy, screen save
// and restore, and the style flag routines. They work on the shared
// variables below, as the programs always have: the caller sets the inputs,
// calls the routine, and reads the results.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/record.hpp"
#include "common/records/shared_state.hpp"
#include "platform/platform.hpp"

namespace common {

// A colour as the PC palette numbers it, foreground,background: {14, 4} is
// yellow on red; a foreground of 16 to 31 blinks.
struct Colour {
  int foreground;
  int background;
};

// The field types of the field editor.
enum FieldType : int { whole_number_field = 1, decimal_field = 2, any_character_field = 3 };

// A prompt cell: where a field stands, its width, the colour it is painted
// and typed in, and what it takes.
struct Cell {
  int row;
  int col;
  int width;
  Colour colour;
  FieldType type = any_character_field;
};

// The texts that field_key, reply_key and poll_key hold for the keys that
// end a field (F8, F9 and F10 once the field editor has assigned them).
namespace key {
inline constexpr std::string_view esc{"\x1b", 1};
inline constexpr std::string_view enter{"\r", 1};
inline constexpr std::string_view f8{"\x01", 1};
inline constexpr std::string_view f9{"\x02", 1};
inline constexpr std::string_view f10{"\x03", 1};
}  // namespace key

class CommonRoutines {
 public:
  explicit CommonRoutines(pc::Platform& platform);
  virtual ~CommonRoutines() = default;
  CommonRoutines(const CommonRoutines&) = delete;
  CommonRoutines& operator=(const CommonRoutines&) = delete;

  // A program's entry routine: from its start to its hand-over or end.
  virtual void run() {}

  // Keys as the keyboard gives them to the programs. As a text: one
  // character, or NUL and the scan code for an extended key. From the first
  // field editor call of the run on, F8, F9 and F10 give the codes 1, 2, 3.
  pc::Key wait_pc_key();
  std::optional<pc::Key> poll_pc_key();
  std::string wait_key_text();
  std::string inkey();  // no wait; empty when no key was pressed
  static std::string key_text(const pc::Key& key);
  // The key as the keyboard gives it, F8 to F10 with their own scan codes
  // (the one-line field editor reads them so).
  pc::Key wait_raw_key();

  // ---- The run's shared state (handed from program to program) ----
  rec::SharedState shared;

  // ---- Field input ----
  double cursor_row = 1;
  double cursor_col = 1;
  int field_width = 0;
  double field_type = 1;
  std::string field_text;
  std::string field_key;  // one character: 1, 2, 3 for F8, F9, F10; 13 Enter; 27 Esc; else the character
  int field_len = 0;
  const std::string empty_text;

  void move_cursor();
  void input_field_auto();
  void input_field();

  // The calling pattern of every field: the cell's colour, cursor_row,
  // cursor_col, field_width and field_type set, then input_field_auto.
  void ask_cell(const Cell& cell);
  // The cell in its colour: blanks, or a text padded with blanks to the
  // cell's width and cut to it (a cell never writes outside itself).
  void paint_cell(const Cell& cell);
  void paint_cell(const Cell& cell, std::string_view text);

  // ---- Colours, frames and the header ----
  std::string screen_title;
  std::string header_left_text;
  std::string centre_text;
  int centre_width = 0;
  int centre_col = 0;
  int centre_length = 0;
  int shade_first_row = 0, shade_last_row = 0, shade_col = 0, shade_width = 0;
  int shade_index = 0;
  int loop_index = 0;
  std::string saved_header_year;

  void set_color_14_4();
  void set_color_14_1();
  void set_color_14_0();
  void set_color_0_7();
  void set_color_7_0();
  void set_color_1_4();
  void set_color_1_1();
  void set_color_1_7();
  void set_color_30_4();
  void set_color_30_1();
  void set_color_30_0();
  void set_color_4_1();
  void set_color_4_7();
  void set_color_4_4();
  // Both numbers, for the pairs that have no routine of their own.
  void set_color(int foreground, int background);
  void set_color(Colour colour) { set_color(colour.foreground, colour.background); }
  // Foreground only: the background in force is kept.
  void set_color(int foreground);
  void set_color_1() { set_color(1); } void set_color_2() { set_color(2); } void set_color_3() { set_color(3); }
  void set_color_4() { set_color(4); } void set_color_5() { set_color(5); } void set_color_6() { set_color(6); }
  void set_color_7() { set_color(7); } void set_color_8() { set_color(8); } void set_color_9() { set_color(9); }
  void set_color_10() { set_color(10); } void set_color_11() { set_color(11); } void set_color_12() { set_color(12); }
  void set_color_13() { set_color(13); } void set_color_14() { set_color(14); } void set_color_15() { set_color(15); }
  void set_color_16() { set_color(16); } void set_color_17() { set_color(17); } void set_color_18() { set_color(18); }
  void set_color_19() { set_color(19); } void set_color_20() { set_color(20); } void set_color_21() { set_color(21); }
  void set_color_22() { set_color(22); } void set_color_23() { set_color(23); } void set_color_24() { set_color(24); }
  void set_color_25() { set_color(25); } void set_color_26() { set_color(26); } void set_color_27() { set_color(27); }
  void set_color_28() { set_color(28); } void set_color_29() { set_color(29); } void set_color_30() { set_color(30); }
  void set_color_31() { set_color(31); }
  void set_bright_text();
  void set_normal_text();

  void clear_screen();
  void centre_column();
  void shade_area();
  void draw_screen_header();
  void draw_screen_header_short_year();
  void draw_header_banner();
  void draw_standard_frame();
  void draw_frame_79_sep4();
  void draw_frame_79_sep5();
  void draw_frame_80_plain();
  void draw_small_frame();
  void draw_solid_outline();
  void fill_screen_solid();
  void draw_lower_half_line();
  // The screen most programs start from: cleared, the standard frame, the
  // header with screen_title "SISTEMA ORDENES DE COMPRA" and left_text (the
  // year as stored with short_year), and the work area shaded, rows 5 to
  // 21 from column 2, 78 wide.
  void paint_standard_screen(std::string_view left_text, bool short_year = false);

  // ---- Message line ----
  std::string message_text;
  std::string help_text;
  std::string reply_key;
  std::string poll_key;

  void ring_bell();
  void show_message();
  void show_no_space();
  void show_already_exists();
  void show_not_found();
  void show_invoice_cancelled();
  void show_invoice_written_off();
  void show_invalid();
  void show_out_of_stock();
  void show_record_sent();
  void show_price_not_authorised();
  void show_date_out_of_period();
  void show_has_movements();
  void show_notice();
  void print_message_line();
  void clear_message_line();
  void show_wait_notice();
  void show_final_notice();
  void notice_initialising();
  void notice_creating_file();
  void notice_calculating();
  void notice_printing();
  void notice_statistics();
  void notice_sorting();
  void notice_print_done();
  void notice_print_cancelled();
  void notice_process_done();
  void ask_continue_or_cancel();
  void ask_continue_cancel_or_back();
  void ask_transmit();
  void show_help_line();
  void wait_enter_with_dots();

  // The progress of a long piece of work: `mask` (say "###.#%") with the
  // value done x 100 / total (total above 0), at row, col in the colour in
  // force. The figure moves on when its tenths of a percent do (at most
  // 1,001 figures, all a user can read while a job runs) and shows the
  // exact value at the last step. The text is written, and the display
  // brought up to date, only when what stands there changes, so a loop over
  // many records costs the screen nothing between two figures. A figure
  // painted over (a pause prompt, a notice) is written again at the next
  // step.
  void show_progress(int row, int col, std::string_view mask, long done, long total);
  // The same with a whole number before the share, as the mask's first
  // field ("# ###.##%": a tender position and its share).
  void show_progress(int row, int col, std::string_view mask, int lead, long done, long total);

  // ---- Printer box and print pause ----
  int print_state = 3;

  void show_printer_instructions();
  void check_print_pause();
  void check_print_pause_inline();
  void check_print_pause_quiet();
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
  void show_check_printer();
  void wait_printer_retry();

  // ---- Rounding and dates ----
  double round_value = 0;
  std::string date_text;
  std::string month_name;
  double month_number = 0;
  double month_offset = 0;
  std::string month_table;
  std::string date_year_part;
  std::string date_day_part;
  int entry_error = 0;
  float years_reference_value = 0, years_date_value = 0, years_difference = 0, years_between = 0;
  std::string daynum_date;
  float daynum_day = 0, daynum_month = 0, daynum_year = 0, daynum_after_february = 0, daynum_year_mod4 = 0,
        daynum_leap = 0;
  double daynum_result = 0;

  void round_to_hundredths();
  // An amount brought to whole cents as every program writes it:
  // round_to_hundredths on round_value, then divided by 100 (an exact half
  // cent goes toward zero).
  double to_cents(double amount);
  void round_to_ten_thousandths();
  void month_name_of_date();
  void validate_date();
  // date_text ("aammdd") as "dd-Mmm-yy" from its own digits, or empty when
  // validate_date or month_name_of_date refuses it.
  std::string date_in_words();
  void years_between_dates();
  void day_number_1900();
  void day_number_2000();

  // ---- Screen save and restore ----
  pc::ScreenBuffer screen_buffer{};
  void save_screen(int& no_retrace_flag, pc::ScreenBuffer& buffer);
  void restore_screen(int& no_retrace_flag, pc::ScreenBuffer& buffer);

  // ---- Style flag routines ----
  int flag_pos = 0;
  std::string flag_record;
  std::string flag_work;

  void set_flag_on();
  void set_flag_off();
  void read_flag();
  void set_flag_on_and_close();
  void set_flag_off_and_close();
  void read_flag_and_close();
  void close_flag_file();
  void close_flag_file_2();
  void close_flag_file_3();

  // ---- Writing at the cursor (the screen output of the programs) ----
  // Text at cursor_row, cursor_col (move_cursor first), in the colour in force.
  void print_at(double row, double col, std::string_view text);
  void print_text(std::string_view text);  // at the cursor
  void print_line_end();
  // The cursor alone: placed (the shared cursor variables are left as they
  // are), shown or hidden, and its shape.
  void locate(int row, int col);
  void show_cursor(bool visible);
  void set_cursor_shape(pc::CursorShape shape);
  // Brings the display up to date now (a key wait does it by itself).
  void refresh_screen();
  // A text window over rows top to bottom (the query lists use 6 to 21): a
  // line end on its bottom row scrolls only the window. Without one the
  // screen never scrolls.
  void set_text_window(int top, int bottom);
  void reset_text_window();

  // ---- The computer ----
  pc::Date today() const;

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
  void guard(const std::function<int()>& operation,
             std::source_location where = std::source_location::current());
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
  void open_file(int channel, std::string_view dos_name,
                 std::source_location where = std::source_location::current()) {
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
  void put_record(int channel, long record, const R& r,
                  std::source_location where = std::source_location::current()) {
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
  void lprint(std::string_view bytes, std::source_location where = std::source_location::current());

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

  // ---- Program control ----
  // Hands over to a program of the system ("\DUVANE\BETUXA"); returns its
  // error number only when it cannot be started.
  [[nodiscard]] int hand_over(std::string_view dos_path);
  // Runs a child program and resumes; 0, or the error when it cannot start.
  [[nodiscard]] int run_child(std::string_view dos_path);
  // An outside program takes the place of this one; returns its error
  // number only when it cannot be started.
  [[nodiscard]] int replace_with(std::string_view outside_program);
  // True when a setting names the outside program ("\DUVANE\PIRUTE",
  // "VELMO", ...): one that none names is not installed here.
  bool outside_program_named(std::string_view outside_program) const;
  // The program of this system that the settings put in an outside
  // program's place ("\\DUVANE\\XEBUMA"), if any.
  std::optional<std::string> stand_in_program(std::string_view outside_program) const;
  [[noreturn]] void end_to_os();
  // The same, for a program run by hand whose last words must still be read
  // once the terminal is given back (the PC left its last screen standing).
  [[noreturn]] void end_to_os(std::string_view last_words);

 private:
  // The PC: reached only through the routines of this class.
  pc::Platform& platform;
  pc::Console& screen() { return platform.console; }
  bool f8_f10_assigned_ = false;
  // The records this program's RecordHolds stand on, with how many holds
  // each: only the first takes the lock and only the last lets it go.
  friend class RecordHold;
  std::map<std::pair<int, long>, int> held_records_;
  // The printed bytes not yet sent, while printing in blocks.
  bool printing_in_blocks_ = false;
  std::string print_block_;
  void send_print_block(std::source_location where);
  enum class OpenAs { existing, created_when_missing, work_file };
  void open_channel(int channel, std::string_view dos_name, std::size_t length, OpenAs how,
                    std::source_location where);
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
  void read_field(bool auto_exit);
  // Row 23 from column 2: 78 blanks in the colour in force and a line end.
  void clear_row_23();
  // True when the screen shows `text` from row, col in the colour in force.
  bool screen_shows(int row, int col, std::string_view text) const;
  // The progress figure taken last: where, its mask, its lead, its step in
  // tenths of a percent and its text.
  struct ShownProgress {
    int row = 0, col = 0;
    std::string mask;
    std::optional<int> lead;
    long step = -1;
    std::string text;
  };
  ShownProgress progress_;
  void show_progress_text(int row, int col, std::string_view mask, long done, long total, std::optional<int> lead);
  // The one-key prompts: the prompt in 14,4 at 23,2, the reply at 23,reply_col.
  void ask_reply(std::string_view prompt, int reply_col);
  // The pause routines: true when "P" was pressed (else print_state = 3);
  // the one-key reply of the pause prompt at 23,44 into reply_key.
  bool pause_asked();
  void read_pause_reply(Colour colour);
  friend struct CommonRoutinesTestAccess;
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
  RecordHold(CommonRoutines& routines, int channel, long record,
             std::source_location where = std::source_location::current());
  ~RecordHold();
  RecordHold(const RecordHold&) = delete;
  RecordHold& operator=(const RecordHold&) = delete;

 private:
  CommonRoutines& r_;
  std::pair<int, long> held_;
};

template <rec::Record R, typename Change>
R CommonRoutines::update_record(int channel, long record, Change change, std::source_location where) {
  const RecordHold hold{*this, channel, record, where};
  R r;
  get_required_record(channel, record, r, where);
  change(r);
  put_record(channel, record, r, where);
  return r;
}

// ---- Numbers ----

// The ordinary leading-number reading of a text: leading blanks skipped, an
// optional sign, digits with at most one ".", stopping at the first
// character that cannot continue the number; no number gives 0.
double numeric_value(std::string_view text);

// A number as the screen output writes it: a blank before a number that is
// not negative, the digits, one blank after.
std::string number_text(double value);

// Formats values with a number mask: "#" digit places, "," among the integer
// places for thousands separators, "." the decimal point, other text kept as
// it stands; several fields take successive values. Rounded half away from
// zero on the value as stored; a value that rounds to zero has no sign; a
// value too wide for its field is "%" followed by the whole figure.
std::string format_mask(std::string_view mask, std::initializer_list<double> values);
std::string format_mask(std::string_view mask, double value);
// The same for a line of columns: a figure too wide for its field is cut
// to the field, its "%" first, so every later column keeps its place and
// the text is always as wide as the mask.
std::string format_mask_in_cell(std::string_view mask, std::initializer_list<double> values);
std::string format_mask_in_cell(std::string_view mask, double value);

}  // namespace common
