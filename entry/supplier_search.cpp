#include "entry/supplier_search.hpp"

namespace entry {

void SupplierSearch::start_supplier_search(long supplier_limit, int row, int col) {
  index.supplier_limit = supplier_limit;
  popup.search_row = row;
  popup.search_col = col;
  popup.search_by_name();
  if (r_.is_open(index.channel())) r_.close_file(index.channel());
}

}  // namespace entry
