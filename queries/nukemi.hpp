// NUKEMI: the current tender's awards query, from the menu: one tender
// position's quotation header, then the requested supplies that position
// wins under the award rule, at the winning price, with the line amounts and
// the total to order (without IVA). Reads files only.
#pragma once
#include "queries/position_query.hpp"

namespace queries {

class Nukemi : public PositionQueryProgram {
 public:
  explicit Nukemi(pc::Platform& machine) : PositionQueryProgram(machine, current_tender_awards) {}
};

}  // namespace queries
