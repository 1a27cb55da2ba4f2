#include "kits/tender/tender_supplier_box.hpp"

#include "common/numbers.hpp"
#include "kits/tender/tender_control.hpp"
#include "kits/tender/tender_suppliers.hpp"
#include "platform/cp437.hpp"

namespace kits {

using namespace pc::literals;

namespace {
constexpr auto title_line = "│       PROVEEDORES EN CONCURSO       │"_cp;
constexpr auto numbered_row = "│ │                                   │"_cp;
constexpr auto plain_row = "│                                     │"_cp;
static_assert(title_line.size() == 39 && numbered_row.size() == 39 && plain_row.size() == 39);
constexpr int box_col = 40;
constexpr std::size_t name_width = 30;
}  // namespace

const TenderSupplierBox::Table& TenderSupplierBox::table_of(Layout layout) {
  static const Table standard{.top_row = 12, .title = title_line, .position_row = numbered_row, .row_colours = true};
  static const Table standalone{.top_row = 6, .title = {}, .position_row = plain_row, .row_colours = false};
  return layout == Layout::Standard ? standard : standalone;
}

TenderSupplierBox::TenderSupplierBox(common::CommonRoutines& routines, Layout layout)
    : r_(routines), table_(table_of(layout)) {}

TenderSupplierBox::Entry TenderSupplierBox::entry_of(int supplier_number, int supplier_limit) {
  Entry e;
  TenderSuppliers suppliers{r_};
  if (!suppliers.in_use(supplier_number, supplier_limit)) return e;
  suppliers.read_supplier(supplier_number);
  e.number = supplier_number;
  e.name = suppliers.supplier.get(suppliers.supplier.name).substr(0, name_width);
  return e;
}

void TenderSupplierBox::show_tender_supplier_box() {
  r_.save_screen(no_retrace_flag_, r_.screen_buffer);
  const int supplier_limit = TenderSuppliers{r_}.read_supplier_limit();
  TenderControl control{r_};
  control.read_tender_control();
  draw(control.suppliers(), supplier_limit);
}

void TenderSupplierBox::hide_tender_supplier_box() { r_.restore_screen(no_retrace_flag_, r_.screen_buffer); }

void TenderSupplierBox::ask_beside_box(const common::Cell& cell, std::string_view help) {
  r_.help_text = std::string(help);
  r_.show_help_line();
  show_tender_supplier_box();
  r_.ask_cell(cell);
  hide_tender_supplier_box();
  r_.normal_colours();
}

void TenderSupplierBox::draw_standalone_box() { draw({}, 0); }

void TenderSupplierBox::draw(const std::array<std::int16_t, rec::tender_positions>& suppliers, int supplier_limit) {
  const Table& t = table_;
  if (t.row_colours) r_.set_color_14_4();
  int row = t.top_row;
  r_.print_at(row++, box_col, common::box_rule({}, t.title.empty() ? t.position_row : t.title));
  if (!t.title.empty()) {
    r_.print_at(row++, box_col, t.title);
    r_.print_at(row++, box_col, common::box_rule(t.title, t.position_row));
  }
  const int first_position_row = row;
  for (int p = 1; p <= rec::tender_positions; ++p) r_.print_at(row++, box_col, t.position_row);
  r_.print_at(row, box_col, common::box_rule(t.position_row, {}));

  for (int p = 1; p <= rec::tender_positions; ++p) {
    const Entry e = entry_of(suppliers[static_cast<std::size_t>(p - 1)], supplier_limit);
    const int at = first_position_row + p - 1;
    if (t.row_colours) r_.set_color_14_4();
    r_.print_at(at, box_col + 1, common::format_mask("#", p));
    if (t.row_colours) r_.set_color_14_1();
    r_.print_at(at, box_col + 3, common::format_mask("#### ", e.number));
    r_.print_at(at, box_col + 8, e.name);
  }
  if (t.row_colours) {
    r_.normal_colours();
  }
}

}  // namespace kits
