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

// The two parts of a kept linkage's rank, lower first, by the request's ranking.
void RankParts(Ranking ranking, double transmissionMinDeg, double relativeLongest,
               std::int64_t& primary, double& secondary);

}  // namespace kynex::search
