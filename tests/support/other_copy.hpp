// Another copy of the system on the same data folder, as a real process: a
// forked child that runs a body of its own while the test goes on. The two
// talk in lines (say / hear), so a test can stop either at the point it
// wants; the child's exit status is its last word.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

#include "platform/files.hpp"

namespace testing_support {

class OtherCopy {
 public:
  using Body = std::function<int(OtherCopy& self)>;
  // The child's record files are its own: no descriptor of this process's
  // open files comes along (their locks belong to them, and a descriptor
  // kept would keep them held).
  explicit OtherCopy(const Body& body);
  // A copy that works on record files of its own over the settings' folder.
  using Script = std::function<int(pc::RecordFiles& files, OtherCopy& self)>;
  OtherCopy(const pc::Settings& settings, const Script& script);
  ~OtherCopy();
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;

  void say(const std::string& line);
  // The next line of the other side; empty when it has ended.
  std::string hear();
  // The exit status, or -1 when it ended by a signal.
  int wait();

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  bool ended_ = false;
};

}  // namespace testing_support
