// KIVOLE: the purchase orders of the current tender on plain paper, each
// registered under the next folio unless the user asks for a test print;
// from the menu (F6).
#pragma once
#include "reports/order_program.hpp"

namespace reports {

class Kivole : public OrderProgram {
 public:
  explicit Kivole(pc::Platform& machine) : OrderProgram(machine, OrderForm::plain_paper) {}
};

}  // namespace reports
