// Supply descriptions for the benchmarks' catalogues and indexes: a noun, a
// material or kind, a size and at times a second kind; capitals as typed by
// users over the years, some in small letters, with accents and ñ (code
// page 437 has no capital Á, Í, Ó, Ú). CP437, 45 characters.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.hpp"

namespace bench {

inline std::string supply_description(std::mt19937& rng) {
  using namespace pc::literals;
  static const std::vector<std::string> nouns = {
      "TORNILLO"_cp.str(), "TUERCA"_cp.str(),      "ARANDELA"_cp.str(), "CAÑO"_cp.str(),      "Válvula"_cp.str(),
      "CODO"_cp.str(),     "PAPEL"_cp.str(),       "Cartón"_cp.str(),   "Bolígrafo"_cp.str(), "CUADERNO"_cp.str(),
      "Aceite"_cp.str(),   "azúcar"_cp.str(),      "harina"_cp.str(),   "Jabón"_cp.str(),     "Detergente"_cp.str(),
      "CABLE"_cp.str(),    "INTERRUPTOR"_cp.str(), "Lámpara"_cp.str(),  "Pintura"_cp.str(),   "BROCHA"_cp.str(),
      "Ñandutí"_cp.str(),  "guantes"_cp.str(),     "CASCO"_cp.str(),    "MANGUERA"_cp.str(),  "ÉMBOLO"_cp.str(),
  };
  static const std::vector<std::string> kinds = {
      "DE ACERO"_cp.str(),   "GALVANIZADO"_cp.str(),  "de plástico"_cp.str(), "de cobre"_cp.str(),
      "INOXIDABLE"_cp.str(), "BLANCO"_cp.str(),       "p/ baño"_cp.str(),     "CAL. 12"_cp.str(),
      "HEXAGONAL"_cp.str(),  "TAMAÑO CARTA"_cp.str(), "REFORZADO"_cp.str(),   "Ecológico"_cp.str(),
  };
  std::uniform_int_distribution<std::size_t> noun(0, nouns.size() - 1), kind(0, kinds.size() - 1);
  std::uniform_int_distribution<int> size(1, 999);
  std::string d = nouns[noun(rng)] + " " + kinds[kind(rng)] + " " + std::to_string(size(rng));
  if (rng() % 3 == 0) d += " " + kinds[kind(rng)];
  d.resize(45, ' ');
  return d;
}

}  // namespace bench
