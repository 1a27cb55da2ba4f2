#include "reports/nebazu.hpp"

#include "common/records/purchasing.hpp"
#include "common/text.hpp"
#include "kits/files/company_file.hpp"
#include "kits/tender/quotation_columns.hpp"
#include "kits/tender/tender_control.hpp"
#include "platform/cp437.hpp"
#include "reports/supply_columns.hpp"

namespace reports {

namespace mode = common::print_mode;
using namespace pc::literals;

namespace {
constexpr auto requested_header = "Cotización solicitada"_cp;
// The tender number is shown again once the cost is answered.
constexpr TwoQuestionDialog requested_quotation{
    .header_left_text = requested_header,
    .second_label = "IMPRIME COSTO",
    .second = {kits::second_question_cell, " Imprime costo actual ?.  1=SI  0=NO.  Enter=1.  ESC=regresar. ", "", ""},
    .tender_number_again = true};
// Without the current cost: a line to write it on.
constexpr SupplyColumn cost_to_write_columns[] = {{3, SupplyField::code},
                                                  {11, SupplyField::quantity},
                                                  {21, SupplyField::unit},
                                                  {26, SupplyField::price_to_write},
                                                  {37, SupplyField::description}};
}  // namespace

void Nebazu::run() {
  open_report_files();
  requested_quotation_dialog();
  // Channel 22 is none of this program's: it is left as it stands.
  files.end_program();
}

void Nebazu::requested_quotation_dialog() { two_question_dialog(requested_quotation, print_cost); }

void Nebazu::print_run() {
  cost_total = 0;
  pages.heading = {kits::heading::requested_quotation, kits::tender_number_tail(tender_number),
                   kits::quotation_box_head()};
  pages.start_report_run();
  print_listed_supplies(
      records, 0,
      [this](long slot) {
        records.read_inventory(slot);
        return StoredFigures{records.tender_line.get(rec::TenderLineRecord::requested_quantity),
                             kits::price_as_read(records.inventory().get(rec::InventoryRecord::last_cost))};
      },
      [this](double quantity, double cost) {
        print_detail_line(quantity, cost);
        cost_total += to_cents(cost * quantity);
      });
  if (report_printed == 1) {
    if (print_cost == 1) pages.line.mode(mode::emphasized).number_at(22, "##,###,###.##", cost_total).end();
    pages.line.mode(mode::normal).end();
    pages.line.number_at(10, "TOTAL: #### INSUMOS", supplies_listed).end();
    pages.fill_report_end();
  }
  job.end_print_job();
}

void Nebazu::print_detail_line(double quantity, double cost) {
  const std::span<const SupplyColumn> columns = print_cost == 1 ? quotation_line_columns : cost_to_write_columns;
  pages.line.mode(mode::normal);
  print_supply_columns(pages.line, columns, records.supply, {quantity, cost});
  pages.line.end();
}

}  // namespace reports
