#include "platform/dosname.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>

#include "platform/errors.hpp"

namespace pc {

namespace {

std::string upper(std::string_view s) {
  std::string out;
  for (char c : s) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool plain_component(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return false;
  for (unsigned char c : part) {
    if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

// The entry of folder whose name equals `name` without regard to case, or
// the upper-case name when none does.
std::string match_entry(const std::string& folder, std::string_view name) {
  const std::string wanted = upper(name);
  std::string exact = folder + "/" + std::string(name);
  struct stat st;
  if (::stat(exact.c_str(), &st) == 0 && upper(name) == std::string(name)) return exact;
  if (DIR* d = ::opendir(folder.c_str())) {
    std::string found;
    while (dirent* e = ::readdir(d)) {
      if (upper(e->d_name) == wanted) {
        found = e->d_name;
        if (found == wanted) break;  // the upper-case spelling wins when both exist
      }
    }
    ::closedir(d);
    if (!found.empty()) return folder + "/" + found;
  }
  return folder + "/" + wanted;
}

}  // namespace

HostPath map_dos_name(const Settings& settings, std::string_view dos_name) {
  std::string_view rest = dos_name;
  // Trailing blanks pad the names stored in fixed-width fields.
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  if (rest.empty()) return {err::bad_file_name, {}};

  std::string folder = settings.data_folder;
  if (rest.size() >= 2 && rest[1] == ':') {
    const char letter = rest[0];
    if (!std::isalpha(static_cast<unsigned char>(letter))) return {err::bad_file_name, {}};
    folder = settings.drive_folder(letter);
    rest.remove_prefix(2);
  }

  // One leading directory is allowed: "\DIR\NAME".
  if (!rest.empty() && rest[0] == '\\') {
    rest.remove_prefix(1);
    const auto sep = rest.find('\\');
    if (sep == std::string_view::npos) {
      // "\NAME": a file at the drive's root.
    } else {
      const std::string_view dir = rest.substr(0, sep);
      if (!plain_component(dir)) return {err::bad_file_name, {}};
      folder = match_entry(folder, dir);
      rest.remove_prefix(sep + 1);
      struct stat st;
      if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (!plain_component(rest)) return {err::bad_file_name, {}};
        return {err::path_not_found, folder + "/" + upper(rest)};
      }
    }
  }
  if (!plain_component(rest)) return {err::bad_file_name, {}};
  return {0, match_entry(folder, rest)};
}

}  // namespace pc
