// MIPOSE: the tender query, from the menu. Each requested supply that a
// tender position wins, with the winning price in the winner's column
// only; then what would be bought from each supplier, the total of the best
// option, the total at the previous costs and the lowest of the suppliers'
// totals over every requested supply at their own prices. Reads files only.
#pragma once
#include "queries/comparison_query.hpp"

namespace queries {

class Mipose : public ComparisonQuery {
 public:
  explicit Mipose(pc::Platform& machine) : ComparisonQuery(machine, tender_suppliers) {}
};

}  // namespace queries
