#include "kits/suppliers/supplier_search.hpp"

namespace kits {

void SupplierSearch::start_supplier_search(long supplier_limit, int row, int col) {
  index.supplier_limit = supplier_limit;
  popup.search_by_name_at(row, col);
}

}  // namespace kits
