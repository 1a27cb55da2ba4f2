// MUTAXE: the purchase orders of the current tender printed onto the
// company's pre-printed order form, registered as KIVOLE registers them;
// from the menu (F7).
#pragma once
#include "reports/order_program.hpp"

namespace reports {

class Mutaxe : public OrderProgram {
 public:
  explicit Mutaxe(pc::Platform& machine) : OrderProgram(machine, OrderForm::preprinted_form) {}
};

}  // namespace reports
