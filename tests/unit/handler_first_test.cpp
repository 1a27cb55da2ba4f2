// The helper of the table of programs that install the run-time error
// handler first tells the two orders apart.
#include "tests/support/handler_first.hpp"

#include <gtest/gtest.h>

#include "common/records/record.hpp"

namespace {

using testing_support::Outcome;

// Four bytes long, so the "1234" written below is exactly one record.
struct SmallRecord : rec::RecordBytes<4> {};

// The handler is in place when the open is refused, so the program can deal with the error and
// still end to the operating system.
class InstallsFirst : public common::CommonRoutines {
 public:
  using CommonRoutines::CommonRoutines;
  void run() override {
    install_error_handler();
    open_file<SmallRecord>(23, "DATOS.DAT");
    end_to_os();
  }
};

// The refusal comes before any handler exists, so the run ends as fatal and never reaches the
// install.
class OpensFirst : public common::CommonRoutines {
 public:
  using CommonRoutines::CommonRoutines;
  void run() override {
    open_file<SmallRecord>(23, "DATOS.DAT");
    install_error_handler();
    end_to_os();
  }
};

template <typename Program>
testing_support::FirstOpenRefused run() {
  testing_support::TestRig rig;
  rig.write_file("DATOS.DAT", std::string_view("1234"));
  return testing_support::run_with_first_open_refused(rig,
                                                      [](pc::Platform& p) { return std::make_unique<Program>(p); });
}

TEST(HandlerFirst, TellsAProgramThatInstallsTheHandlerFirstFromOneThatOpensFirst) {
  const auto first = run<InstallsFirst>();
  EXPECT_TRUE(first.showed_pd);
  EXPECT_EQ(first.outcome.kind, Outcome::Kind::EndToOs);

  const auto late = run<OpensFirst>();
  EXPECT_FALSE(late.showed_pd);
  EXPECT_EQ(late.outcome.kind, Outcome::Kind::Fatal);
  // A search fixed at position 0 tests only the start of the message: the text and error 70, not
  // what follows.
  EXPECT_EQ(late.outcome.message.rfind("Error en los datos  70 ", 0), 0u) << late.outcome.message;
}

}  // namespace
