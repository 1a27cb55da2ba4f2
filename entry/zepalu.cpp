/*
 * Holds the drawn box on screen until a key arrives, then ends.
 */
#include "entry/zepalu.hpp"

namespace entry {

void Zepalu::run() {
  box.draw_standalone_box();
  (void)wait_key_text();
  end_to_os();
}

}  // namespace entry
