#pragma once
// A small battlefield composed from the finished sheets the way the map view composes
// them (ground, roads, features, cover, cliffs, counters), for the contact sheet: it shows
// at once whether the sheets join and read as one map.

#include "platform/Surface.h"
#include "tools/artgen/ArtSet.h"

namespace artgen {

Surface RenderSampleMap(const ArtSet& set);

} // namespace artgen
