// The two queries of one tender position: the quotation by supplier
// (SOBEKI: every requested supply at the price the position quoted, and the
// total quoted) and the current tender's awards (NUKEMI: the requested
// supplies the position wins under the award rule, at the winning price,
// and the total to order). They share the entry screen with the quotation
// header form, the position prompt through the tender-supplier box, the
// header display, the question before the list, the list and its end; what
// differs is a row of the table below.
//
// PositionQueryProgram is the program of either query (SOBEKI, NUKEMI).
#pragma once
#include <string>
#include <string_view>

#include "common/records/purchasing.hpp"
#include "common/routines.hpp"
#include "kits/orders/order_header_cells.hpp"
#include "kits/tender/award_rule.hpp"
#include "kits/tender/tender_control.hpp"
#include "kits/tender/tender_supplier_box.hpp"
#include "kits/tender/tender_suppliers.hpp"
#include "queries/catalogue_query.hpp"
#include "queries/quotation_list.hpp"

namespace queries {

struct PositionQueryKind {
  std::string_view header_left_text;  // row 3, column 3 of both screens
  std::string_view total_label;
  // The supplies the position wins, at the winning price (the award read
  // with the inventory's last cost); otherwise every requested supply at
  // the position's own price.
  bool won_supplies_only;
};

extern const PositionQueryKind quotation_by_supplier;  // SOBEKI
extern const PositionQueryKind current_tender_awards;  // NUKEMI

class PositionQuery {
 public:
  PositionQuery(common::CommonRoutines& routines, const PositionQueryKind& kind);

  kits::TenderControl control;
  kits::TenderSupplierBox supplier_box;
  kits::OrderHeaderCells header_cells;
  kits::AwardRule award;  // its reader reads the slots of the list
  QuotationList quotation;

  int leave_flag = 0;
  // Read at the position prompt.
  int tender_supplier_count = 0;
  std::string tender_number;
  int supplier_limit = 0;
  // The position chosen and its supplier (its record in suppliers.supplier).
  int position = 0;
  int supplier_number = 0;
  kits::TenderSuppliers suppliers;
  double quotation_total = 0;

  // The screen routine in its loop: the entry screen and the dialog, again
  // after each list, until the user leaves (leave_flag 1).
  void run_position_query();
  // The entry screen: the standard screen, the header form's labels and
  // its blanked cells.
  void paint_position_query_screen();
  // The prompt of steps 1 to 10: false when the user leaves with Esc.
  bool ask_tender_position();
  // The accepted position's supplier and quotation header, shown only.
  void show_quotation_header();
  // The list up to the end-of-list wait: false when a capital "C" at a
  // page pause leaves the program.
  bool list_position_supplies();

 private:
  void position_dialog();
  void read_tender_values();
  // The slot's line for this position: false when it is not listed; the
  // price as read (guarded) otherwise.
  bool take_slot(long slot, double& price);
  common::CommonRoutines& r_;
  const PositionQueryKind& kind_;
};

// A position query's program.
class PositionQueryProgram : public CatalogueQuery {
 public:
  PositionQueryProgram(pc::Platform& machine, const PositionQueryKind& kind)
      : CatalogueQuery(machine), query{*this, kind} {}

  PositionQuery query;

 private:
  // The query runs until the user leaves.
  void run_query() override {
    query.run_position_query();
    leave_flag = 1;
  }
};

}  // namespace queries
