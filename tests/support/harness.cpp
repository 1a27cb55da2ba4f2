#include "tests/support/harness.hpp"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

#include "tests/support/file_bytes.hpp"

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    // The process id keeps test processes running side by side apart, and the atomic counter
    // separates the folders within one process.
    auto p = base / ("compras-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    if (std::filesystem::create_directory(p, ec)) {
      path_ = p;
      return;
    }
    // A folder already there makes create_directory return false without an error, so the loop
    // tries the next number; other errors would repeat forever, hence the throw.
    if (ec && ec != std::errc::file_exists) throw std::runtime_error("cannot create test folder");
  }
}

TempDir::~TempDir() {
  // The error_code overload does not throw on a failed removal, which in a destructor would end
  // the test process.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string to_string(Outcome::Kind k) {
  switch (k) {
    case Outcome::Kind::Returned:
      return "Returned";
    case Outcome::Kind::HandOver:
      return "HandOver";
    case Outcome::Kind::EndToOs:
      return "EndToOs";
    case Outcome::Kind::Fatal:
      return "Fatal";
    case Outcome::Kind::Replace:
      return "Replace";
    case Outcome::Kind::KeysExhausted:
      return "KeysExhausted";
  }
  return "?";
}

// A fixed date keeps screens and printouts repeatable; the tests expect it as 26-Dic-2026.
TestRig::TestRig() { clock.fix(pc::Date{2026, 12, 26}); }

TestRig::~TestRig() { files.close_all(); }

Outcome TestRig::run(common::CommonRoutines& program, std::string_view script) {
  return run([&] { program.run(); }, script);
}

Outcome TestRig::run(const std::function<void()>& body, std::string_view script) {
  if (!script.empty()) keys.type(script);
  try {
    body();
  } catch (const pc::ProgramExit& e) {
    Outcome o;
    switch (e.kind) {
      case pc::ProgramExit::Kind::HandOver:
        o.kind = Outcome::Kind::HandOver;
        break;
      case pc::ProgramExit::Kind::EndToOs:
        o.kind = Outcome::Kind::EndToOs;
        break;
      case pc::ProgramExit::Kind::Fatal:
        o.kind = Outcome::Kind::Fatal;
        break;
      case pc::ProgramExit::Kind::Replace:
        o.kind = Outcome::Kind::Replace;
        break;
    }
    o.target = e.target;
    o.message = e.message;
    return o;
  } catch (const pc::KeyScriptExhausted&) {
    return Outcome{Outcome::Kind::KeysExhausted, {}, {}};
  }
  return Outcome{};
}

std::string TestRig::row(int r, int col, int width) const { return pc::row_text(console.screen(), r, col, width); }
std::string TestRig::screen_text() const { return pc::screen_text(console.screen()); }

std::vector<std::uint8_t> TestRig::read_file(const std::string& name) const { return slurp_bytes(path(name)); }

void TestRig::write_file(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  // Truncation matters when the new content is shorter, as old bytes would otherwise remain at the
  // end.
  std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TestRig::write_file(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool TestRig::exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

}  // namespace testing_support
