#pragma once
// The labels of the curve page's operating points: of all the places around
// each point, the ones that together cost least (distance from their points,
// leader lines to labels set apart, crossings of each other and of the marks).

#include <string>
#include <vector>

#include "report/curve_layout.h"
#include "report/label_room.h"

// A label for each of the layout's points, in their order, with a leader where
// it is set apart; labels, leaders and the points' marks kept clear.
void place_points(CurveLayout& out, room::Placer& placer, std::vector<std::vector<std::string>> lines);
