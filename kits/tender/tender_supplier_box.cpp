#include "kits/tender/tender_supplier_box.hpp"

#include "common/numbers.hpp"
#include "kits/tender/tender_control.hpp"
#include "kits/tender/tender_suppliers.hpp"
#include "platform/cp437.hpp"

namespace kits {

using namespace pc::literals;

namespace {
constexpr auto top_border = "┌─────────────────────────────────────┐"_cp;
constexpr auto title_line = "│       PROVEEDORES EN CONCURSO       │"_cp;
constexpr auto separator = "├─┬───────────────────────────────────┤"_cp;
constexpr auto position_line = "│                                     │"_cp;
constexpr auto titled_bottom = "└─┴───────────────────────────────────┘"_cp;
constexpr auto plain_bottom = "└─────────────────────────────────────┘"_cp;
static_assert(top_border.size() == 39 && title_line.size() == 39 && separator.size() == 39 &&
              position_line.size() == 39 && titled_bottom.size() == 39 && plain_bottom.size() == 39);
constexpr auto titled_mask = "#│"_cp;
constexpr int box_col = 40;
constexpr std::size_t name_width = 30;
}  // namespace

const TenderSupplierBox::Table& TenderSupplierBox::table_of(Layout layout) {
  static const Table standard{.top_row = 12, .titled = true, .position_mask = titled_mask, .row_colours = true};
  static const Table standalone{.top_row = 6, .titled = false, .position_mask = "# ", .row_colours = false};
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

void TenderSupplierBox::draw_standalone_box() { draw({}, 0); }

void TenderSupplierBox::draw(const std::array<std::int16_t, rec::tender_positions>& suppliers, int supplier_limit) {
  const Table& t = table_;
  if (t.row_colours) r_.set_color_14_4();
  int row = t.top_row;
  r_.print_at(row++, box_col, top_border);
  if (t.titled) {
    r_.print_at(row++, box_col, title_line);
    r_.print_at(row++, box_col, separator);
  }
  const int first_position_row = row;
  for (int p = 1; p <= rec::tender_positions; ++p) r_.print_at(row++, box_col, position_line);
  r_.print_at(row, box_col, t.titled ? titled_bottom : plain_bottom);

  for (int p = 1; p <= rec::tender_positions; ++p) {
    const Entry e = entry_of(suppliers[static_cast<std::size_t>(p - 1)], supplier_limit);
    const int at = first_position_row + p - 1;
    if (t.row_colours) r_.set_color_14_4();
    r_.print_at(at, box_col + 1, common::format_mask(t.position_mask, p));
    if (t.row_colours) r_.set_color_14_1();
    r_.print_at(at, box_col + 3, common::format_mask("#### ", e.number));
    r_.print_at(at, box_col + 8, e.name);
  }
  if (t.row_colours) {
    r_.normal_colours();
  }
}

}  // namespace kits
