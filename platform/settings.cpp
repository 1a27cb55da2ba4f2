/*
 * Builds the settings from named variables and answers lookups on them. load asks a lookup
 * function for one name after another, so from_environment only has to wrap getenv, and a value
 * that is unset or refused leaves a default or no entry. The maps are keyed in upper case: load
 * stores the keys that way, and the query methods fold their argument before searching.
 */
#include "platform/settings.hpp"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/dosname.hpp"

namespace pc {

std::string Settings::drive_folder(char letter) const {
  // toupper is undefined for a negative char, so the letter goes through unsigned char first.
  auto it = drive_folders.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  return it == drive_folders.end() ? data_folder : it->second;
}

// Goes by the table alone, so the answer is the same whether or not a command is set.
bool is_outside_program(std::string_view dos_path) {
  const std::string u = dos_upper(dos_path);
  for (const auto& p : outside_program_table)
    if (p.dos_path == u) return true;
  return false;
}

std::optional<std::string> Settings::outside_program(const std::string& dos_path) const {
  auto it = outside_programs.find(dos_upper(dos_path));
  if (it == outside_programs.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

std::optional<std::string> Settings::stand_in(const std::string& dos_path) const {
  auto it = stand_ins.find(dos_upper(dos_path));
  if (it == stand_ins.end()) return std::nullopt;
  return it->second;
}

// "system:NAME" with a program name of the system (1 to 8 letters and
// digits): its DOS path; nothing for any other text.
static std::optional<std::string> system_program_named(std::string_view value) {
  constexpr std::string_view prefix = "system:";
  if (value.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view name = value.substr(prefix.size());
  if (!is_program_name(name)) return std::nullopt;
  return "\\DUVANE\\" + dos_upper(name);
}

static std::string executable_folder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable link the current folder stands in.
  if (ec) return ".";
  return exe.parent_path().string();
}

// A number of milliseconds within [low, high]; anything else keeps `value`.
static int milliseconds(const std::optional<std::string>& text, long low, long high, int value) {
  if (!text) return value;
  char* end = nullptr;
  const long ms = std::strtol(text->c_str(), &end, 10);
  // The whole text must be a number: with a range of 0 to 1000, "250" is taken, while "250ms" and
  // "1001" keep value.
  return end && *end == 0 && ms >= low && ms <= high ? static_cast<int>(ms) : value;
}

Settings Settings::load(const Lookup& lookup) {
  Settings s;
  auto get = [&](const char* name) -> std::optional<std::string> {
    auto v = lookup(name);
    // An empty variable counts as unset; otherwise an empty COMPRAS_POLL_MS would read as 0, which
    // its range allows.
    if (v && v->empty()) return std::nullopt;
    return v;
  };
  if (auto v = get("COMPRAS_DATA")) {
    s.data_folder = *v;
  } else {
    std::error_code ec;
    const auto here = std::filesystem::current_path(ec);
    s.data_folder = ec ? std::string(1, '.') : here.string();
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string name = std::string("COMPRAS_DRIVE_") + letter;
    if (auto v = get(name.c_str())) s.drive_folders[letter] = *v;
  }
  // Needs data_folder settled above, as the default file lies in it.
  s.printer = {PrinterSetting::Kind::File, (std::filesystem::path(s.data_folder) / "LPT1.PRN").string()};
  if (auto v = get("COMPRAS_PRINTER")) {
    const std::string& p = *v;
    // rfind from position 0 is a starts-with test, and substr cuts exactly the prefix's length;
    // text with no known prefix is taken whole as a file path.
    if (p.rfind("file:", 0) == 0) s.printer = {PrinterSetting::Kind::File, p.substr(5)};
    else if (p.rfind("device:", 0) == 0) s.printer = {PrinterSetting::Kind::Device, p.substr(7)};
    else if (p.rfind("command:", 0) == 0) s.printer = {PrinterSetting::Kind::Command, p.substr(8)};
    else s.printer = {PrinterSetting::Kind::File, p};
  }
  s.bin_folder = get("COMPRAS_BIN").value_or(executable_folder());
  for (const auto& p : outside_program_table) {
    const auto v = get(p.variable);
    if (!v) continue;
    // A "system:" value is never a command, and names a program only where
    // one may stand in.
    if (v->rfind("system:", 0) == 0) {
      const auto program = system_program_named(*v);
      // A refused value leaves the program in neither map, so it counts as not set.
      if (p.system_stand_in && program) s.stand_ins[std::string(p.dos_path)] = *program;
      continue;
    }
    s.outside_programs[std::string(p.dos_path)] = *v;
  }
  s.poll_ms = milliseconds(get("COMPRAS_POLL_MS"), 0, 1000, s.poll_ms);
  s.esc_wait_ms = milliseconds(get("COMPRAS_ESC_MS"), 1, 2000, s.esc_wait_ms);
  return s;
}

Settings Settings::from_environment() {
  return load([](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
  });
}

}  // namespace pc
