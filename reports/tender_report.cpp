#include "reports/tender_report.hpp"

#include "common/numbers.hpp"
#include "common/records/channels.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"
#include "reports/supply_columns.hpp"

namespace reports {

namespace mode = common::print_mode;
using namespace pc::literals;

namespace {

constexpr auto box_top =
    "╒═══════╤═════════╤════╤════════════════════════════════════════╤════════════╤════════════╤════════════╤════════════╤════════════╤═╕"_cp;
constexpr auto box_caption =
    "│ INSUMO│ CANTIDAD│UNID│         DESCRIPCION DEL INSUMO         │PROVEEDOR 1 │PROVEEDOR 2 │PROVEEDOR 3 │PROVEEDOR 4 │PROVEEDOR 5 │B│"_cp;
constexpr auto box_bottom =
    "└───────┴─────────┴────┴────────────────────────────────────────┴────────────┴────────────┴────────────┴────────────┴────────────┴─┘"_cp;

constexpr common::Cell order_cell{11, 13, 1, {15, 0}, common::whole_number_field};
constexpr kits::ReportQuestion order_question{order_cell, kits::order_by_name_help, "NOMBRE", "NUMERO"};
constexpr auto amount_mask = "#,###,###.##";
// What both detail lines start with; the positions' figures follow.
constexpr SupplyColumn tender_supply_columns[] = {{3, SupplyField::code},
                                                  {11, SupplyField::quantity, "######.##"},
                                                  {21, SupplyField::unit},
                                                  {26, SupplyField::description}};
// Column of tender position p's figure: base + 13 x (p - 1).
int position_column(int base, int p) { return base + 13 * (p - 1); }

}  // namespace

// One row per report, in the order of TenderReportKind.
const TenderReport::Table& TenderReport::table_of(TenderReportKind kind) {
  static const Table tables[] = {
      {"Resultado concurso", "CONCURSO DE PROVEEDORES", kits::heading::tender_result, false, 7},
      {"Comparativo precios", "COMPARATIVO DE PRECIOS", kits::heading::comparative_quotation, true, 4},
  };
  return tables[static_cast<std::size_t>(kind)];
}

TenderReport::TenderReport(pc::Platform& machine, TenderReportKind kind)
    : SupplyReport(machine), kind_(kind), table_(table_of(kind)) {}

void TenderReport::run() {
  open_report_files();
  tender_result_dialog();
  files.end_program();
}

void TenderReport::paint_tender_screen() {
  paint_standard_screen(table_.header_left_text);
  set_color(7);
  set_color_14_4();
  print_at(7, 10, table_.screen_caption);
  set_color_14_1();
  print_at(9, 2, "CONCURSO  ");
  print_at(9, 25, "FECHA    ");
  set_color_1_7();
  print_at(11, 2, "ORDENADO  ");
  normal_colours();
  print_at(order_cell.row, order_cell.col, " ");
  normal_colours();

  control.read_tender_control();
  tender_supplier_count = control.supplier_count;
  tender_number = control.record.get(control.record.tender_number);
  tender_date = control.record.get(control.record.tender_date);
  supplier_limit = tender_suppliers.read_supplier_limit();
  kits::show_tender_label(*this, tender_number);
  set_color_1_7();
  print_at(9, 13, tender_number);
  normal_colours();
  // Shown only: the file keeps its blanks.
  if (tender_date == "      ") tender_date = common::aammdd(today());
  set_color_1_7();
  print_at(9, 35, tender_date);
  normal_colours();
}

void TenderReport::tender_result_dialog() {
  for (;;) {
    paint_tender_screen();
    const kits::ReportChoice order = cells.ask_report_choice(order_question);
    if (order == kits::ReportChoice::back) return;
    if (order == kits::ReportChoice::zero) walk.walk_by_number();
    normal_colours();
    blank_row_23();
    if (!dialog_tail.ready_to_print(order)) continue;
    print_run();
  }
}

void TenderReport::clear_print_values() {
  award.tender_supplier_count = tender_supplier_count;
  award.clear_award_values();
  totals.clear();
  supplies_listed = 0;
  report_printed = 0;
  pages.heading = {
      table_.heading, kits::tender_number_tail(tender_number), {box_top.str(), box_caption.str(), box_bottom.str()}};
  pages.start_report_run();
}

void TenderReport::print_run() {
  clear_print_values();
  walk.start_reads(award.records);
  for (long i = walk.first; i <= walk.last; ++i) {
    job.show_print_progress(i, walk.last);
    // A cancel leaves the loop but not the run: the reads are ended and the closing part still
    // prints, with totals over the supplies listed so far.
    if (job.cancelled_at_pause()) break;
    print_supply(walk.slot_of(i));
  }
  walk.end_reads(award.records);
  closing_part();
  job.end_print_job();
}

bool TenderReport::print_supply(long slot) {
  award.supply_slot = slot;
  if (!award.pick_lowest_quote()) return false;
  if (kind_ == TenderReportKind::result) award.add_quotes_to_supplier_totals();
  if (!table_.prints_every_requested_supply && award.best_position == 0) return false;
  pages.advance_report_line();
  report_printed = 1;
  const bool result = kind_ == TenderReportKind::result;
  const double quantity = totals.add_supply(award, result);
  if (result) print_result_line(quantity);
  else print_comparison_line(quantity);
  ++supplies_listed;
  return true;
}

void TenderReport::print_supply_columns(double quantity) {
  pages.line.mode(mode::condensed);
  reports::print_supply_columns(pages.line, tender_supply_columns, award.records.supply, {quantity});
}

void TenderReport::print_result_line(double quantity) {
  const int best = award.best_position;
  print_supply_columns(quantity);
  pages.line.mode(mode::condensed)
      .number_at(position_column(68, best), amount_mask, award.position_price.at(static_cast<std::size_t>(best)));
  pages.line.number_at(133, "#", best).mode(mode::normal).end();
}

void TenderReport::print_comparison_line(double quantity) {
  print_supply_columns(quantity);
  for (int k = 1; k <= tender_supplier_count; ++k)
    pages.line.number_at(position_column(67, k), amount_mask, award.position_price.at(static_cast<std::size_t>(k)));
  pages.line.number_at(132, "#", award.best_position).end();
}

void TenderReport::closing_part() {
  if (report_printed == 0) return;
  const kits::LowestTotal lowest =
      award.pick_lowest_total(kind_ == TenderReportKind::result ? award.all_quotation_totals : totals.positions);
  // A block that would run off the sheet starts a page of its own.
  if (!pages.lines_fit_on_page(table_.totals_lines)) pages.force_new_page();
  if (kind_ == TenderReportKind::result) print_result_totals(lowest);
  else print_comparison_totals(lowest);
  print_supplier_list();
  pages.fill_report_end();
}

void TenderReport::print_result_totals(const kits::LowestTotal& lowest) {
  pages.line.mode(mode::condensed).number_at(6, "#### INSUMOS", supplies_listed).mode(mode::normal);
  pages.line.mode(mode::condensed_double_strike).text_at(28, "TOTALES POR PROVEEDOR  :");
  for (int k = 1; k <= rec::tender_positions; ++k)
    pages.line.number_at(position_column(69, k), amount_mask, totals.won.at(static_cast<std::size_t>(k)));
  pages.line.number_at(134, "#", lowest.position).end();
  pages.line.end();
  pages.line.text_at(25, "ORDEN DE COMPRA        :");
  for (int k = 1; k <= rec::tender_positions; ++k) pages.line.text_at(position_column(66, k), std::string(12, '_'));
  pages.line.mode(mode::normal).end();
  pages.line.mode(mode::condensed_double_strike).end();
  pages.line.text_at(25, "TOTAL MEJOR OPCION     :").number_at(53, amount_mask, totals.best_option).end();
  pages.line.text_at(25, "TOTAL A PRECIO ANTERIOR:").number_at(53, amount_mask, totals.previous_cost).end();
  pages.line.text_at(25, "PROVEEDOR MAS BAJO     :").number_at(53, amount_mask, lowest.total).mode(mode::normal).end();
}

void TenderReport::print_comparison_totals(const kits::LowestTotal& lowest) {
  pages.line.mode(mode::condensed).number_at(6, "#### INSUMOS", supplies_listed);
  pages.line.mode(mode::condensed_double_strike).text_at(27, "TOTALES POR PROVEEDOR  :");
  for (int k = 1; k <= tender_supplier_count; ++k)
    pages.line.number_at(position_column(68, k), amount_mask, totals.positions.at(static_cast<std::size_t>(k)));
  pages.line.number_at(133, "#", lowest.position).end();
  pages.line.mode(mode::condensed_double_strike).end();
  pages.line.text_at(25, "TOTAL A PRECIO ANTERIOR:").number_at(53, amount_mask, totals.previous_cost).end();
  pages.line.text_at(25, "TOTAL MEJOR OPCION     :")
      .number_at(53, amount_mask, totals.best_option)
      .mode(mode::normal)
      .end();
}

void TenderReport::print_supplier_list() {
  // The list starts a page of its own when it might not end on this one.
  if (pages.report_line + 5 > 50) pages.force_new_page();
  pages.line.mode(mode::condensed).text(" ").end();
  list_each_tender_supplier([this](int position, int supplier) {
    const std::string text = common::format_mask_in_cell(
        "PROVEEDOR #  #### ", {static_cast<double>(position), static_cast<double>(supplier)});
    pages.line.text_at(25, text).text(tender_suppliers.supplier.get(tender_suppliers.supplier.name)).end();
    return true;
  });
}

}  // namespace reports
