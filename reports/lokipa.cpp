#include "reports/lokipa.hpp"

#include "common/records/channels.hpp"
#include "platform/cp437.hpp"
#include "reports/supply_columns.hpp"

namespace reports {

namespace mode = common::print_mode;
using namespace pc::literals;

namespace {
constexpr TwoQuestionDialog price_request{
    .header_left_text = "Solicitud de precios",
    .second_label = "POR PROVEEDOR",
    .second = {kits::second_question_cell, " 0=Lista por cada proveedor en concurso  1=Una sola lista.  Enter=1. ",
               "UNA SOLA", "TODAS"},
    .tender_number_again = false};

constexpr auto box_top = "╒═══════╤══════════╤═════════╤════╤═════════════════════════════════════════╕"_cp;
constexpr auto box_caption = "│ INSUMO│COSTO/UNIT│ CANTIDAD│UNID│         DESCRIPCION DEL INSUMO          │"_cp;
constexpr auto box_bottom = "└───────┴──────────┴─────────┴────┴─────────────────────────────────────────┘"_cp;

// Under the box head: the price is the supplier's to write in.
constexpr SupplyColumn price_request_columns[] = {{3, SupplyField::code},
                                                  {11, SupplyField::price_to_write},
                                                  {22, SupplyField::quantity},
                                                  {32, SupplyField::unit},
                                                  {37, SupplyField::description}};
}  // namespace

void Lokipa::run() {
  open_report_files();
  tender_suppliers.read_supplier(1);
  company_fax = tender_suppliers.supplier.get(tender_suppliers.supplier.fax);
  price_request_dialog();
  files.end_program();
}

void Lokipa::price_request_dialog() { two_question_dialog(price_request, one_list); }

void Lokipa::print_run() {
  if (one_list) {
    print_list(1, kits::open_supplier_tail(tender_number));
  } else {
    list_each_tender_supplier([this](int position, int supplier) {
      const std::string name = tender_suppliers.supplier.get(tender_suppliers.supplier.name);
      return print_list(position, kits::supplier_tail(tender_number, supplier, name));
    });
  }
  job.end_print_job();
}

bool Lokipa::print_list(int position, const kits::HeadingTail& tail) {
  pages.heading = {kits::heading::price_request, tail, {box_top.str(), box_caption.str(), box_bottom.str()}};
  pages.start_report_run();
  print_listed_supplies(
      records, position,
      [this](long) {
        return StoredFigures{records.tender_line.get(rec::TenderLineRecord::requested_quantity), 0};
      },
      [this](double quantity, double) { print_detail_line(quantity); });
  if (report_printed == 0) return false;
  pages.line.mode(mode::normal).end();
  pages.line.number_at(10, "TOTAL: #### INSUMOS     ", supplies_listed).mode(mode::emphasized);
  pages.line.text("FAVOR DE ENVIAR AL FAX ").text(company_fax).mode(mode::normal).end();
  pages.fill_report_end();
  return true;
}

void Lokipa::print_detail_line(double quantity) {
  pages.line.mode(mode::normal);
  print_supply_columns(pages.line, price_request_columns, records.supply, {quantity});
  pages.line.end();
}

}  // namespace reports
