// The print jobs' reference: the least a program can do to print a report of
// a record file. It reads the files given one record per read() each, record
// after record, and writes the job's bytes to the output file in writes of
// 100 bytes as it goes. Only the C library. Prints the milliseconds from its
// first read to its last write.
//
//   reference_walk OUTPUT BYTES FILE:LENGTH [FILE:LENGTH ...]
//
// The records walked are those of the first file; a shorter file reads
// nothing more at its end.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Input {
  int fd;
  long length;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: reference_walk OUTPUT BYTES FILE:LENGTH...\n");
    return 2;
  }
  const long total = std::atol(argv[2]);
  std::vector<Input> inputs;
  long records = 0;
  for (int i = 3; i < argc; ++i) {
    char* colon = std::strrchr(argv[i], ':');
    if (!colon) return 2;
    *colon = 0;
    const int fd = ::open(argv[i], O_RDONLY);
    if (fd < 0) return 2;
    const long length = std::atol(colon + 1);
    if (inputs.empty()) records = ::lseek(fd, 0, SEEK_END) / length, ::lseek(fd, 0, SEEK_SET);
    inputs.push_back({fd, length});
  }
  std::vector<char> record(65536);
  char line[100];
  std::memset(line, 'x', sizeof line);

  const double t0 = now_ms();
  const int out = ::open(argv[1], O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (out < 0) return 2;
  long written = 0;
  for (long r = 1; r <= records; ++r) {
    for (const Input& in : inputs)
      if (::read(in.fd, record.data(), static_cast<std::size_t>(in.length)) < 0) return 3;
    const long due = total * r / records;
    while (due - written >= 100) {
      if (::write(out, line, 100) != 100) return 3;
      written += 100;
    }
  }
  if (total > written && ::write(out, line, static_cast<std::size_t>(total - written)) < 0) return 3;
  ::close(out);
  const double t1 = now_ms();
  std::printf("%.3f\n", t1 - t0);
  return 0;
}
