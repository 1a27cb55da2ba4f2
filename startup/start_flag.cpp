#include "startup/start_flag.hpp"

#include "common/records/channels.hpp"
#include "common/records/startup_files.hpp"

namespace startup {

namespace {
constexpr auto flag_file = "SISTEMA.KLN";
}  // namespace

std::string read_start_flag_file(common::CommonRoutines& r) {
  rec::StartFlagRecord flag;
  r.open_or_create_file<rec::StartFlagRecord>(rec::channel::small_file, flag_file);
  r.get_record(rec::channel::small_file, 1, flag);
  r.close_file(rec::channel::small_file);
  return flag.get(flag.start_flag);
}

void write_start_flag_file(common::CommonRoutines& r, std::string_view flag_text) {
  rec::StartFlagRecord flag;
  r.open_or_create_file<rec::StartFlagRecord>(rec::channel::small_file, flag_file);
  r.get_record(rec::channel::small_file, 1, flag);
  flag.set(flag.start_flag, flag_text);
  r.put_record(rec::channel::small_file, 1, flag);
  r.close_file(rec::channel::small_file);
}

}  // namespace startup
