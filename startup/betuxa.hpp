// The main menu: the hub every program hands back to. It shows the menu
// screen, lets the user choose a program through the pull-downs or a
// function key, hands over to it, runs the supplies maintenance as a child,
// and is the one place from which the user leaves the system.
#pragma once
#include <array>
#include <string_view>

#include "common/routines.hpp"
#include "startup/line_edit.hpp"
#include "startup/menu_drawing.hpp"

namespace startup {

class Betuxa : public common::CommonRoutines {
 public:
  explicit Betuxa(pc::Platform& machine) : common::CommonRoutines(machine) {}

  void run() override;

  // The pull-downs of the tree.
  enum Pulldown { Main, A, A3, C, C1, C3, C4, R, R1, R2, R3, R4, R41, M, M1, pulldown_count };

  MenuDrawing menu{*this};
  LineEdit line_edit{*this};

  std::array<int, pulldown_count> pulldown_selection{};
  std::array<int, pulldown_count> pulldown_drawn{};
  // One saved screen per pull-down level (1 to 3).
  std::array<pc::ScreenBuffer, 3> level_buffer{};
  int no_retrace_flag = 1;
  int menu_key = 0;

 private:
  // Where a pull-down leaves its caller.
  enum class Next { Back, ToMain, Restart };

  void start_menu();
  void main_pulldown_loop();
  void run_menu_pulldown(Pulldown p);
  Next open_pulldown(Pulldown p, Pulldown parent, int level);
  bool function_key_action(int selection);
  bool hand_over_to(std::string_view program);
  void run_supplies_maintenance();
  [[noreturn]] void leave_with_esc();
  [[noreturn]] void leave_with_f8();
  void write_start_flag();
};

}  // namespace startup
