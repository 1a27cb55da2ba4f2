#include "kits/catalogue/search_popup.hpp"

#include "common/numbers.hpp"
#include "common/text.hpp"
#include "platform/cp437.hpp"

namespace kits {

using namespace pc::literals;

namespace {

constexpr int box_col = 11;
constexpr int list_col = 12;
constexpr int first_list_row = 7;
constexpr int last_list_row = 20;

constexpr auto creating_notice = "Creando Indice, Favor de Esperar..."_cp;
constexpr auto sorting_notice = "Ordenando Indice, Favor de Esperar..."_cp;
constexpr auto page_prompt = " <CR> para continuar   <C> para cancelar"_cp;
constexpr auto end_of_list = " Fin de archivo...  <C> para continuar"_cp;
constexpr auto nothing_found = " No encontró el insumo..."_cp;
constexpr auto supply_help = " Nombre del insumo a buscar.  Enter es todos."_cp;
constexpr auto supplier_help = " Nombre del proveedor a buscar.  Enter es todos."_cp;

}  // namespace

// One row per pop-up, in the order of SearchKind.
const SearchPopup::Table& SearchPopup::table_of(SearchKind kind) {
  static constexpr Table tables[] = {
      {supply_help, 32, 40},
      {supplier_help, 30, 35},
  };
  return tables[static_cast<std::size_t>(kind)];
}

SearchPopup::SearchPopup(common::CommonRoutines& routines, NameIndex& index, SearchKind kind)
    : r_(routines), index_(index), kind_(kind), table_(table_of(kind)) {}

void SearchPopup::search_by_name_at(int row, int col) {
  search_row = row;
  search_col = col;
  search_by_name();
  r_.close_file(index_.channel());
}

void SearchPopup::search_by_name() {
  r_.save_screen(no_retrace_flag_, saved_screen_);
  if (ask_search_text()) {
    prepare_index();
    draw_list_box();
    if (list_matches()) wait_end_of_list();
  }
  r_.restore_screen(no_retrace_flag_, saved_screen_);
}

// False on Esc.
bool SearchPopup::ask_search_text() {
  r_.help_text = std::string(table_.help_text);
  r_.show_help_line();
  const std::string blanks(static_cast<std::size_t>(table_.text_width), ' ');
  const common::Cell cell{static_cast<int>(search_row), static_cast<int>(search_col), table_.text_width, {14, 4}};
  r_.paint_cell(cell);
  r_.ask_cell(cell);
  if (r_.field_key == common::key::esc) return false;
  search_text = r_.field_text;
  if (search_text.empty()) {
    search_text = blanks;
  } else {
    r_.print_at(search_row, search_col, blanks);
    r_.print_at(search_row, search_col, search_text);
  }
  return true;
}

void SearchPopup::prepare_index() {
  if (index_.index_ready == 1) {
    index_.open_index();
    return;
  }
  r_.set_color_14_4();
  r_.print_at(23, 2, std::string(creating_notice) + std::string(43, ' '));
  r_.set_color_15();
  r_.refresh_screen();
  index_.build_index();
  r_.set_color_14_4();
  r_.print_at(23, 2, std::string(sorting_notice) + std::string(41, ' '));
  r_.set_color_15();
  r_.refresh_screen();
  index_.sort_index();
  r_.set_color_7_0();
  r_.blank_row_23();
  index_.index_ready = 1;
}

void SearchPopup::draw_list_box() {
  r_.set_color_14_0();
  r_.draw_box(first_list_row - 1, box_col, table_.list_width, last_list_row - first_list_row + 1);
}

bool SearchPopup::name_matches(std::string_view name) const {
  const auto width = static_cast<std::size_t>(table_.text_width);
  // Tried for every entry of the index: the blank text is told without a
  // string of blanks to compare with.
  if (search_text.size() == width && search_text.find_first_not_of(' ') == std::string::npos) return true;
  return name.substr(0, width).find(search_text) != std::string_view::npos;
}

bool SearchPopup::list_matches() {
  search_found = 0;
  list_row = first_list_row - 1;
  r_.blank_row_23();
  r_.set_color_14_4();
  r_.print_at(23, 2, page_prompt);
  for (long n = 1; n <= index_.index_count; ++n) {
    index_.read_entry(n);
    if (!name_matches(index_.entry_name())) continue;
    search_found = 1;
    ++list_row;
    if (list_row > last_list_row) {
      if (r_.wait_key_text() == "C") return false;
      blank_list_window();
    }
    r_.print_at(list_row, list_col, list_line());
  }
  r_.blank_row_23();
  return true;
}

void SearchPopup::wait_end_of_list() {
  if (search_found == 1) {
    do {
      r_.ring_bell();
      r_.set_color_14_4();
      r_.print_at(23, 2, end_of_list);
    } while (r_.wait_key_text() != "C");
    return;
  }
  r_.set_color_14_4();
  r_.print_at(23, 2, nothing_found);
  r_.ring_bell();
  r_.wait_key_text();
}

void SearchPopup::blank_list_window() {
  list_row = first_list_row;
  const std::string blanks(static_cast<std::size_t>(table_.list_width), ' ');
  for (int row = first_list_row; row <= last_list_row; ++row) r_.print_at(row, list_col, blanks);
}

std::string SearchPopup::list_line() const {
  switch (kind_) {
    case SearchKind::supply: {
      const auto& e = index_.supply_name_entry;
      return e.get(e.supply_code) + " " + common::mid(e.get(e.description), 1, 32);
    }
    case SearchKind::supplier: {
      const auto& e = index_.supplier_name_entry;
      return common::format_mask("#### ", e.get(e.supplier_number)) + e.get(e.short_name);
    }
  }
  return {};
}

}  // namespace kits
