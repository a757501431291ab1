#pragma once
// One value per hex of a map, stored column-major: the element of (x, y) is at index
// x * height + y. The grid keeps its own width and height, so a grid of 2 x 6 and one of
// 3 x 4 are different shapes even though both hold twelve elements.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class T>
class HexGrid {
public:
    HexGrid() = default;

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::size_t Size() const { return cells_.size(); }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    // Gives the grid a new shape when its dimensions differ from the current ones; every
    // element then holds `fill`. Returns true when the grid was reshaped. A grid of the same
    // shape keeps its elements.
    bool Reshape(std::int32_t width, std::int32_t height, const T& fill = T()) {
        if (width < 0)
            width = 0;
        if (height < 0)
            height = 0;
        if (width == width_ && height == height_)
            return false;
        std::vector<T> fresh(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                             fill);
        cells_.swap(fresh);
        width_ = width;
        height_ = height;
        return true;
    }

    // Sets every element to `value`.
    void Fill(const T& value) {
        for (T& cell : cells_)
            cell = value;
    }

    // The element of (x, y); the caller keeps (x, y) on the grid.
    T& At(std::int32_t x, std::int32_t y) { return cells_[Index(x, y)]; }
    const T& At(std::int32_t x, std::int32_t y) const { return cells_[Index(x, y)]; }

    // The element at a column-major index.
    T& operator[](std::size_t index) { return cells_[index]; }
    const T& operator[](std::size_t index) const { return cells_[index]; }

    auto begin() { return cells_.begin(); }
    auto end() { return cells_.end(); }
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }

private:
    std::size_t Index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) +
               static_cast<std::size_t>(y);
    }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<T> cells_;
};
