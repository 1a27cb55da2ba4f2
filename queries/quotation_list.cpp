#include "queries/quotation_list.hpp"

#include <algorithm>
#include <string>

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace queries {

using namespace pc::literals;

namespace {

constexpr auto bar = "│"_cp;

constexpr int quotation_bars[] = {5, 13, 23, 28, 39};
constexpr kits::ListHead quotation_heads[] = {{2, "No."},         {6, " INSUMO"},
                                              {14, " CANTIDAD"},  {24, "UNID"},
                                              {29, "   COSTO  "}, {40, "         DESCRIPCION DEL INSUMO         "}};

}  // namespace

QuotationList::QuotationList(common::CommonRoutines& routines)
    : list(routines), r_(routines), screen_(routines, {quotation_bars, quotation_heads}) {}

void QuotationList::start_quotation_list(std::string_view left_text) {
  screen_.paint_list_screen(left_text);
  line_number = 0;
  line_listed = false;
  list.start_list();
}

bool QuotationList::list_page_cancelled() { return list.list_page_cancelled(); }

void QuotationList::print_quotation_line(const rec::SupplyRecord& supply, double quantity, double amount) {
  r_.set_color_14_0();
  std::string text{bar};
  text += common::format_mask_in_cell("###", line_number);
  text += bar;
  text += supply.get(supply.supply_code);
  text += bar;
  text += common::format_mask_in_cell("######.##", quantity);
  text += bar;
  text += supply.get(supply.purchase_unit);
  text += bar;
  text += common::format_mask_in_cell("###,###.##", amount);
  text += bar;
  text += supply.get(supply.description).substr(0, 40);
  text += bar;
  r_.print_text(text);
  r_.print_line_end();
  r_.normal_colours();
}

bool QuotationList::print_quotation_end(std::string_view label, double total, std::string_view tender_number) {
  if (!screen_.print_paused_border(list)) return false;
  print_quotation_total(label, total, tender_number);
  return true;
}

void QuotationList::move_to_column(int col) {
  // After " TOTAL COTIZADO:" the column is 17, so 9 blanks lead to 26. When the text has already
  // reached or passed the column nothing is printed, and the next piece follows directly.
  if (col > column_) r_.print_text(std::string(static_cast<std::size_t>(col - column_), ' '));
  column_ = std::max(column_, col);
}

void QuotationList::print_quotation_total(std::string_view label, double total, std::string_view tender_number) {
  const auto piece = [this](std::string_view text) {
    r_.print_text(text);
    column_ += static_cast<int>(text.size());
  };
  column_ = 1;
  r_.set_color_14_1();
  piece(label);
  r_.normal_colours();
  move_to_column(26);
  r_.set_color_14_4();
  piece(common::format_mask_in_cell("##,###,###.##", total));
  r_.normal_colours();
  move_to_column(61);
  r_.set_color_14_1();
  piece("CONCURSO");
  r_.normal_colours();
  move_to_column(70);
  r_.set_color_30_4();
  piece(tender_number);
  r_.normal_colours();
}

}  // namespace queries
