// The IVA of an order or report line: the company's 4-byte rate converted
// exactly to a double, divided by 100.0 and multiplied by the line total,
// all in double. The amounts are summed as they are and rounded once per
// order, so a line of 33.30 at 15% adds 4.995, which rounds to 4.99.
#pragma once

namespace kits {

inline double iva_of_line(float iva_rate, double line_total) {
  return static_cast<double>(iva_rate) / 100.0 * line_total;
}

}  // namespace kits
