// SOBEKI: the quotation by supplier query, from the menu: one tender
// position's quotation header, then every supply requested in the current
// tender at the price that position quoted, with the line amounts and the
// total quoted; another position after each list. Reads files only.
#pragma once
#include "queries/position_query.hpp"

namespace queries {

class Sobeki : public PositionQueryProgram {
 public:
  explicit Sobeki(pc::Platform& machine) : PositionQueryProgram(machine, quotation_by_supplier) {}
};

}  // namespace queries
