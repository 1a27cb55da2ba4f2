// JEKOTA: the comparative quotation query, from the menu. For every supply
// requested in the current tender, the price each tender position quoted
// with the lowest one marked, then each position's total, the total at the
// previous costs and the total of the best option. Reads files only.
#pragma once
#include "queries/comparison_query.hpp"

namespace queries {

class Jekota : public ComparisonQuery {
 public:
  explicit Jekota(pc::Platform& machine) : ComparisonQuery(machine, comparative_prices) {}
};

}  // namespace queries
