/*
 * Forks a child joined to the parent by two pipes, one for each direction, so both sides use the
 * same line calls. The child runs its body inside the constructor and never returns from it; the
 * parent's destructor kills and reaps a child that was not waited for.
 */
#include "tests/support/other_copy.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

OtherCopy::OtherCopy(const Body& body) {
  int down[2], up[2];
  if (::pipe(down) != 0 || ::pipe(up) != 0) throw std::runtime_error("pipe");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    in_ = down[0];
    out_ = up[1];
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != in_ && fd != out_) ::close(fd);
    int status = 99;
    // A throw must not leave the child, or it would carry on the test as a second process.
    try {
      status = body(*this);
    } catch (...) {
      status = 98;
    }
    ::_exit(status);
  }
  ::close(down[0]);
  ::close(up[1]);
  out_ = down[1];
  in_ = up[0];
}

OtherCopy::OtherCopy(const pc::Settings& settings, const Script& script)
    : OtherCopy([&settings, &script](OtherCopy& self) {
        pc::RecordFiles files(settings);
        return script(files, self);
      }) {}

OtherCopy::~OtherCopy() {
  if (pid_ > 0 && !ended_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  ::close(in_);
  ::close(out_);
}

void OtherCopy::say(const std::string& line) {
  const std::string l = line + "\n";
  (void)!::write(out_, l.data(), l.size());
}

std::string OtherCopy::hear() {
  std::string line;
  // Byte by byte, so the following line stays in the pipe for the next call.
  char c;
  while (::read(in_, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

int OtherCopy::wait() {
  int status = 0;
  ::waitpid(pid_, &status, 0);
  ended_ = true;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
