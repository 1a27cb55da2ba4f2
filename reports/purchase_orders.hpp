// The print job of the purchase orders, on plain paper or on the
// pre-printed form: for the dialog's tender position, or for every
// position in turn, one order per supplier with the supplies it wins in
// the tender's comparison (the award rule), in the order the dialog asked
// for, each with its IVA and totals; and, unless the dialog asked for a
// test print, each order registered under the next folio before it prints.
//
//   reports::PurchaseOrders orders{*this, dialog, reports::OrderForm::plain_paper};
//   ... once the dialog asked for a job:
//   orders.print_purchase_orders();
#pragma once
#include "common/records/purchasing.hpp"
#include "common/routines.hpp"
#include "kits/tender/award_rule.hpp"
#include "reports/order_dialog.hpp"
#include "reports/order_page.hpp"
#include "kits/printing/print_job.hpp"
#include "kits/catalogue/supply_group_index.hpp"
#include "kits/tender/tender_suppliers.hpp"

namespace reports {

class PurchaseOrders {
 public:
  PurchaseOrders(common::CommonRoutines& routines, OrderDialog& dialog, OrderForm form);

  kits::AwardRule award;
  OrderPage page;
  kits::PrintJob job;
  // Index 085: built at the first job by name of the run, kept open for
  // the later ones.
  kits::SupplyGroupIndex group_index;
  // Positions of the tender in this job (its supplier count) and
  // supplier_limit, read at the job's start.
  int position_count = 0;
  int supplier_limit = 0;

  // The job, from the printer box's "1" to its end (the caller repaints
  // the order screen): every position's order, or up to a cancel at the
  // pause before an order, or up to an order the order file has no folio
  // left for ("No hay espacio").
  void print_purchase_orders();

  // The supplies position `position` wins, in the walk's order, with the
  // order's sums.
  Order collect_order(int position);
  // The order record registered for the order as the dialog's values
  // stand.
  rec::PurchaseOrderRecord order_record(const Order& order) const;

 private:
  // false when the job ends here.
  bool print_position(int position, const kits::TenderControl& tender);
  bool supplier_of_position(int position, const kits::TenderControl& tender);
  long slot_of_entry(long n);
  void show_walk_progress(int position, long n);
  float iva_rate_of(std::string_view iva_type) const;

  common::CommonRoutines& r_;
  OrderDialog& dialog_;
  kits::TenderSuppliers suppliers_;
};

}  // namespace reports
