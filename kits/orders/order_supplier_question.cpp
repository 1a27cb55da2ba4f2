#include "kits/orders/order_supplier_question.hpp"

#include <string>

#include "common/numbers.hpp"
#include "platform/cp437.hpp"

namespace kits {

using namespace pc::literals;

namespace {
constexpr auto supplier_help = " Enter=todas las ordenes.  Número del proveedor.  F8 para consulta. "_cp;
}  // namespace

const OrderSupplierQuestion::Table& OrderSupplierQuestion::table_of(OrderReader reader) {
  static const Table order_list{6, "IMPRIME TODAS LAS ORDENES DE COMPRA     ", true, true};
  static const Table order_query{7, "CONSULTA TODAS LAS ORDENES DE COMPRA    ", false, false};
  return reader == OrderReader::order_list ? order_list : order_query;
}

OrderSupplierQuestion::OrderSupplierQuestion(common::CommonRoutines& routines, kits::SupplierSearch& search,
                                             OrderReader reader)
    : r_(routines), search_(search), table_(table_of(reader)), suppliers_(routines) {}

void OrderSupplierQuestion::paint_supplier_screen() {
  r_.paint_standard_screen("Ordenes de compra");
  r_.set_color(7);
  r_.set_color_14_4();
  r_.print_at(table_.row, 2, "PROVEEDOR     ");
  r_.normal_colours();
  blank_supplier_cell();
}

void OrderSupplierQuestion::blank_supplier_cell() {
  r_.set_color_14_4();
  r_.print_at(table_.row, 17, "    ");
  r_.set_color(7, 0);
  r_.print_at(table_.row, 22, std::string(40, ' '));
}

OrderSupplierQuestion::Answer OrderSupplierQuestion::ask_list_supplier(int supplier_limit) {
  const common::Cell supplier_cell{table_.row, 17, 4, {14, 4}, common::whole_number_field};
  for (;;) {
    r_.ask_with_help(supplier_cell, supplier_help);
    r_.normal_colours();
    if (r_.field_key == common::key::f8) {
      search_.start_supplier_search(supplier_limit, table_.row, 22);
      return Answer::searched;
    }
    if (r_.field_key == common::key::esc) return Answer::leave;
    supplier = static_cast<int>(common::numeric_value(r_.field_text));
    r_.set_color_14_4();
    r_.print_at(table_.row, 17, common::format_mask("####", supplier));
    if (table_.plain_colours_before_check) {
      r_.normal_colours();
    }
    std::string shown = table_.every_order;
    if (supplier != 0) {
      if (!suppliers_.in_use(supplier, supplier_limit)) {
        r_.show_invalid();
        continue;
      }
      suppliers_.read_supplier(supplier);
      shown = suppliers_.supplier.get(suppliers_.supplier.name);
    }
    r_.set_color_1_7();
    r_.print_at(table_.row, 22, shown);
    r_.normal_colours();
    if (table_.clears_row_23) r_.blank_row_23();
    return Answer::chosen;
  }
}

bool OrderSupplierQuestion::choose_list_supplier(int supplier_limit) {
  for (;;) {
    const Answer answer = ask_list_supplier(supplier_limit);
    if (answer != Answer::searched) return answer == Answer::chosen;
  }
}

}  // namespace kits
