/*
 * Gives the shared tones names as compile-time constants, so drawing code asks for a colour by
 * name instead of repeating its numbers. Being constexpr at namespace scope, each constant has
 * internal linkage, and many source files can include the header without clashing definitions. A
 * changed value reaches a drawing only when the code that names it is rebuilt and the art is
 * generated again.
 */
#pragma once
// The colours the whole art set shares, so that map, counters, panel and screens read as
// one game: muted natural greens and earths, slate water, warm paper and olive steel.

#include "platform/Colour.h"

namespace artgen::pal {

constexpr Colour Ink = Rgb(24, 22, 20);
constexpr Colour Shadow = Rgb(30, 34, 24);
constexpr Colour Paper = Rgb(236, 226, 196);
constexpr Colour PaperDark = Rgb(196, 182, 146);
constexpr Colour Grass = Rgb(112, 146, 72);
constexpr Colour Crop = Rgb(198, 172, 94);
constexpr Colour CropGreen = Rgb(142, 160, 78);
constexpr Colour Leaf = Rgb(52, 92, 42);
constexpr Colour LeafLight = Rgb(88, 128, 58);
constexpr Colour Jungle = Rgb(38, 112, 52);
constexpr Colour Brush = Rgb(88, 108, 50);
constexpr Colour Water = Rgb(54, 98, 142);
constexpr Colour WaterLight = Rgb(86, 136, 176);
constexpr Colour Shallow = Rgb(96, 152, 170);
constexpr Colour Sand = Rgb(216, 198, 142);
constexpr Colour Earth = Rgb(128, 98, 64);
constexpr Colour EarthDark = Rgb(92, 68, 44);
constexpr Colour Rock = Rgb(136, 130, 120);
constexpr Colour RockDark = Rgb(92, 88, 82);
constexpr Colour Roof = Rgb(164, 72, 48);
constexpr Colour RoofDark = Rgb(118, 52, 38);
constexpr Colour Slate = Rgb(104, 110, 120);
constexpr Colour Concrete = Rgb(168, 166, 158);
constexpr Colour Asphalt = Rgb(88, 88, 90);
constexpr Colour Dirt = Rgb(176, 140, 92);
constexpr Colour Steel = Rgb(78, 86, 64);
constexpr Colour SteelLight = Rgb(118, 128, 96);
constexpr Colour Fire = Rgb(250, 164, 40);
constexpr Colour FireHot = Rgb(255, 236, 150);
constexpr Colour Smoke = Rgb(150, 150, 146);
constexpr Colour Red = Rgb(196, 36, 30);
constexpr Colour Gold = Rgb(232, 190, 60);
// The panel frames use this as their background and DrawCardBox mixes its face colour from it, so
// changing it shifts both together.
constexpr Colour Panel = Rgb(58, 62, 50);
constexpr Colour PanelLight = Rgb(104, 110, 88);
constexpr Colour PanelDark = Rgb(34, 36, 30);

} // namespace artgen::pal
