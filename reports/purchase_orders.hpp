// The print job of the purchase orders, on plain paper or on the
// pre-printed form: for the dialog's tender position, or for every
// position in turn, one order per supplier with the supplies it wins in
// the tender's comparison (the award rule), in the order the dialog asked
// for, each with its IVA and totals; and, unless the dialog asked for a
// test print, each order registered under the next folio before it prints.
//
// The supplies are walked once for the award of every position (the only
// walk that reads the inventory records), keeping a byte a supply, and
// once more for each order, reading only what its lines print. So an order
// of any size is registered with its sums before its first line, and none
// of its supplies is held in memory.
//
//   reports::PurchaseOrders orders{*this, dialog, reports::OrderForm::plain_paper};
//   ... once the dialog asked for a job:
//   orders.print_purchase_orders();
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "common/records/purchasing.hpp"
#include "common/routines.hpp"
#include "kits/catalogue/supply_group_index.hpp"
#include "kits/printing/print_job.hpp"
#include "kits/tender/award_rule.hpp"
#include "kits/tender/tender_suppliers.hpp"
#include "reports/order_dialog.hpp"
#include "reports/order_page.hpp"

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

  // The award of the job, made once for every position before the first
  // order: each supply's winner and IVA class, and the sums of each
  // position's order (element p; 0 unused).
  void award_supplies();
  std::array<OrderSums, rec::tender_positions + 1> awarded_sums{};
  // The order record registered for an order of these sums as the
  // dialog's values stand.
  rec::PurchaseOrderRecord order_record(const OrderSums& sums) const;

 private:
  // false when the job ends here.
  bool print_position(int position, const kits::TenderControl& tender);
  bool print_order_of(int position);
  bool open_order(const OrderSums& sums);
  OrderItem item_of(long slot, int position);
  bool supplier_of_position(int position, const kits::TenderControl& tender);
  void start_walk();
  long slot_of_entry(long n);
  void show_walk_progress(int position, long n);
  int iva_class_of(std::string_view iva_type) const;
  float rate_of_class(int iva_class) const;
  // The one computation of a line's total and of its share of the sums,
  // for the award and for the printing alike.
  double line_total_of(double quantity, double price);
  void add_line(OrderSums& sums, double line_total, int iva_class) const;
  void close_sums(OrderSums& sums);

  common::CommonRoutines& r_;
  OrderDialog& dialog_;
  kits::TenderSuppliers suppliers_;
  // One byte a walk entry: the position that won its supply (0: on no
  // order) and the supply's IVA class, so that an order's walk needs
  // neither the award nor the inventory record again.
  std::vector<std::uint8_t> awards_;
};

}  // namespace reports
