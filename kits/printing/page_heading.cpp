#include "kits/printing/page_heading.hpp"

#include "common/numbers.hpp"
#include "common/routines.hpp"

namespace kits {

namespace {
std::string concurso(std::string_view tender_number) { return "CONCURSO: " + std::string(tender_number); }
}  // namespace

HeadingTail tender_number_tail(std::string_view tender_number) {
  return {{62, TailPiece::no_mode, concurso(tender_number)}};
}

HeadingTail supplier_tail(std::string_view tender_number, int supplier_number, std::string_view name) {
  return {{35, common::print_mode::condensed, concurso(tender_number)},
          {58, TailPiece::no_mode, common::format_mask_in_cell("#### ", supplier_number) + std::string(name)}};
}

HeadingTail open_supplier_tail(std::string_view tender_number) {
  return {{35, common::print_mode::condensed, concurso(tender_number)},
          {58, TailPiece::no_mode, "PROVEEDOR:" + std::string(40, '_')}};
}

}  // namespace kits
