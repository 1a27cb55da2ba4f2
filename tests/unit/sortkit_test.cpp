#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/errors.hpp"
#include "platform/files.hpp"
#include "platform/private_files.hpp"
#include "platform/sortkit.hpp"
#include "tests/support/harness.hpp"
#include "tests/support/other_copy.hpp"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// The 54-byte name index record: 45-character description, 7-character
// code, 2-byte mark.
std::string index_record(std::string description, std::string code, int mark = 1) {
  // resize pads short texts with blanks and cuts long ones, so the record has 54 bytes whatever is
  // passed. The mark is stored low byte first: 256 becomes the bytes 0 and 1, and -1 becomes two
  // bytes of 255.
  description.resize(45, ' ');
  code.resize(7, ' ');
  std::string r = description + code;
  r += static_cast<char>(mark & 0xFF);
  r += static_cast<char>((mark >> 8) & 0xFF);
  return r;
}

// Tail of the name index of supplies, as the builders give it.
const std::string index_tail = "\\0\\54\\N\\N\\0\\01\\45\\A\\A\\0\\Y\\D\\53\\2\\I\\E\\0\\0";

struct SortFixture : ::testing::Test {
  testing_support::TempDir dir;
  pc::Settings settings;
  std::int16_t status = -1;
  std::int16_t count = -1;

  SortFixture() { settings.data_folder = dir.path().string(); }

  void put(const std::string& name, const std::vector<std::string>& records) const {
    std::ofstream out(dir.path() / name, std::ios::binary);
    for (const auto& r : records) out << r;
  }
  std::string get(const std::string& name) const {
    std::ifstream in(dir.path() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The codes (bytes 46-52) of the sorted index, in file order.
  std::vector<std::string> codes(const std::string& name) const {
    const std::string all = get(name);
    std::vector<std::string> out;
    for (std::size_t at = 0; at + 54 <= all.size(); at += 54) {
      std::string code = all.substr(at + 45, 7);
      code.erase(code.find_last_not_of(' ') + 1);
      out.push_back(code);
    }
    return out;
  }
  void sort(const std::string& spec) { pc::sort_file(settings, spec, status, count); }
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir.path())) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(SortFixture, IndexSortsByFoldedDescriptionStablyWithAccentsAfterZ) {
  put("102001.ZOT", {
                        index_record("zanahoria", "1"),
                        index_record("\xA5"
                                     "ame",
                                     "2"),  // Ñame: 165, after every letter
                        index_record("ARROZ", "3"),
                        index_record("\xA0"
                                     "baco",
                                     "4"),           // ábaco: 160
                        index_record("arroz", "5"),  // equal to ARROZ once folded
                        index_record("Azucar", "6"),
                        index_record("[corchete]", "7"),  // 91: after Z, before a-z raw
                        index_record("arroz", "8"),
                        index_record("12 tornillos", "9"),
                    });
  sort("2\\1\\0\\0\\C:102001.ZOT\\c:102001.zot" + index_tail);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 9);
  EXPECT_EQ(codes("102001.ZOT"), (std::vector<std::string>{"9", "3", "5", "8", "6", "1", "7", "4", "2"}));
}

TEST_F(SortFixture, EqualKeysKeepFileOrderInALargeFile) {
  // Enough records that an unstable sort would reorder equal keys.
  std::vector<std::string> recs;
  const char* words[] = {"tuerca", "TUERCA", "clavo", "Clavo", "perno"};
  // Step 7 modulo 5 visits the words in the order 0, 2, 4, 1, 3, which mixes the spellings. The
  // code is the record's original position, so order among equal keys can be checked afterwards.
  for (int i = 0; i < 500; ++i) recs.push_back(index_record(words[(i * 7) % 5], std::to_string(i)));
  put("S.DAT", recs);
  sort("2\\1\\0\\0\\S.DAT\\S.DAT" + index_tail);
  ASSERT_EQ(status, 0);
  const auto got = codes("S.DAT");
  ASSERT_EQ(got.size(), 500u);
  const std::string all = get("S.DAT");
  for (std::size_t i = 1; i < got.size(); ++i) {
    // No word is longer than 6 characters, so the first 6 bytes settle the order. They are put in
    // capitals below because the sort sees "clavo" and "Clavo" as equal.
    std::string a = all.substr((i - 1) * 54, 6), b = all.substr(i * 54, 6);
    for (auto* w : {&a, &b})
      for (char& c : *w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_LE(a, b) << i;
    if (a == b) {
      ASSERT_LT(std::stoi(got[i - 1]), std::stoi(got[i])) << i;
    }
  }
}

// Type H compares the bytes as they are: A 65, B 66, _ 95, a 97, b 98. Type A folds first, so both
// letters come before the underscore and the pairs a/A and b/B keep their file order.
TEST_F(SortFixture, FoldedAndRawOrder) {
  struct Case {
    const char* type;
    std::vector<std::string> order;
  };
  // b, B, a, A, _ (95, between Z and a)
  const Case cases[] = {
      {"A", {"3", "4", "1", "2", "5"}},  // a=A < b=B < _ : stable among equals
      {"H", {"4", "2", "5", "3", "1"}},  // A < B < _ < a < b
  };
  for (const Case& c : cases) {
    put("T.DAT", {index_record("b", "1"), index_record("B", "2"), index_record("a", "3"), index_record("A", "4"),
                  index_record("_", "5")});
    sort(std::string("2\\1\\0\\0\\T.DAT\\T.DAT\\0\\54\\N\\N\\0\\1\\45\\A\\") + c.type + "\\0\\N");
    EXPECT_EQ(status, 0) << c.type;
    EXPECT_EQ(codes("T.DAT"), c.order) << c.type;
  }
}

TEST_F(SortFixture, KeysInOrderAscendingAndDescending) {
  // First key: code, raw, descending; second: description, folded.
  put("M.DAT", {index_record("b", "X"), index_record("a", "Y"), index_record("C", "X"), index_record("A", "Y"),
                index_record("a", "X")});
  // The first key wins: code descending puts Y before X. Within X the folded description gives a,
  // b, C, and within Y the equal a and A stay in file order.
  sort("2\\1\\0\\0\\M.DAT\\M.DAT\\0\\54\\N\\N\\0\\46\\7\\D\\H\\1\\45\\A\\A\\0\\N");
  ASSERT_EQ(status, 0);
  const std::string all = get("M.DAT");
  std::string got;
  for (std::size_t at = 0; at < all.size(); at += 54) got += all.substr(at + 45, 1) + all.substr(at, 1) + " ";
  EXPECT_EQ(got, "Ya YA Xa Xb XC ");
}

TEST_F(SortFixture, SelectionDropsMatchingRecordsAndCountsTheRest) {
  // The conditions drop a mark of 0 or of -1, and meeting either one is enough. The mark 256 has a
  // low byte of 0 but is kept, which shows that both bytes are compared.
  put("D.DAT", {index_record("d", "1", 1), index_record("c", "2", 0), index_record("b", "3", -1),
                index_record("a", "4", 0), index_record("e", "5", 256)});
  sort("2\\1\\0\\0\\D.DAT\\D.DAT\\0\\54\\N\\N\\0\\1\\45\\A\\A\\0\\Y\\D\\53\\2\\I\\E\\0\\D\\53\\2\\I\\E\\-1\\0");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(codes("D.DAT"), (std::vector<std::string>{"1", "5"}));
}

TEST_F(SortFixture, EmptyFileSortsToNothing) {
  put("E.DAT", {});
  sort("2\\1\\0\\0\\E.DAT\\E.DAT" + index_tail);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(get("E.DAT"), "");
}

TEST_F(SortFixture, CountAbove32767ReadsNegative) {
  std::vector<std::string> recs;
  for (int i = 40000; i > 0; --i) {
    std::string r(4, '\0');
    r[0] = static_cast<char>(i >> 8);
    r[1] = static_cast<char>(i & 0xFF);
    r[2] = r[3] = 1;
    recs.push_back(r);
  }
  put("BIG.DAT", recs);
  sort("2\\1\\0\\0\\BIG.DAT\\BIG.DAT\\0\\4\\N\\N\\0\\1\\2\\A\\H\\0\\Y\\D\\3\\2\\I\\E\\0\\0");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(count, 40000 - 65536);
  EXPECT_EQ(count + 65536, 40000);
  const std::string all = get("BIG.DAT");
  ASSERT_EQ(all.size(), 160000u);
  EXPECT_EQ(static_cast<unsigned char>(all[1]), 1);  // record of 1 first
  EXPECT_EQ(static_cast<unsigned char>(all[all.size() - 3]), 40000 & 0xFF);
}

// 65535 is the largest count the 2-byte integer can carry (read plus 65536);
// one record more must not pass as a success with a count that lies.
TEST_F(SortFixture, CountLimitIsTheLastRecordTheTwoByteCountCarries) {
  struct Case {
    const char* what;
    int records;
    int dropped;
    int status;
    int count;
  };
  // 65537 records less 2 dropped leave 65535, which still fits. The limit applies to records kept,
  // not to records read: 65536 kept are refused with a count of 0.
  const Case cases[] = {
      {"65535 kept after drops", 65537, 2, 0, 65535 - 65536},
      {"65536 kept", 65536, 0, pc::sort_status::no_room, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> recs;
    for (int i = 0; i < c.records; ++i) {
      // Descending keys, so a sort that went ahead would change the file.
      std::string r(3, '\0');
      r[0] = static_cast<char>(255 - i % 256);
      // Bytes 2 and 3 form the integer tested by the condition, low byte first. The first
      // c.dropped records hold 0 there and are dropped, the others hold 1.
      r[1] = i < c.dropped ? 0 : 1;
      recs.push_back(r);
    }
    put("L.DAT", recs);
    const std::string before = get("L.DAT");
    sort("2\\1\\0\\0\\L.DAT\\L.DAT\\0\\3\\N\\N\\0\\1\\1\\A\\H\\0\\Y\\D\\2\\2\\I\\E\\0\\0");
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(count, c.count) << c.what;
    if (c.status == 0) {
      EXPECT_EQ(get("L.DAT").size(), 65535u * 3) << c.what;
    } else {
      EXPECT_EQ(get("L.DAT"), before) << c.what;
    }
  }
}

TEST_F(SortFixture, FailuresReportAStatusAndLeaveTheFileAsItWas) {
  const std::string head = "2\\1\\0\\0\\C:X.DAT\\C:X.DAT";
  struct Case {
    const char* what;
    std::string spec;
    int status;
  };
  const Case cases[] = {
      {"empty", "", pc::sort_status::bad_spec},
      {"other function", "1\\1\\0\\0\\C:X.DAT\\C:X.DAT" + index_tail, pc::sort_status::bad_spec},
      {"job not a number", "2\\J\\0\\0\\C:X.DAT\\C:X.DAT" + index_tail, pc::sort_status::bad_spec},
      {"record length not a number", head + "\\0\\5A\\N\\N\\0\\1\\45\\A\\A\\0\\N", pc::sort_status::bad_spec},
      {"record length 0", head + "\\0\\0\\N\\N\\0\\1\\45\\A\\A\\0\\N", pc::sort_status::bad_spec},
      {"prompt field", head + "\\0\\54\\X\\N\\0\\1\\45\\A\\A\\0\\N", pc::sort_status::bad_spec},
      {"no key", head + "\\0\\54\\N\\N\\0\\0\\N", pc::sort_status::bad_spec},
      {"key past the record", head + "\\0\\54\\N\\N\\0\\11\\45\\A\\A\\0\\N", pc::sort_status::bad_spec},
      {"keys longer together than the record", head + "\\0\\54\\N\\N\\0\\1\\45\\A\\A\\1\\45\\A\\H\\0\\N",
       pc::sort_status::bad_spec},
      {"key position 0", head + "\\0\\54\\N\\N\\0\\0\\45\\A\\A\\0\\N", pc::sort_status::bad_spec},
      {"key order", head + "\\0\\54\\N\\N\\0\\1\\45\\X\\A\\0\\N", pc::sort_status::bad_spec},
      {"key type", head + "\\0\\54\\N\\N\\0\\1\\45\\A\\B\\0\\N", pc::sort_status::bad_spec},
      {"keys not ended", head + "\\0\\54\\N\\N\\0\\1\\45\\A\\A", pc::sort_status::bad_spec},
      {"selection flag", head + "\\0\\54\\N\\N\\0\\1\\45\\A\\A\\0\\Q", pc::sort_status::bad_spec},
      {"keep instead of drop", head + "\\0\\54\\N\\N\\0\\1\\45\\A\\A\\0\\Y\\K\\53\\2\\I\\E\\0\\0",
       pc::sort_status::bad_spec},
      {"condition length", head + "\\0\\54\\N\\N\\0\\1\\45\\A\\A\\0\\Y\\D\\53\\4\\I\\E\\0\\0",
       pc::sort_status::bad_spec},
      {"condition past the record", head + "\\0\\54\\N\\N\\0\\1\\45\\A\\A\\0\\Y\\D\\54\\2\\I\\E\\0\\0",
       pc::sort_status::bad_spec},
      {"condition comparison", head + "\\0\\54\\N\\N\\0\\1\\45\\A\\A\\0\\Y\\D\\53\\2\\I\\G\\0\\0",
       pc::sort_status::bad_spec},
      {"constant too large", head + "\\0\\54\\N\\N\\0\\1\\45\\A\\A\\0\\Y\\D\\53\\2\\I\\E\\40000\\0",
       pc::sort_status::bad_spec},
      {"conditions not ended", head + "\\0\\54\\N\\N\\0\\1\\45\\A\\A\\0\\Y\\D\\53\\2\\I\\E\\0",
       pc::sort_status::bad_spec},
      {"field after the end", head + index_tail + "\\0", pc::sort_status::bad_spec},
      {"refused name", "2\\1\\0\\0\\C:..\\C:.." + index_tail, pc::sort_status::bad_spec},
      {"different output", "2\\1\\0\\0\\C:X.DAT\\C:Y.DAT" + index_tail, pc::sort_status::different_files},
      {"length does not divide", head + "\\0\\50\\N\\N\\0\\1\\45\\A\\A\\0\\N", pc::sort_status::bad_length},
      {"missing file", "2\\1\\0\\0\\C:Z.DAT\\C:Z.DAT" + index_tail, pc::sort_status::cannot_read},
  };
  put("X.DAT", {index_record("b", "1"), index_record("a", "2", 0), index_record("c", "3")});
  const std::string before = get("X.DAT");
  for (const Case& c : cases) {
    count = 99;
    sort(c.spec);
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(count, 0) << c.what;
    EXPECT_EQ(get("X.DAT"), before) << c.what;
  }
  EXPECT_FALSE(fs::exists(dir.path() / "Z.DAT"));
  EXPECT_FALSE(fs::exists(dir.path() / "Y.DAT"));
}

TEST_F(SortFixture, NoRoomLeavesTheFileAndNoWorkFile) {
  std::vector<std::string> recs;
  // The letters run down from z and start again after 26, so the file is far from sorted and a
  // partial rewrite would show.
  for (int i = 0; i < 100; ++i) recs.push_back(index_record(std::string(1, static_cast<char>('z' - i % 26)), "1"));
  put("R.DAT", recs);
  const std::string before = get("R.DAT");
  {
    // The sorted copy cannot be written whole, as on a full disk.
    ::signal(SIGXFSZ, SIG_IGN);
    // Passing the file size limit normally ends the process with SIGXFSZ. With the signal ignored
    // the write fails with an error instead, which sort_file has to report.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit lim = old;
    // R.DAT has 5400 bytes and was written before the limit, which affects writing but not
    // reading. Only the soft limit is lowered, so the old one can be put back without special
    // rights.
    lim.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &lim);
    sort("2\\1\\0\\0\\R.DAT\\R.DAT" + index_tail);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, SIG_DFL);
  }
  EXPECT_EQ(status, pc::sort_status::no_room);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(get("R.DAT"), before);
  int entries = 0;
  // Adds 1 for each regular file. A work file left in the folder would bring the total to 2.
  for (auto& e : fs::directory_iterator(dir.path())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);
}

// A sort killed before its rename leaves its private file; the next sort
// in the folder removes it, and only it: not the one of a sort still at
// work in another copy, nor a file whose name only looks alike.
TEST_F(SortFixture, TheNextSortRemovesTheWorkFilesOfCopiesThatEndedAndNothingElse) {
  testing_support::OtherCopy live([&](testing_support::OtherCopy& self) {
    pc::PrivateFile mine;
    if (pc::make_named_private_file(dir.path().string(), mine) != 0) return 1;
    self.say(fs::path(mine.path).filename().string());
    self.hear();
    return 0;
  });
  const std::string live_name = live.hear();
  ASSERT_EQ(live_name.rfind(".sort-", 0), 0u);
  for (const char* left : {".sort-Ab3xQ9", ".sort-000000"}) put(left, {index_record("a", "1")});
  const std::vector<std::string> alike = {".sort-AB_DEF", ".sort-ABCDE", ".sort-ABCDEFG", "sort-ABCDEF",
                                          ".SORT-ABCDEF"};
  for (const auto& name : alike) put(name, {index_record("a", "1")});
  fs::create_directory(dir.path() / ".sort-FOLDER");
  put("X.DAT", {index_record("b", "1"), index_record("a", "2")});

  sort("2\\1\\0\\0\\X.DAT\\X.DAT" + index_tail);
  ASSERT_EQ(status, 0);
  std::vector<std::string> want = alike;
  want.insert(want.end(), {".sort-FOLDER", "X.DAT", live_name});
  std::sort(want.begin(), want.end());
  EXPECT_EQ(entries(), want);

  // Once its copy has ended, the live one goes too.
  live.say("end");
  ASSERT_EQ(live.wait(), 0);
  sort("2\\1\\0\\0\\X.DAT\\X.DAT" + index_tail);
  ASSERT_EQ(status, 0);
  want.erase(std::find(want.begin(), want.end(), live_name));
  EXPECT_EQ(entries(), want);
}

// An index built in a work file: nothing of it in the folder while it is
// written, the named file untouched until the sort puts the sorted index in
// its place, and the channel on that index even once another copy has put
// a newer one under the name.
TEST_F(SortFixture, AWorkFileIsSortedOnItsChannelAndTakesThePlaceOfTheNamedFile) {
  put("102001.ZOT", {index_record("viejo", "9")});
  const auto before = entries();
  pc::RecordFiles files(settings);
  ASSERT_EQ(files.open_work_file(22, "C:102001.ZOT", 54), 0);
  const std::string unsorted = index_record("b", "1") + index_record("A", "2") + index_record("c", "3", 0);
  ASSERT_EQ(files.write_records(22, 1, 3, reinterpret_cast<const std::uint8_t*>(unsorted.data())), 0);
  EXPECT_EQ(entries(), before);
  EXPECT_EQ(codes("102001.ZOT"), std::vector<std::string>{"9"});
  // The named file may go meanwhile: the work file is not that file.
  EXPECT_EQ(files.remove("C:102001.ZOT"), 0);

  pc::sort_work_file(files, 22, "2\\1\\0\\0\\C:102001.ZOT\\C:102001.ZOT" + index_tail, status, count);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(codes("102001.ZOT"), (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(entries(), before);
  long records = 0;
  ASSERT_EQ(files.length_in_records(22, records), 0);
  ASSERT_EQ(records, 2);
  std::string on_channel(2 * 54, '\0');
  ASSERT_EQ(files.read_records(22, 1, 2, reinterpret_cast<std::uint8_t*>(on_channel.data())), 0);
  EXPECT_EQ(on_channel, get("102001.ZOT"));
  put("NUEVO.ZOT", {index_record("otro", "7")});
  fs::rename(dir.path() / "NUEVO.ZOT", dir.path() / "102001.ZOT");
  std::string still(2 * 54, '\0');
  ASSERT_EQ(files.read_records(22, 1, 2, reinterpret_cast<std::uint8_t*>(still.data())), 0);
  EXPECT_EQ(still, on_channel);
  files.close_all();
  EXPECT_EQ(entries(), before);
}

TEST_F(SortFixture, AWorkFileSortThatCannotBeDoneLeavesTheNamedFileAsItWas) {
  put("102001.ZOT", {index_record("viejo", "9")});
  const std::string old_index = get("102001.ZOT");
  pc::RecordFiles files(settings);
  ASSERT_EQ(files.open(21, "C:OTRO.ZOT", 54), 0);
  ASSERT_EQ(files.open_work_file(22, "C:102001.ZOT", 54), 0);
  ASSERT_EQ(files.write_records(22, 1, 1, reinterpret_cast<const std::uint8_t*>(index_record("a", "1").data())), 0);
  struct Case {
    const char* what;
    int channel;
    std::string spec;
    int status;
  };
  const Case cases[] = {
      {"another file named", 22, "2\\1\\0\\0\\C:OTRO.ZOT\\C:OTRO.ZOT" + index_tail, pc::sort_status::different_files},
      {"not a work file", 21, "2\\1\\0\\0\\C:OTRO.ZOT\\C:OTRO.ZOT" + index_tail, pc::sort_status::cannot_read},
      {"no file on the channel", 23, "2\\1\\0\\0\\C:102001.ZOT\\C:102001.ZOT" + index_tail,
       pc::sort_status::cannot_read},
      {"length does not divide", 22, "2\\1\\0\\0\\C:102001.ZOT\\C:102001.ZOT\\0\\50\\N\\N\\0\\1\\45\\A\\A\\0\\N",
       pc::sort_status::bad_length},
      {"bad text", 22, "2\\1", pc::sort_status::bad_spec},
  };
  for (const Case& c : cases) {
    count = 99;
    pc::sort_work_file(files, c.channel, c.spec, status, count);
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(count, 0) << c.what;
    EXPECT_EQ(get("102001.ZOT"), old_index) << c.what;
  }
}

}  // namespace
