// Settings from the environment: defaults that work out of the box, and
// how each variable is read.
#include <unistd.h>

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "platform/settings.hpp"

namespace {

using Kind = pc::PrinterSetting::Kind;

// Feeds pc::Settings::load from a map in place of the process environment, so tests do not depend
// on the machine. A missing name gives nullopt and a name set to "" gives an empty text, which
// lets tests tell the two apart. The map is captured by reference and, when written in the call,
// lives only until that expression ends.
pc::Settings load(const std::map<std::string, std::string>& env) {
  return pc::Settings::load([&](const char* name) -> std::optional<std::string> {
    auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  });
}

TEST(Settings, DefaultsWorkWithoutAnyVariable) {
  const pc::Settings s = load({});
  // With no variables the data folder, and with it drive C and the printer file, falls back to the
  // current directory.
  const auto here = std::filesystem::current_path().string();
  EXPECT_EQ(s.data_folder, here);
  EXPECT_EQ(s.drive_folder('C'), here);
  EXPECT_EQ(s.printer.kind, Kind::File);
  EXPECT_EQ(s.printer.target, here + "/LPT1.PRN");
  // On Linux /proc/self/exe links to the running program, so the default is the folder of the test
  // program itself, wherever it is started from.
  EXPECT_EQ(s.bin_folder, std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
  EXPECT_EQ(s.poll_ms, 1);
  for (const char* p : {"\\KALUNE4\\GOMEXI", "\\KALUNE\\GOMEXI", "\\DUVANE\\PIRUTE", "VELMO", "VELMO2"})
    EXPECT_FALSE(s.outside_program(p).has_value()) << p;
}

TEST(Settings, FoldersFollowTheirVariables) {
  const pc::Settings s = load({{"COMPRAS_DATA", "/srv/compras"},
                               {"COMPRAS_DRIVE_C", "/mnt/c"},
                               {"COMPRAS_DRIVE_D", ""},
                               {"COMPRAS_BIN", "/opt/compras/bin"}});
  EXPECT_EQ(s.data_folder, "/srv/compras");
  EXPECT_EQ(s.drive_folder('c'), "/mnt/c");
  EXPECT_EQ(s.drive_folder('D'), "/srv/compras");  // empty is unset
  EXPECT_EQ(s.printer.target, "/srv/compras/LPT1.PRN");
  EXPECT_EQ(s.bin_folder, "/opt/compras/bin");
}

// The word before the colon picks the kind, and the rest is kept whole, spaces included, as in the
// lpr command. A bare path counts as a file, and an empty value gives LPT1.PRN in the data folder.
TEST(Settings, PrinterDestinations) {
  struct Case {
    std::string value;
    Kind kind;
    std::string target;
  };
  const Case cases[] = {
      {"file:/tmp/impresora.prn", Kind::File, "/tmp/impresora.prn"},
      {"device:/dev/usb/lp0", Kind::Device, "/dev/usb/lp0"},
      {"command:lpr -P matriz -o raw", Kind::Command, "lpr -P matriz -o raw"},
      {"/var/spool/lpt1", Kind::File, "/var/spool/lpt1"},
      {"", Kind::File, "/d/LPT1.PRN"},
  };
  for (const auto& c : cases) {
    const pc::Settings s = load({{"COMPRAS_DATA", "/d"}, {"COMPRAS_PRINTER", c.value}});
    EXPECT_EQ(s.printer.kind, c.kind) << c.value;
    EXPECT_EQ(s.printer.target, c.target) << c.value;
  }
}

TEST(Settings, PollLengthTakesOnlySensibleNumbers) {
  const std::pair<const char*, int> cases[] = {{"5", 5},  {"0", 0},   {"1000", 1000}, {"1001", 1},
                                               {"-3", 1}, {"abc", 1}, {"7ms", 1},     {"", 1}};
  for (auto [value, ms] : cases) EXPECT_EQ(load({{"COMPRAS_POLL_MS", value}}).poll_ms, ms) << value;
}

TEST(Settings, EscWaitTakesOnlySensibleNumbers) {
  EXPECT_EQ(load({}).esc_wait_ms, 30);
  const std::pair<const char*, int> cases[] = {{"150", 150}, {"1", 1},   {"2000", 2000}, {"0", 30},
                                               {"2001", 30}, {"-5", 30}, {"1e2", 30},    {"", 30}};
  for (auto [value, ms] : cases) EXPECT_EQ(load({{"COMPRAS_ESC_MS", value}}).esc_wait_ms, ms) << value;
}

TEST(Settings, OutsideProgramsByTheirDosNamesInAnyCase) {
  const pc::Settings s = load({{"COMPRAS_GOMEXI4", "insumos --mantener"},
                               {"COMPRAS_GOMEXI", "insumos"},
                               {"COMPRAS_PIRUTE", "respaldo"},
                               {"COMPRAS_VELMO", "menu-general"},
                               {"COMPRAS_VELMO2", ""}});
  EXPECT_EQ(s.outside_program("\\kalune4\\gomexi"), "insumos --mantener");
  EXPECT_EQ(s.outside_program("\\KALUNE\\GOMEXI"), "insumos");
  EXPECT_EQ(s.outside_program("\\DUVANE\\PIRUTE"), "respaldo");
  EXPECT_EQ(s.outside_program("Velmo"), "menu-general");
  EXPECT_FALSE(s.outside_program("VELMO2").has_value());
  EXPECT_FALSE(s.outside_program("\\DUVANE\\BETUXA").has_value());
}

TEST(Settings, AProgramOfTheSystemMayStandInOnlyForTheSuppliesMaintenance) {
  struct Case {
    const char* variable;
    const char* value;
    const char* dos_path;
    const char* stand_in;  // empty: none
  };
  const Case cases[] = {
      {"COMPRAS_GOMEXI4", "system:XEBUMA", "\\KALUNE4\\GOMEXI", "\\DUVANE\\XEBUMA"},
      {"COMPRAS_GOMEXI4", "system:xebuma", "\\kalune4\\gomexi", "\\DUVANE\\XEBUMA"},
      {"COMPRAS_GOMEXI4", "system:", "\\KALUNE4\\GOMEXI", ""},
      {"COMPRAS_GOMEXI4", "system:../sh", "\\KALUNE4\\GOMEXI", ""},
      {"COMPRAS_GOMEXI4", "system:XEBUMA -x", "\\KALUNE4\\GOMEXI", ""},
      {"COMPRAS_GOMEXI4", "system:PROGRAMAS", "\\KALUNE4\\GOMEXI", ""},  // 9 characters
      {"COMPRAS_GOMEXI4", "xebuma", "\\KALUNE4\\GOMEXI", ""},            // a command
      {"COMPRAS_GOMEXI", "system:XEBUMA", "\\KALUNE\\GOMEXI", ""},
      {"COMPRAS_VELMO", "system:BETUXA", "VELMO", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
    const pc::Settings s = load({{c.variable, c.value}});
    const auto stand_in = s.stand_in(c.dos_path);
    if (*c.stand_in) EXPECT_EQ(stand_in, c.stand_in);
    else EXPECT_FALSE(stand_in.has_value());
    // A "system:" text is never taken for a command.
    const bool command = std::string(c.value).rfind("system:", 0) != 0;
    EXPECT_EQ(s.outside_program(c.dos_path).has_value(), command);
  }
}

}  // namespace
