#pragma once
// Where the unit panel's name plates go and how their texts are set, with no window: the
// detail view's tower of formation plates above a card's name plate, and the caption of a
// plate in the largest type that keeps every word whole.
//
// The formation plates stand one above the other on the name plate, each as high as the
// name plate while the tower fits below the panel's top edge. A deeper organisation shares
// the room above the name plate evenly among shorter plates, so that every plate stays
// whole and none covers another; plates that would be lower than a line of the smallest
// type are left out, farthest formations first.
//
// A caption takes one line in the largest type, from the plate font's height down to the
// smallest, that fits the plate's width; a name that is too wide even in the smallest type
// on one line breaks at a space into two lines; only a name that does not fit two lines
// either is cut with an ellipsis.

#include <functional>
#include <string>
#include <vector>

#include "platform/Rect.h"

class UnitPanelPlateLayout {
public:
    // The smallest type of a plate's text, and the lowest plate that still holds a line of it.
    static constexpr int kSmallestType = 9;
    static constexpr int kLowestPlate = 14;
    // Room kept free above and below a plate's text.
    static constexpr int kMargin = 1;

    // The formation plates of the detail view over a name plate, nearest first; `top` is the
    // panel's top edge. At most `count` plates.
    static std::vector<Rect> FormationPlates(const Rect& namePlate, int count, int top = 0);

    // The width of a text in type of a height.
    using Measure = std::function<int(const std::string& text, int typeHeight)>;

    struct Caption {
        std::vector<std::string> lines; // one or two
        int typeHeight = 0;
        bool cut = false; // the last line ends in an ellipsis
    };
    // The caption of a text on at most `maxLines` lines (one or two) within `width` pixels
    // and a plate of `height` pixels, which `extraLines` more lines of the same type (a count
    // under the name) share. The type is at most `largest` pixels high.
    static Caption FitCaption(const std::string& text, int width, int height, int maxLines,
                              int extraLines, int largest, const Measure& measure);

    // The top of each of `lines` lines of type `typeHeight` set in a plate of `plateHeight`
    // pixels, relative to the plate's top: a plate's usual text starts 3 pixels down and a
    // second line follows 13 pixels lower; a taller block is centred.
    static std::vector<int> LineTops(int plateHeight, int lines, int typeHeight);
};
