// The sort kit's key text comes from the program, but a text the kit cannot
// make sense of must still give a clear status: random texts, and the
// indexes' own texts with fields changed, dropped, repeated or cut, over
// small files of records. Whatever the text, the kit answers with a status
// of its list; on a failure the file is as it was and the count 0; on a
// success the file holds some of its records, each as often as it was there
// at most, and the count says how many; no other file stays in the folder.
// Seeded, so a failure repeats.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "platform/sortkit.hpp"
#include "tests/support/harness.hpp"

namespace fs = std::filesystem;

namespace {

// The texts of the four indexes (records of 54, 34, 52 and 44 bytes) and a
// few other well-formed ones.
const std::vector<std::string> well_formed = {
    "2\\1\\0\\0\\C:F.DAT\\C:F.DAT\\0\\54\\N\\N\\0\\01\\45\\A\\A\\0\\Y\\D\\53\\2\\I\\E\\0\\0",
    "2\\1\\0\\0\\C:F.DAT\\C:F.DAT\\0\\34\\N\\N\\0\\01\\30\\A\\A\\0\\Y\\D\\33\\2\\I\\E\\0\\0",
    "2\\1\\0\\0\\C:F.DAT\\C:F.DAT\\0\\52\\N\\N\\0\\1\\03\\A\\H\\4\\45\\A\\H\\0\\Y\\D\\51\\2\\I\\E\\0\\0",
    "2\\1\\0\\0\\C:F.DAT\\C:F.DAT\\0\\44\\N\\N\\0\\1\\40\\A\\H\\0\\Y\\D\\43\\2\\I\\E\\0\\0",
    "2\\1\\0\\0\\F.DAT\\f.dat\\0\\4\\N\\N\\0\\3\\2\\D\\H\\1\\1\\A\\A\\0\\N",
    "2\\7\\C\\640\\C:F.DAT\\C:F.DAT\\0\\2\\Y\\Y\\C\\1\\2\\A\\H\\0\\Y\\D\\1\\2\\I\\E\\-1\\D\\1\\2\\I\\E\\7\\0",
    // A file that is not there.
    "2\\1\\0\\0\\C:G.DAT\\C:G.DAT\\0\\54\\N\\N\\0\\1\\45\\A\\A\\0\\N",
};

const std::vector<std::string> tokens = {
    "",
    "0",
    "1",
    "2",
    "00",
    "01",
    "-1",
    "-0",
    "3",
    "4",
    "32767",
    "32768",
    "-32768",
    "-32769",
    "65535",
    "999999999",
    "9999999999",
    "+1",
    " 1",
    "A",
    "D",
    "H",
    "I",
    "E",
    "N",
    "Y",
    "X",
    "C",
    "a",
    "C:",
    "C:F.DAT",
    "F.DAT",
    "C:G.DAT",
    "C:..",
    "\\",
    "\\\\",
    "C:\\DIR\\F.DAT",
    std::string(1, '\0'),
    "\xFF",
    "52",
    "53",
    "54",
    "55",
    "45",
    "46",
    "33",
    "34",
    "43",
    "44",
    "51",
};

std::string random_bytes(std::mt19937& rng, std::size_t max) {
  std::uniform_int_distribution<std::size_t> length(0, max);
  std::uniform_int_distribution<int> byte(0, 255), pick(0, 3);
  std::string out;
  for (std::size_t n = length(rng); n > 0; --n) {
    // Separators and digits more often than their share.
    const int kind = pick(rng);
    out += kind == 0 ? '\\' : kind == 1 ? static_cast<char>('0' + byte(rng) % 10) : static_cast<char>(byte(rng));
  }
  return out;
}

std::vector<std::string> fields_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (;;) {
    const auto sep = text.find('\\', at);
    out.push_back(text.substr(at, sep - at));
    if (sep == std::string::npos) return out;
    at = sep + 1;
  }
}

std::string joined(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? "\\" : "") + fields[i];
  return out;
}

// A well-formed text with a few of its fields changed, or cut short, or a
// text of random bytes.
std::string random_spec(std::mt19937& rng) {
  std::uniform_int_distribution<int> kind(0, 9);
  const int k = kind(rng);
  if (k == 0) return random_bytes(rng, 80);
  std::uniform_int_distribution<std::size_t> base(0, well_formed.size() - 1);
  std::string text = well_formed[base(rng)];
  if (k == 1) {
    std::uniform_int_distribution<std::size_t> cut(0, text.size());
    return text.substr(0, cut(rng));
  }
  if (k == 2) return text;
  std::vector<std::string> f = fields_of(text);
  // Mostly one change, so that many texts still parse and sort.
  std::discrete_distribution<int> changes({0, 6, 3, 1, 1});
  std::uniform_int_distribution<int> what(0, 4);
  std::uniform_int_distribution<std::size_t> token(0, tokens.size() - 1);
  for (int c = changes(rng); c > 0 && !f.empty(); --c) {
    std::uniform_int_distribution<std::size_t> at(0, f.size() - 1);
    const std::size_t i = at(rng);
    switch (what(rng)) {
      case 0:
        f[i] = tokens[token(rng)];
        break;
      case 1:
        f.erase(f.begin() + static_cast<long>(i));
        break;
      case 2:
        f.insert(f.begin() + static_cast<long>(i), f[i]);
        break;
      case 3:
        f.insert(f.begin() + static_cast<long>(i), tokens[token(rng)]);
        break;
      case 4:
        f[i] = random_bytes(rng, 6);
        break;
    }
  }
  return joined(f);
}

// The record length a text that sorted must have given: its eighth field.
std::optional<std::size_t> record_length_of(const std::string& text) {
  const auto f = fields_of(text);
  if (f.size() < 8 || f[7].empty() || f[7].size() > 9 || f[7].find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return static_cast<std::size_t>(std::stoul(f[7]));
}

std::map<std::string, int> records_of(const std::string& bytes, std::size_t length) {
  std::map<std::string, int> out;
  for (std::size_t at = 0; at + length <= bytes.size(); at += length) ++out[bytes.substr(at, length)];
  return out;
}

struct FuzzFolder {
  testing_support::TempDir dir;
  pc::Settings settings;
  FuzzFolder() { settings.data_folder = dir.path().string(); }

  // A new file each time: cutting a file short costs more on some disks.
  void put(const std::string& bytes) const {
    fs::remove(dir.path() / "F.DAT");
    std::ofstream(dir.path() / "F.DAT", std::ios::binary) << bytes;
  }
  std::string get() const {
    std::ifstream in(dir.path() / "F.DAT", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir.path())) out.push_back(e.path().filename().string());
    return out;
  }
};

// Records of the length the text gives, most often, or of another, with
// bytes that often tie as keys and read 0 or 1 as marks.
std::string random_file(std::mt19937& rng, const std::string& spec) {
  static const std::size_t lengths[] = {54, 34, 52, 44, 4, 2, 1, 3, 7};
  std::uniform_int_distribution<std::size_t> which(0, std::size(lengths) - 1), records(0, 12);
  std::uniform_int_distribution<int> byte(0, 255), small(0, 3);
  const auto given = record_length_of(spec);
  const std::size_t length = given && *given > 0 && *given <= 64 && small(rng) ? *given : lengths[which(rng)];
  std::string out;
  for (std::size_t r = records(rng); r > 0; --r)
    for (std::size_t b = 0; b < length; ++b) out += static_cast<char>(small(rng) ? "aAb\x01"[small(rng)] : byte(rng));
  if (small(rng) == 0 && !out.empty()) out.pop_back();  // not a whole number of records
  return out;
}

TEST(SortKitFuzz, AnyKeyTextGivesAClearStatusAndLeavesTheFileWholeOrSorted) {
  constexpr int texts = 4000;
  FuzzFolder folder;
  std::mt19937 rng(5411);
  std::map<int, int> seen;
  for (int n = 0; n < texts; ++n) {
    const std::string spec = random_spec(rng);
    const std::string before = random_file(rng, spec);
    folder.put(before);
    std::int16_t status = -1, count = -1;
    // Half the texts sort the file by its name, half a work file standing for it.
    const bool work = n % 2 == 1;
    std::string on_channel;
    if (work) {
      pc::RecordFiles files(folder.settings);
      ASSERT_EQ(files.open_work_file(22, "C:F.DAT", 1), 0);
      ASSERT_EQ(files.write_records(22, 1, static_cast<long>(before.size()),
                                    reinterpret_cast<const std::uint8_t*>(before.data())),
                0);
      pc::sort_work_file(files, 22, spec, status, count);
      long left = 0;
      ASSERT_EQ(files.length_in_records(22, left), 0);
      on_channel.resize(static_cast<std::size_t>(left));
      ASSERT_EQ(files.read_records(22, 1, left, reinterpret_cast<std::uint8_t*>(on_channel.data())), 0);
    } else {
      pc::sort_file(folder.settings, spec, status, count);
    }
    ++seen[status];
    SCOPED_TRACE(testing::Message() << "text " << n << ": " << testing::PrintToString(spec));
    ASSERT_GE(status, 0);
    ASSERT_LE(status, pc::sort_status::bad_length);
    ASSERT_EQ(folder.entries(), std::vector<std::string>{"F.DAT"});
    const std::string after = folder.get();
    if (status != 0) {
      ASSERT_EQ(count, 0);
      ASSERT_EQ(after, before);
      continue;
    }
    const auto length = record_length_of(spec);
    ASSERT_TRUE(length && *length > 0);
    ASSERT_EQ(before.size() % *length, 0u);
    const long kept = count < 0 ? count + 65536L : count;
    ASSERT_EQ(after.size(), static_cast<std::size_t>(kept) * *length);
    const auto had = records_of(before, *length);
    for (const auto& [record, times] : records_of(after, *length)) {
      const auto it = had.find(record);
      ASSERT_TRUE(it != had.end() && it->second >= times);
    }
    if (work) {
      ASSERT_EQ(on_channel, after);
    }
  }
  // The texts reach both the sorts and each of the ways a text fails.
  for (int status = 0; status <= pc::sort_status::bad_length; ++status) {
    if (status == pc::sort_status::cannot_write || status == pc::sort_status::no_room) continue;
    EXPECT_GT(seen[status], 0) << status;
  }
}

}  // namespace
