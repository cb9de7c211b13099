// The shared record as JSON, with the record's own field names.
#pragma once

#include <nlohmann/json.hpp>

#include "common/shared_state.h"

namespace kynex {

nlohmann::json StateToJson(const SharedState& st);

}  // namespace kynex
