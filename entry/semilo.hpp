// SEMILO: raises the number of suppliers (the supplier list and the suppliers' purchasing data), from the menu.
#pragma once
#include "common/routines.hpp"
#include "entry/file_enlargement.hpp"
#include "kits/files/purchasing_files.hpp"

namespace entry {

class Semilo : public common::CommonRoutines {
 public:
  explicit Semilo(pc::Platform& machine)
      : CommonRoutines(machine), files(*this), enlargement(*this, EnlargedFile::Suppliers) {}

  void run() override;

  kits::PurchasingFiles files;
  FileEnlargement enlargement;
};

}  // namespace entry
