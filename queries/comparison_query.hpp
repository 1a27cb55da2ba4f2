// The program of the two on-screen comparisons of the current tender, the
// comparative quotation query (JEKOTA) and the tender query (MIPOSE). For
// every supply requested in the current tender (the query: only those a
// position wins) the price each position quoted with the lowest one marked
// (the query: the winning price only); then a total per position (the
// query: what would be bought from each supplier), the total of the best
// option, the total at the previous costs and, for the query, the lowest of
// the suppliers' totals over every requested supply. The differences are a
// row of ComparisonKind. Reads files only.
#pragma once
#include "kits/tender/tender_totals.hpp"
#include "queries/catalogue_query.hpp"
#include "queries/tender_comparison.hpp"

namespace queries {

class ComparisonQuery : public CatalogueQuery {
 public:
  ComparisonQuery(pc::Platform& machine, const ComparisonKind& kind);

  TenderComparison comparison;

  // The comparison's total per position over the listed supplies, or the
  // tender result's, per position, over the supplies it won. The
  // all-quotation totals are the award's.
  kits::TenderTotals totals{*this};
  kits::LowestTotal lowest_total;

  // One comparison; every way out of it leaves the program.
  void comparison_query();
  // One list line from the award state of the comparison.
  void print_comparison_line();

 private:
  void run_query() override { comparison_query(); }
  // The list and its end lines; false when a capital "C" at a pause ends
  // the query there.
  bool list_comparison();
  bool list_end_lines();
  void print_positions_line();
  void print_end_total_line(const EndTotalLine& line);
  double end_total(EndTotal which) const;

  const ComparisonKind& kind_;
};

}  // namespace queries
