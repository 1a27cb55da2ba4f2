/*
 * Points the settings at one folder and answers program starts from a set of missing names,
 * launching nothing.
 */
#include "tools/headless_platform.hpp"

#include <optional>

#include "platform/dosname.hpp"
#include "platform/errors.hpp"

namespace fixture {

pc::Settings folder_settings(const std::filesystem::path& folder) {
  // The lookup finds no name, so no outside value gets into the settings.
  pc::Settings s = pc::Settings::load([](const char*) { return std::optional<std::string>{}; });
  s.data_folder = folder.string();
  s.drive_folders.clear();
  s.printer = {pc::PrinterSetting::Kind::File, (folder / "LPT1.PRN").string()};
  s.poll_ms = 0;
  return s;
}

int RecordingProgramControl::can_start(std::string_view dos_path) {
  return missing.count(pc::dos_upper(dos_path)) ? pc::err::cannot_start : 0;
}

int RecordingProgramControl::run_child(std::string_view dos_path) {
  // Returns before recording, so children holds no program that failed to start.
  if (can_start(dos_path) != 0) return pc::err::cannot_start;
  children.push_back(pc::dos_upper(dos_path));
  if (on_child) on_child(children.back());
  return 0;
}

// The other members build on settings, so it must stay declared first.
HeadlessPlatform::HeadlessPlatform(const std::filesystem::path& folder) : settings(folder_settings(folder)) {}

}  // namespace fixture
