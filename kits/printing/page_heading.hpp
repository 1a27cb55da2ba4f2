// The page heading of the reports: one layout of nine lines (ten in the
// supplier directories) that every report fills with its own entries, the
// rows of the table below, its tail of line 6 and its box head.
//
//   line 1  ESC "!" 8; " "
//   line 2  "═" across the heading width; ESC "!" 0; " "
//   line 3  from column 2 "FECHA: " day-month-year; "HOJA: ###" at the page column
//   line 4  ESC "!" 40; the title from its column
//   line 5  ESC "!" 0; the company name centred in the heading width
//   line 6  from column 2 " SISTEMA ORDENES DE COMPRA" (or without its
//           blank), the report's tail, its closing code and " "
//   7 to 9  the report's box head, each line printed unchanged
//   10      (the directories) ESC "!" 4; " "
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/print_line.hpp"

namespace kits {

// One row of the heading table.
struct HeadingStyle {
  std::string_view title;
  int title_column;
  bool leading_blank;  // " SISTEMA ORDENES DE COMPRA" on line 6, or without the blank
  int closing_mode;    // the mode line 6 leaves for the box head and the lines under it
  int width = 77;      // the "═" of line 2 and the width the company name is centred in
  int page_column = 69;
  bool tenth_line = false;  // ESC "!" 4 and " " under the box head
};

namespace heading {
namespace mode = common::print_mode;
inline constexpr HeadingStyle tender_result{"RESULTADO DE CONCURSO", 11, true, mode::condensed};
inline constexpr HeadingStyle comparative_quotation{"COMPARATIVO DE PRECIOS", 11, true, mode::condensed};
inline constexpr HeadingStyle supplier_quotation{"COTIZACION DE PROVEEDOR", 10, true, mode::normal};
inline constexpr HeadingStyle requested_quotation{"COTIZACION SOLICITADA", 11, true, mode::normal};
inline constexpr HeadingStyle order_list{"ORDENES DE COMPRA", 13, true, mode::condensed};
inline constexpr HeadingStyle price_request{"SOLICITUD DE PRECIOS", 11, true, mode::normal};
inline constexpr HeadingStyle supplies_catalogue{"INSUMOS", 18, false, mode::normal};
inline constexpr HeadingStyle supplier_directory{"PROVEEDORES", 15, false, mode::condensed, 76, 68, true};
}  // namespace heading

// A piece of the tail of line 6: from its column, a mode code when it has
// one (no_mode otherwise), then its text.
struct TailPiece {
  static constexpr int no_mode = -1;
  int column;
  int mode;
  std::string text;
};
using HeadingTail = std::vector<TailPiece>;

// The tails of the table. The tender result, the comparison and the
// requested quotation: "CONCURSO: " and the tender number from column 62.
HeadingTail tender_number_tail(std::string_view tender_number);
// The quotation by supplier and the request for prices of one supplier:
// from column 35 ESC "!" 4, "CONCURSO: " and the tender number; from
// column 58 the supplier number with "#### " and the 40-character name.
HeadingTail supplier_tail(std::string_view tender_number, int supplier_number, std::string_view name);
// The request for prices for all suppliers: "PROVEEDOR:" and 40 "_" in
// place of the supplier.
HeadingTail open_supplier_tail(std::string_view tender_number);

// What a report gives its page control: its row of the table, its tail and
// its box head (top, caption and bottom lines, CP437 bytes).
struct PageHeading {
  HeadingStyle style{};
  HeadingTail tail;
  std::vector<std::string> box_head;
};

}  // namespace kits
