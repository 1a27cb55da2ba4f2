// VIRUKE: raises the number of purchase orders (folios), from the menu.
#pragma once
#include "common/routines.hpp"
#include "entry/file_enlargement.hpp"
#include "kits/files/purchasing_files.hpp"

namespace entry {

class Viruke : public common::CommonRoutines {
 public:
  explicit Viruke(pc::Platform& machine)
      : CommonRoutines(machine), files(*this), enlargement(*this, EnlargedFile::Orders) {}

  void run() override;

  kits::PurchasingFiles files;
  FileEnlargement enlargement;
};

}  // namespace entry
