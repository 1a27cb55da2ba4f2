// The hand-over benchmark's reference: a program that does nothing but note
// the moment it starts and replace itself with the next copy of itself, as
// many times as PROBE_HOPS says (in the times file PROBE_TIMES, as the probes
// write it). Only the C library: the cost of an exec and nothing else.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

void stamp(const char* what) {
  const char* file = std::getenv("PROBE_TIMES");
  if (!file) return;
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  char line[64];
  const int n =
      std::snprintf(line, sizeof line, "%s %lld\n", what, static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
  const int fd = ::open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  (void)!::write(fd, line, static_cast<std::size_t>(n));
  ::close(fd);
}

}  // namespace

int main(int, char** argv) {
  stamp("painted");
  const char* left = std::getenv("PROBE_HOPS");
  const int hops = left ? std::atoi(left) : 0;
  if (hops <= 0) return 0;
  char next[16];
  std::snprintf(next, sizeof next, "%d", hops - 1);
  ::setenv("PROBE_HOPS", next, 1);
  stamp("leave");
  ::execl("/proc/self/exe", argv[0], static_cast<char*>(nullptr));
  return 1;
}
