#include "platform/dosname.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <string>

#include "platform/errors.hpp"

namespace pc {

namespace {

// Only a-z fold: DOS upper-cased names with its own table, and bytes above
// 127 must never depend on the host's locale.
char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// One path component that stays inside its folder.
bool plain_component(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return false;
  if (part.find_first_not_of(' ') == std::string_view::npos) return false;
  for (unsigned char c : part) {
    if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

bool is_dir(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of folder that equals name without regard to case; the
// upper-case name when none does. When several spellings exist the
// upper-case one wins, then the first in byte order, so the choice does not
// depend on the order of the directory.
std::string match_entry(const std::string& folder, std::string_view name) {
  const std::string wanted = dos_upper(name);
  struct stat st;
  if (::lstat((folder + "/" + wanted).c_str(), &st) == 0) return folder + "/" + wanted;
  std::string found;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string_view entry = e->d_name;
      if (entry.size() != wanted.size() || dos_upper(entry) != wanted) continue;
      if (entry == wanted) {
        found = wanted;
        break;
      }
      if (found.empty() || entry < found) found = entry;
    }
    ::closedir(d);
  }
  return folder + "/" + (found.empty() ? wanted : found);
}

}  // namespace

std::string dos_upper(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = fold(c);
  return out;
}

bool is_program_name(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  for (unsigned char c : name)
    if (!std::isalnum(c)) return false;
  return true;
}

HostPath map_dos_name(const Settings& settings, std::string_view dos_name) {
  std::string_view rest = dos_name;
  // Names stored in fixed-width fields come padded with blanks.
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  if (rest.empty()) return {err::bad_file_name, {}};

  std::string folder = settings.data_folder;
  if (rest.size() >= 2 && rest[1] == ':') {
    const char letter = fold(rest[0]);
    if (letter < 'A' || letter > 'Z') return {err::bad_file_name, {}};
    folder = settings.drive_folder(letter);
    rest.remove_prefix(2);
  }

  // "\NAME" is at the drive's root; "\DIR\NAME" (or "DIR\NAME", the current
  // folder being the root) is one level below it. Deeper names are refused.
  if (!rest.empty() && rest[0] == '\\') rest.remove_prefix(1);
  std::string_view dir;
  if (const auto sep = rest.find('\\'); sep != std::string_view::npos) {
    dir = rest.substr(0, sep);
    rest.remove_prefix(sep + 1);
    if (!plain_component(dir)) return {err::bad_file_name, {}};
  }
  if (!plain_component(rest)) return {err::bad_file_name, {}};

  if (!dir.empty()) {
    folder = match_entry(folder, dir);
    if (!is_dir(folder)) return {err::path_not_found, folder + "/" + dos_upper(rest)};
  }
  return {0, match_entry(folder, rest)};
}

}  // namespace pc
