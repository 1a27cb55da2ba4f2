// The core of the common routines: keys, writing at the cursor, the error
// policy and program control.
#include <chrono>
#include <thread>

#include "common/routines.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"
#include "platform/errors.hpp"
#include "platform/sortkit.hpp"

namespace common {

CommonRoutines::CommonRoutines(pc::Platform& p) : platform(p) {
  // Every program starts with colour 7,0 and the cursor visible and underlined.
  p.console.set_color(7, 0);
  p.console.show_cursor(true);
  p.console.set_cursor_shape(pc::CursorShape::Underline);
}

static pc::Key assign_function_keys(pc::Key k, bool assigned) {
  if (assigned && k.extended && k.code >= pc::scan::F8 && k.code <= pc::scan::F10)
    return pc::Key::ch(k.code - pc::scan::F8 + 1);
  return k;
}

pc::Key CommonRoutines::wait_pc_key() { return assign_function_keys(screen().wait_key(), f8_f10_assigned_); }

std::optional<pc::Key> CommonRoutines::poll_pc_key() {
  auto k = screen().poll_key();
  if (!k) return std::nullopt;
  return assign_function_keys(*k, f8_f10_assigned_);
}

std::string CommonRoutines::key_text(const pc::Key& key) {
  if (key.extended) return std::string{'\0', static_cast<char>(key.code)};
  return std::string(1, static_cast<char>(key.code));
}

std::string CommonRoutines::wait_key_text() { return key_text(wait_pc_key()); }

pc::Key CommonRoutines::wait_raw_key() { return screen().wait_key(); }

std::string CommonRoutines::inkey() {
  auto k = poll_pc_key();
  return k ? key_text(*k) : std::string{};
}

void CommonRoutines::print_at(double row, double col, std::string_view text) {
  cursor_row = row;
  cursor_col = col;
  move_cursor();
  screen().write(text);
}

void CommonRoutines::print_text(std::string_view text) { screen().write(text); }

void CommonRoutines::print_line_end() { screen().line_end(); }

void CommonRoutines::locate(int row, int col) { screen().locate(row, col); }
void CommonRoutines::show_cursor(bool visible) { screen().show_cursor(visible); }
void CommonRoutines::set_cursor_shape(pc::CursorShape shape) { screen().set_cursor_shape(shape); }
void CommonRoutines::refresh_screen() { screen().flush(); }
void CommonRoutines::set_text_window(int top, int bottom) { screen().set_text_window(top, bottom); }
void CommonRoutines::reset_text_window() { screen().reset_text_window(); }

pc::Date CommonRoutines::today() const { return platform.clock.today(); }

// ---- Error policy ----

void CommonRoutines::guard(const std::function<int()>& operation, std::source_location where) {
  const int e = operation();
  if (e == 0) return;
  handle_run_time_error(e, static_cast<int>(where.line()), operation);
}

int CommonRoutines::check_record_length(int channel, std::size_t length) const {
  const int stored = platform.files.record_length(channel);
  if (stored == 0) return pc::err::bad_channel;
  return static_cast<std::size_t>(stored) == length ? 0 : pc::err::bad_record_length;
}

void CommonRoutines::open_channel(int channel, std::string_view dos_name, std::size_t length, OpenAs how,
                                  std::source_location where) {
  guard(
      [&] {
        const int len = static_cast<int>(length);
        const int e = how == OpenAs::existing       ? platform.files.open_existing(channel, dos_name, len)
                      : how == OpenAs::work_file    ? platform.files.open_work_file(channel, dos_name, len)
                                                    : platform.files.open(channel, dos_name, len);
        if (e == pc::err::file_not_found || e == pc::err::path_not_found) {
          std::string text = "No existe el archivo ";
          text += trim_right(dos_name);
          text += ". Llame a TORVAL.";
          fatal_message(text);
        }
        return e;
      },
      where);
}

std::string CommonRoutines::record_file_text(int channel) const {
  const auto info = platform.files.info(channel);
  std::string text = " del archivo ";
  text += trim_right(info ? info->dos_name : std::string());
  text += ". Llame a TORVAL.";
  return text;
}

void CommonRoutines::require_record(int channel, long record, std::source_location where) {
  if (records_in_file(channel, where) >= record) return;
  fatal_message("No existe el registro " + std::to_string(record) + record_file_text(channel));
}

void CommonRoutines::report_damaged_record(int channel, long record) {
  fatal_message("Dato invalido en el registro " + std::to_string(record) + record_file_text(channel));
}

void CommonRoutines::read_channel_records(int channel, long first, long count, std::uint8_t* buffer,
                                          std::size_t length, std::source_location where) {
  guard(
      [&] {
        if (const int e = check_record_length(channel, length)) return e;
        return platform.files.read_records(channel, first, count, buffer);
      },
      where);
}

void CommonRoutines::write_channel_records(int channel, long first, long count, const std::uint8_t* buffer,
                                           std::size_t length, std::source_location where) {
  guard(
      [&] {
        if (const int e = check_record_length(channel, length)) return e;
        return platform.files.write_records(channel, first, count, buffer);
      },
      where);
}

void CommonRoutines::close_file(int channel, std::source_location where) {
  guard([&] { return platform.files.close(channel); }, where);
}

void CommonRoutines::sync_file(int channel, std::source_location where) {
  guard([&] { return platform.files.sync(channel); }, where);
}

void CommonRoutines::close_all_files() { platform.files.close_all(); }

void CommonRoutines::kill_file(std::string_view dos_name, std::source_location where) {
  guard([&] { return platform.files.remove(dos_name); }, where);
}

long CommonRoutines::records_in_file(int channel, std::source_location where) {
  long records = 0;
  guard([&] { return platform.files.length_in_records(channel, records); }, where);
  return records;
}

void CommonRoutines::sort_file(std::string_view sort_spec, std::int16_t& sort_status, std::int16_t& sort_count) {
  pc::sort_file(platform.settings, sort_spec, sort_status, sort_count);
}

void CommonRoutines::sort_work_file(int channel, std::string_view sort_spec, std::int16_t& sort_status,
                                    std::int16_t& sort_count) {
  pc::sort_work_file(platform.files, channel, sort_spec, sort_status, sort_count);
}

namespace {
constexpr std::size_t print_block_size = 16 * 1024;
}  // namespace

void CommonRoutines::lprint(std::string_view bytes, std::source_location where) {
  if (!printing_in_blocks_) {
    guard([&] { return platform.printer.write(bytes); }, where);
    return;
  }
  print_block_ += bytes;
  if (print_block_.size() >= print_block_size) send_print_block(where);
}

void CommonRoutines::print_in_blocks() { printing_in_blocks_ = true; }

void CommonRoutines::send_print_block(std::source_location where) {
  if (print_block_.empty()) return;
  guard([&] { return platform.printer.write(print_block_); }, where);
  print_block_.clear();
}

// ---- Program control ----

int CommonRoutines::hand_over(std::string_view dos_path) {
  if (const int e = platform.programs.can_start(dos_path)) return e;
  throw pc::ProgramExit{pc::ProgramExit::Kind::HandOver, std::string(dos_path), {}};
}

int CommonRoutines::run_child(std::string_view dos_path) { return platform.programs.run_child(dos_path); }

bool CommonRoutines::outside_program_named(std::string_view outside_program) const {
  return platform.settings.outside_program(std::string(outside_program)).has_value();
}

int CommonRoutines::replace_with(std::string_view outside_program) {
  if (const int e = platform.programs.can_start(outside_program)) return e;
  throw pc::ProgramExit{pc::ProgramExit::Kind::Replace, std::string(outside_program), {}};
}

std::optional<std::string> CommonRoutines::stand_in_program(std::string_view outside_program) const {
  return platform.settings.stand_in(std::string(outside_program));
}

void CommonRoutines::end_to_os() { end_to_os({}); }

void CommonRoutines::end_to_os(std::string_view last_words) {
  screen().flush();
  close_all_files();
  throw pc::ProgramExit{pc::ProgramExit::Kind::EndToOs, {}, pc::cp437_to_utf8(last_words)};
}

void CommonRoutines::fatal_message(std::string_view text) {
  set_color_7_0();
  print_at(23, 2, std::string(78, ' '));
  set_color_30_4();
  print_at(23, 2, text);
  set_color_7_0();
  fatal_end(text);
}

void CommonRoutines::fatal_end(std::string_view text) {
  screen().flush();
  close_all_files();
  throw pc::ProgramExit{pc::ProgramExit::Kind::Fatal, {}, pc::cp437_to_utf8(text)};
}

}  // namespace common
