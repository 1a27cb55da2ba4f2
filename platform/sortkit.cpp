#include "platform/sortkit.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/dosname.hpp"
#include "platform/errors.hpp"
#include "platform/private_files.hpp"

namespace pc {

namespace {

// parse keeps position - 1 + length within the record, which lets the key copying run without
// bounds checks.
struct Key {
  int position = 0;  // from 1
  int length = 0;
  bool descending = false;
  bool fold = false;  // type A: a-z taken as A-Z
};

struct Condition {
  int position = 0;  // from 1, of a 2-byte little-endian signed integer
  int constant = 0;
};

struct Spec {
  std::string input;
  std::string output;
  int record_length = 0;
  std::vector<Key> keys;
  std::vector<Condition> drops;
};

// The fields are views into text, which must outlive them. Empty fields are kept: "2\1\\0" gives
// "2", "1", "" and "0".
std::vector<std::string_view> split_fields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (;;) {
    const auto sep = text.find('\\');
    fields.push_back(text.substr(0, sep));
    if (sep == std::string_view::npos) return fields;
    text.remove_prefix(sep + 1);
  }
}

// Decimal digits only (leading zeros allowed, as in "01"), at most max.
std::optional<int> number(std::string_view f, int max) {
  // Nine digits at most fit an int, so the sum below cannot overflow before it is compared with
  // max.
  if (f.empty() || f.size() > 9) return std::nullopt;
  int v = 0;
  for (char c : f) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v > max) return std::nullopt;
  return v;
}

// A signed 2-byte constant: optional minus sign, then digits.
std::optional<int> integer_constant(std::string_view f) {
  const bool negative = !f.empty() && f[0] == '-';
  if (negative) f.remove_prefix(1);
  // The sign is already off, so 32768 must pass here for the sake of -32768; without a sign it is
  // refused next.
  auto v = number(f, 32768);
  if (!v || (!negative && *v > 32767)) return std::nullopt;
  return negative ? -*v : *v;
}

// "0" (the current drive) or a drive letter.
bool drive_field(std::string_view f) { return f == "0" || (f.size() == 1 && f[0] >= 'A' && f[0] <= 'Z'); }

std::optional<Spec> parse(std::string_view text) {
  const auto f = split_fields(text);
  std::size_t i = 0;
  auto next = [&]() -> std::optional<std::string_view> {
    if (i >= f.size()) return std::nullopt;
    return f[i++];
  };
  Spec spec;
  // Function, job, work drive, memory: only "sort a file" is known; the rest
  // means nothing here but must be well formed.
  if (next() != "2") return std::nullopt;
  auto job = next();
  if (!job || !number(*job, 999)) return std::nullopt;
  auto work_drive = next();
  if (!work_drive || !drive_field(*work_drive)) return std::nullopt;
  auto memory = next();
  if (!memory || !number(*memory, INT_MAX)) return std::nullopt;
  auto in = next();
  auto out = next();
  if (!in || !out) return std::nullopt;
  spec.input = std::string(*in);
  spec.output = std::string(*out);
  if (next() != "0") return std::nullopt;
  auto length = next();
  if (!length) return std::nullopt;
  auto reclen = number(*length, 32767);
  if (!reclen || *reclen < 1) return std::nullopt;
  spec.record_length = *reclen;
  for (int prompt = 0; prompt < 2; ++prompt) {
    auto p = next();
    if (p != "N" && p != "Y") return std::nullopt;
  }
  auto drive = next();
  if (!drive || !drive_field(*drive)) return std::nullopt;

  for (;;) {
    auto first = next();
    if (!first) return std::nullopt;
    if (*first == "0") break;
    auto position = number(*first, spec.record_length);
    auto len = next();
    auto order = next();
    auto type = next();
    if (!position || *position < 1 || !len || !order || !type) return std::nullopt;
    auto key_length = number(*len, spec.record_length);
    if (!key_length || *key_length < 1 || *position - 1 + *key_length > spec.record_length) return std::nullopt;
    if (*order != "A" && *order != "D") return std::nullopt;
    if (*type != "A" && *type != "H") return std::nullopt;
    spec.keys.push_back({*position, *key_length, *order == "D", *type == "A"});
  }
  if (spec.keys.empty()) return std::nullopt;
  // Each record's keys are laid out apart from it for the sort: keys longer
  // together than the record would let a short text ask for any amount of
  // memory.
  long key_bytes = 0;
  for (const Key& k : spec.keys) key_bytes += k.length;
  if (key_bytes > spec.record_length) return std::nullopt;

  auto selection = next();
  if (selection == "Y") {
    for (;;) {
      auto first = next();
      if (!first) return std::nullopt;
      if (*first == "0") break;
      if (*first != "D") return std::nullopt;
      auto position = next();
      auto len = next();
      auto type = next();
      auto compare = next();
      auto constant = next();
      if (!constant) return std::nullopt;
      auto pos = number(*position, spec.record_length);
      if (!pos || *pos < 1 || *pos + 1 > spec.record_length) return std::nullopt;
      if (*len != "2" || *type != "I" || *compare != "E") return std::nullopt;
      auto value = integer_constant(*constant);
      if (!value) return std::nullopt;
      spec.drops.push_back({*pos, *value});
    }
  } else if (selection != "N") {
    return std::nullopt;
  }
  if (i != f.size()) return std::nullopt;
  return spec;
}

bool read_whole(int fd, std::uint8_t* to, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::pread(fd, to + got, size - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    // End of file before size bytes counts as failure, as when the file has shrunk since its size
    // was taken.
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

// 0, or the errno of the failed write.
int write_whole(int fd, const std::uint8_t* from, std::size_t size) {
  std::size_t put = 0;
  while (put < size) {
    const ssize_t n = ::pwrite(fd, from + put, size - put, static_cast<off_t>(put));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    put += static_cast<std::size_t>(n);
  }
  return 0;
}

int status_of_write_errno(int e) {
  return (e == ENOSPC || e == EDQUOT || e == EFBIG) ? sort_status::no_room : sort_status::cannot_write;
}

// The file the sort text names, as a host path: 0 or the status.
int named_file(const Settings& settings, const Spec& spec, std::string& path) {
  const HostPath in = map_dos_name(settings, spec.input);
  const HostPath out = map_dos_name(settings, spec.output);
  if (in.error == err::bad_file_name || out.error == err::bad_file_name) return sort_status::bad_spec;
  if (in.error || out.error) return sort_status::cannot_read;
  if (in.path != out.path) return sort_status::different_files;
  path = in.path;
  return 0;
}

// The whole file of fd, in whole records, and its status: 0 or the status.
int read_records(int fd, const Spec& spec, std::vector<std::uint8_t>& data, struct stat& st) {
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return sort_status::cannot_read;
  const auto size = static_cast<std::size_t>(st.st_size);
  if (size % static_cast<std::size_t>(spec.record_length) != 0) return sort_status::bad_length;
  if (size / static_cast<std::size_t>(spec.record_length) > UINT32_MAX) return sort_status::no_room;
  data.resize(size);
  return read_whole(fd, data.data(), size) ? 0 : sort_status::cannot_read;
}

// The records of data kept by the conditions, in the order of the keys,
// equal keys in file order: 0 or the status.
int sort_records(const Spec& spec, const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& sorted) {
  const auto reclen = static_cast<std::size_t>(spec.record_length);
  const std::size_t records = data.size() / reclen;

  // Each record's keys, folded and (for descending keys) inverted, laid end
  // to end: one memcmp then orders two records by all keys at once.
  std::size_t key_width = 0;
  for (const Key& k : spec.keys) key_width += static_cast<std::size_t>(k.length);
  std::vector<std::uint8_t> keys(records * key_width);
  std::vector<std::uint32_t> order;
  order.reserve(records);
  for (std::size_t r = 0; r < records; ++r) {
    const std::uint8_t* rec = data.data() + r * reclen;
    bool dropped = false;
    for (const Condition& c : spec.drops) {
      const auto at = static_cast<std::size_t>(c.position - 1);
      const auto value = static_cast<std::int16_t>(rec[at] | (rec[at + 1] << 8));
      if (value == c.constant) dropped = true;
    }
    if (dropped) continue;
    std::uint8_t* to = keys.data() + r * key_width;
    for (const Key& k : spec.keys) {
      const std::uint8_t* from = rec + (k.position - 1);
      for (int b = 0; b < k.length; ++b) {
        std::uint8_t v = from[b];
        if (k.fold && v >= 'a' && v <= 'z') v = static_cast<std::uint8_t>(v - 'a' + 'A');
        *to++ = k.descending ? static_cast<std::uint8_t>(255 - v) : v;
      }
    }
    order.push_back(static_cast<std::uint32_t>(r));
  }
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return std::memcmp(keys.data() + a * key_width, keys.data() + b * key_width, key_width) < 0;
  });

  // The count travels as a 2-byte integer: a larger file would be sorted
  // under a count that names only part of it.
  if (order.size() > 65535) return sort_status::no_room;

  sorted.resize(order.size() * reclen);
  for (std::size_t i = 0; i < order.size(); ++i)
    std::memcpy(sorted.data() + i * reclen, data.data() + std::size_t{order[i]} * reclen, reclen);
  return 0;
}

// The sorted records take the place of the file at path: written whole into
// a private file beside it, which then takes the name, so a failure leaves
// the file as it was and another copy opening the name finds the old file
// or the new, never part of one. mode: the file's mode to keep (none for a
// new file). With kept, the new file stays open there (on the disk by then:
// a failed write would have shown); otherwise it is closed. 0 or the status.
int replace_file(const std::string& path, const std::vector<std::uint8_t>& sorted, std::optional<mode_t> mode,
                 int* kept = nullptr) {
  const auto slash = path.rfind('/');
  PrivateFile temp;
  if (const int e = make_named_private_file(path.substr(0, slash), temp)) return status_of_write_errno(e);
  int e = write_whole(temp.fd, sorted.data(), sorted.size());
  if (e == 0 && mode && ::fchmod(temp.fd, *mode & 07777) != 0) e = errno;
  // On the disk before the rename, so a crash leaves the old file or the new.
  if (e == 0 && ::fdatasync(temp.fd) != 0) e = errno;
  if (e == 0 && ::rename(temp.path.c_str(), path.c_str()) != 0) e = errno;
  if (e != 0) ::unlink(temp.path.c_str());
  if (e == 0 && kept) {
    *kept = temp.fd;
    return 0;
  }
  if (::close(temp.fd) != 0 && e == 0) e = errno;
  return e == 0 ? 0 : status_of_write_errno(e);
}

// The file itself, even through a link, so the rename stays within its folder.
std::optional<std::string> real_path(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return std::nullopt;
  std::string out = real;
  std::free(real);
  return out;
}

// The steps of every sort: the file the text names, its records (read by
// read(named, data)) kept and sorted, and put in the file's place by
// place(named, sorted); kept is then the count of records in it. 0 or the
// status of the step that failed.
template <typename Read, typename Place>
int sort_steps(const Settings& settings, const Spec& spec, const Read& read, const Place& place, long& kept) {
  std::string named;
  if (const int status = named_file(settings, spec, named)) return status;
  std::vector<std::uint8_t> data;
  if (const int status = read(named, data)) return status;
  std::vector<std::uint8_t> sorted;
  if (const int status = sort_records(spec, data, sorted)) return status;
  if (const int status = place(named, sorted)) return status;
  kept = static_cast<long>(sorted.size() / static_cast<std::size_t>(spec.record_length));
  return 0;
}

int sort_named_file(const Settings& settings, const Spec& spec, long& kept) {
  std::string path;
  mode_t mode = 0;
  const auto read = [&](const std::string& named, std::vector<std::uint8_t>& data) -> int {
    const auto real = real_path(named);
    if (!real) return sort_status::cannot_read;
    path = *real;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return sort_status::cannot_read;
    struct stat st;
    const int status = read_records(fd, spec, data, st);
    ::close(fd);
    if (status == 0) mode = st.st_mode;
    return status;
  };
  const auto place = [&](const std::string&, const std::vector<std::uint8_t>& sorted) {
    return replace_file(path, sorted, mode);
  };
  return sort_steps(settings, spec, read, place, kept);
}

int sort_work(RecordFiles& files, int channel, const Settings& settings, const Spec& spec, long& kept) {
  const auto read = [&](const std::string& named, std::vector<std::uint8_t>& data) -> int {
    const auto work = files.info(channel);
    if (!work || !work->work_file) return sort_status::cannot_read;
    if (work->host_path != named) return sort_status::different_files;
    struct stat st;
    return read_records(work->fd, spec, data, st);
  };
  // The sorted file takes the place of the named one, and the channel goes
  // over to it: this copy reads the index it sorted, whatever another copy
  // puts under the name later (an index file is only ever replaced whole,
  // never written over).
  const auto place = [&](const std::string& named, const std::vector<std::uint8_t>& sorted) -> int {
    std::optional<mode_t> mode;
    std::string path = named;
    if (const auto real = real_path(named)) {
      struct stat existing;
      if (::stat(real->c_str(), &existing) == 0) mode = existing.st_mode;
      path = *real;
    }
    int sorted_fd = -1;
    if (const int status = replace_file(path, sorted, mode, &sorted_fd)) return status;
    return files.take_over_file(channel, sorted_fd) != 0 ? sort_status::cannot_read : 0;
  };
  return sort_steps(settings, spec, read, place, kept);
}

// The status and count of a sort, however it went.
template <typename Sort>
void run_sort(std::string_view spec_text, std::int16_t& status, std::int16_t& count, Sort&& sort) {
  status = 0;
  count = 0;
  const auto spec = parse(spec_text);
  if (!spec) {
    status = sort_status::bad_spec;
    return;
  }
  long kept = 0;
  try {
    status = static_cast<std::int16_t>(sort(*spec, kept));
  } catch (const std::bad_alloc&) {
    status = sort_status::no_room;
  }
  // The count is a 2-byte integer: above 32767 it reads negative.
  if (status == 0) count = static_cast<std::int16_t>(static_cast<std::uint16_t>(kept & 0xFFFF));
}

}  // namespace

void sort_file(const Settings& settings, std::string_view spec, std::int16_t& status, std::int16_t& count) {
  run_sort(spec, status, count, [&](const Spec& s, long& kept) { return sort_named_file(settings, s, kept); });
}

void sort_work_file(RecordFiles& files, int channel, std::string_view spec, std::int16_t& status, std::int16_t& count) {
  run_sort(spec, status, count,
           [&](const Spec& s, long& kept) { return sort_work(files, channel, files.settings(), s, kept); });
}

}  // namespace pc
