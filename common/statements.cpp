// The guarded statements: records on channels, the printer and the sort
// kit, each through the error policy, and the fatal ends.
#include "common/statements.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"
#include "platform/errors.hpp"
#include "platform/sortkit.hpp"

namespace common {

void Statements::guard(const std::function<int()>& operation, std::source_location where) {
  const int e = operation();
  if (e == 0) return;
  handle_run_time_error(e, static_cast<int>(where.line()), operation);
}

int Statements::check_record_length(int channel, std::size_t length) const {
  const int stored = platform.files.record_length(channel);
  if (stored == 0) return pc::err::bad_channel;
  return static_cast<std::size_t>(stored) == length ? 0 : pc::err::bad_record_length;
}

void Statements::open_channel(int channel, std::string_view dos_name, std::size_t length, OpenAs how,
                              std::source_location where) {
  guard(
      [&] {
        const int len = static_cast<int>(length);
        const int e = how == OpenAs::existing    ? platform.files.open_existing(channel, dos_name, len)
                      : how == OpenAs::work_file ? platform.files.open_work_file(channel, dos_name, len)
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

std::string Statements::record_file_text(int channel) const {
  const auto info = platform.files.info(channel);
  std::string text = " del archivo ";
  text += trim_right(info ? info->dos_name : std::string());
  text += ". Llame a TORVAL.";
  return text;
}

void Statements::require_record(int channel, long record, std::source_location where) {
  if (records_in_file(channel, where) >= record) return;
  fatal_message("No existe el registro " + std::to_string(record) + record_file_text(channel));
}

void Statements::report_damaged_record(int channel, long record) {
  fatal_message("Dato invalido en el registro " + std::to_string(record) + record_file_text(channel));
}

template <typename Move>
void Statements::guard_record_move(int channel, std::size_t length, const Move& move, std::source_location where) {
  guard(
      [&] {
        if (const int e = check_record_length(channel, length)) return e;
        return move();
      },
      where);
}

void Statements::read_channel_records(int channel, long first, long count, std::uint8_t* buffer, std::size_t length,
                                      std::source_location where) {
  guard_record_move(
      channel, length, [&] { return platform.files.read_records(channel, first, count, buffer); }, where);
}

void Statements::write_channel_records(int channel, long first, long count, const std::uint8_t* buffer,
                                       std::size_t length, std::source_location where) {
  guard_record_move(
      channel, length, [&] { return platform.files.write_records(channel, first, count, buffer); }, where);
}

void Statements::close_file(int channel, std::source_location where) {
  guard([&] { return platform.files.close(channel); }, where);
}

void Statements::sync_file(int channel, std::source_location where) {
  guard([&] { return platform.files.sync(channel); }, where);
}

void Statements::close_all_files() { platform.files.close_all(); }

void Statements::kill_file(std::string_view dos_name, std::source_location where) {
  guard([&] { return platform.files.remove(dos_name); }, where);
}

long Statements::records_in_file(int channel, std::source_location where) {
  long records = 0;
  guard([&] { return platform.files.length_in_records(channel, records); }, where);
  return records;
}

void Statements::sort_file(std::string_view sort_spec, std::int16_t& sort_status, std::int16_t& sort_count) {
  pc::sort_file(platform.settings, sort_spec, sort_status, sort_count);
}

void Statements::sort_work_file(int channel, std::string_view sort_spec, std::int16_t& sort_status,
                                std::int16_t& sort_count) {
  pc::sort_work_file(platform.files, channel, sort_spec, sort_status, sort_count);
}

void Statements::lprint(std::string_view bytes, std::source_location where) {
  if (!printing_in_blocks_) {
    guard([&] { return platform.printer.write(bytes); }, where);
    return;
  }
  print_block_ += bytes;
  if (print_block_.size() >= print_block_size) send_print_block(where);
}

void Statements::print_in_blocks() { printing_in_blocks_ = true; }

void Statements::send_print_block(std::source_location where) {
  if (print_block_.empty()) return;
  guard([&] { return platform.printer.write(print_block_); }, where);
  print_block_.clear();
}

void Statements::printer_form_feed() { lprint("\x0C\r\n"); }

void Statements::end_print_job() {
  if (printing_in_blocks_) {
    send_print_block(std::source_location::current());
    printing_in_blocks_ = false;
  }
  platform.printer.end_job();
}

void Statements::fatal_message(std::string_view text) {
  set_color_7_0();
  blank_row_23();
  set_color_30_4();
  print_at(23, 2, text);
  set_color_7_0();
  fatal_end(text);
}

void Statements::fatal_end(std::string_view text) {
  screen().flush();
  close_all_files();
  throw pc::ProgramExit{pc::ProgramExit::Kind::Fatal, {}, pc::cp437_to_utf8(text)};
}

}  // namespace common
