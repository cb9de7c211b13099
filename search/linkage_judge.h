// Whether one linkage meets a search's criteria, and its rank among those
// that do: the one test both the grid and the refinement apply.
#pragma once

#include <cstdint>

#include "kinematics/types.h"
#include "search/search_request.h"

namespace kynex::search {

// The first criterion a linkage fails, in the order the counts give them.
enum class Outcome : std::uint8_t { PinsCoincide, Verdict, Transmission, Length, Class, Kept };

struct Judgement {
  Outcome outcome = Outcome::PinsCoincide;
  double transmissionMinDeg = 0;
  double longestLink = 0;  // the longest moving link: a crank or the connecting link
};

// `poses`: check along these positions (more than three) instead of the
// linkage's own three.
Judgement Judge(const SearchRequest& request, const kinematics::Linkage& linkage,
                const kinematics::PoseList* poses = nullptr);

// Counts the outcome under its criterion (or as kept); true when kept.
inline bool Tally(SearchCounts& counts, Outcome outcome) {
  switch (outcome) {
    case Outcome::PinsCoincide:
      ++counts.pinsCoincide;
      return false;
    case Outcome::Verdict:
      ++counts.verdict;
      return false;
    case Outcome::Transmission:
      ++counts.transmission;
      return false;
    case Outcome::Length:
      ++counts.length;
      return false;
    case Outcome::Class:
      ++counts.linkageClass;
      return false;
    case Outcome::Kept:
      break;
  }
  ++counts.kept;
  return true;
}

// Adds the outcome counts of a share of the pairs (not the pairs or
// linkages, which the whole search counts once).
inline void AddOutcomes(SearchCounts& into, const SearchCounts& from) {
  into.pinsCoincide += from.pinsCoincide;
  into.verdict += from.verdict;
  into.transmission += from.transmission;
  into.length += from.length;
  into.linkageClass += from.linkageClass;
  into.kept += from.kept;
}

// The two parts of a kept linkage's rank, lower first, by the request's ranking.
void RankParts(Ranking ranking, double transmissionMinDeg, double relativeLongest,
               std::int64_t& primary, double& secondary);

}  // namespace kynex::search
