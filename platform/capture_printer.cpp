/*
 * Collects printed bytes in memory; a refused write stores nothing and returns the offline error.
 */
#include "platform/errors.hpp"
#include "platform/printer.hpp"

namespace pc {

int CapturePrinter::write(std::string_view bytes) {
  if (offline_ || fail_next_ > 0) {
    if (fail_next_ > 0) --fail_next_;
    ++refused_;
    return offline_error_;
  }
  bytes_.append(bytes);
  return 0;
}

}  // namespace pc
