#include "queries/havetu.hpp"

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace queries {

using namespace pc::literals;

namespace {
constexpr auto bar = "│"_cp;
// The bars between the columns of a line, and the column heads.
constexpr int column_bars[] = {9, 32, 43, 48, 58, 68, 73};
constexpr kits::ListHead heads[] = {{2, " INSUMO"},     {10, "     DESCRIPCION      "},
                                    {33, "P.ANALISIS"}, {44, "UNID"},
                                    {49, "  FACTOR "},  {59, " P.COMPRA"},
                                    {69, "UNID"},       {74, "FECHA "}};

std::string_view factor_mask(double factor) {
  if (factor > 9999999) return "#########";
  if (factor > 999999) return "#######.#";
  if (factor > 99999) return "######.##";
  return "#####.###";
}

std::string_view price_mask(double price) {
  if (price > 9999999) return "#########";
  if (price > 999999) return "#######.#";
  return "######.##";
}
}  // namespace

Havetu::Havetu(pc::Platform& machine) : CommonRoutines(machine), screen(*this, {column_bars, heads}) {}

void Havetu::run() {
  install_error_handler();
  leave_flag = 0;
  group_index.group_index_built = 0;
  catalogue.open_supplies_file();
  files.open_purchasing_files();
  while (leave_flag == 0) catalogue_query();
  reset_text_window();
  files.end_program();
}

void Havetu::catalogue_query() {
  reset_text_window();
  range.paint_catalogue_dialog("Consulta insumos");
  if (range.ask_catalogue_range() == kits::CatalogueRange::Answer::leave) {
    leave_flag = 1;
    return;
  }
  list_catalogue();
  list.end_list();
}

void Havetu::paint_catalogue_list_screen() {
  screen.paint_list_screen("Catálogo de insumos"_cp);
  set_normal_text();
}

// Every way out of the list, its end or "C" at a pause, leads back to a
// freshly painted dialog.
void Havetu::list_catalogue() {
  paint_catalogue_list_screen();
  if (range.by_name() && !group_index.build_supply_group_index()) return;
  supplies_listed = 0;
  something_listed = false;
  range.start_walk();
  list.start_list();
  const long last = range.walk_last();
  for (long r = range.walk_first(); r <= last; ++r) {
    if (!range.walk_entry(r)) continue;
    if (range.subgroup_title) {
      if (list.list_page_cancelled()) return;
      print_line_end();
      if (list.list_page_cancelled()) return;
      show_subgroup_title(*range.subgroup_title);
    }
    if (list.list_page_cancelled()) return;
    something_listed = true;
    show_supply_line();
    ++supplies_listed;
  }
  if (something_listed && !show_closing_lines()) return;
  list.wait_end_of_list();
}

void Havetu::show_subgroup_title(const std::string& title) {
  set_color_14_1();
  std::string line(bar);
  line += std::string(11, ' ');
  line += title;
  line.resize(79, ' ');  // blanks up to column 79
  line += bar;
  print_text(line);
  print_line_end();
  normal_colours();
}

// Values as stored, neither bounded nor rounded beyond their masks.
void Havetu::show_supply_line() {
  const rec::SupplyRecord& s = range.supply;
  date_text = s.get(s.last_purchase_date);
  validate_date();
  const double analysis_price = s.get(s.analysis_price);
  const double factor = s.get(s.conversion_factor);
  const double price = s.get(s.purchase_price);
  const std::string cells[] = {
      s.get(s.supply_code),
      common::mid(s.get(s.description), 1, 22),
      common::format_mask_in_cell("#####.####", analysis_price),
      s.get(s.analysis_unit),
      common::format_mask_in_cell(factor_mask(factor), factor),
      common::format_mask_in_cell(price_mask(price), price),
      s.get(s.purchase_unit),
      entry_error == 0 ? date_text : std::string(6, ' '),
  };
  set_color_14_0();
  std::string line(bar);
  for (const std::string& cell : cells) {
    line += cell;
    line += bar;
  }
  print_text(line);
  print_line_end();
  normal_colours();
}

bool Havetu::show_closing_lines() {
  if (!screen.print_paused_border(list)) return false;
  set_color_14_1();
  print_text(common::format_mask_in_cell("TOTAL: ##### INSUMOS", static_cast<double>(supplies_listed)));
  set_color_7_0();
  return true;
}

}  // namespace queries
