#pragma once
// A mouse cursor: one of the toolkit's stock shapes, or a picture with its hot spot
// (pixels of the picture's top-left colour are transparent).

#include <memory>

#include "platform/Rect.h"
#include "platform/Surface.h"

enum class StockCursor { Arrow, Cross, Hand, Wait, SizeAll, NoEntry };

struct Cursor {
    StockCursor stock = StockCursor::Arrow;
    std::shared_ptr<const Surface> image; // when set, replaces the stock shape
    Point hotSpot;
};
