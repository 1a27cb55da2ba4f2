#include "kits/tender/quotation_columns.hpp"

#include "platform/cp437.hpp"

namespace kits {

using namespace pc::literals;

const std::vector<std::string>& quotation_box_head() {
  static const std::vector<std::string> box = {
      "╒═══════╤═════════╤════╤══════════╤═════════════════════════════════════════╕"_cp,
      "│ INSUMO│ CANTIDAD│UNID│COSTO/UNIT│         DESCRIPCION DEL INSUMO          │"_cp,
      "└───────┴─────────┴────┴──────────┴─────────────────────────────────────────┘"_cp};
  return box;
}

}  // namespace kits
