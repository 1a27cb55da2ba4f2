// The two purchase order programs, KIVOLE (plain paper) and MUTAXE (the
// pre-printed form): one dialog and one print job, on the paper of their
// form. Their start and end: the handler first, the catalogue and the
// purchasing files, the company's IVA rates and exchange rate; dialogs and
// jobs until Esc at the position question; the files closed and the menu.
#pragma once
#include "common/routines.hpp"
#include "kits/catalogue/supplies_catalogue.hpp"
#include "kits/files/purchasing_files.hpp"
#include "reports/order_dialog.hpp"
#include "reports/purchase_orders.hpp"

namespace reports {

class OrderProgram : public common::CommonRoutines {
 public:
  OrderProgram(pc::Platform& machine, OrderForm form)
      : CommonRoutines(machine), files(*this), catalogue(*this), dialog(*this, form), orders(*this, dialog, form) {}

  void run() override;

  kits::PurchasingFiles files;
  kits::SuppliesCatalogue catalogue;
  OrderDialog dialog;
  PurchaseOrders orders;
};

}  // namespace reports
