#pragma once
// One sprite sheet or picture loaded from a .bmp file into a surface of its own, with an
// optional source colour key (by the artists' convention, the colour of the top-left
// pixel).

#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/Surface.h"

class DirectDrawWindow;

// Blit flags of the drawing windows.
namespace BlitFlags {
enum : unsigned {
    None = 0,
    SourceColourKey = 1, // leave the pixels of the source's key colour
};
}

class BitmapSurface {
public:
    BitmapSurface() = default;

    // Loads the file; a file that is missing or cannot be read shows "Failure to create
    // bitmap surface: " and the path, and leaves no surface.
    bool Load(const std::string& path);
    bool CreateFromBitmap(const Surface& bitmap, const std::string& path);
    bool CreateBlank(int width, int height);
    bool Create(int width, int height);
    void Release();

    // Keys the sheet with the colour of its top-left pixel; false when there is no surface.
    bool SetColourKeyFromFirstPixel();

    // Draws the cell at src, of dst's size, into the window's composite buffer (the terrain
    // buffer with toTerrain); dst is in map pixels. Keyed sheets draw transparently.
    void DrawTo(const Rect& dst, DirectDrawWindow& window, Point src, bool toTerrain) const;
    // Copies into this surface.
    void BlitFrom(const Rect& dst, const BitmapSurface& src, const Rect& srcRect, unsigned flags);
    void BlitFromAt(const Rect& dst, const BitmapSurface& src, Point srcPoint, unsigned flags);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Exists() const { return surface_ != nullptr; }
    bool Keyed() const { return keyed_; }
    Colour Key() const { return key_; }
    Surface* Pixels() { return surface_.get(); }
    const Surface* Pixels() const { return surface_.get(); }
    // Blit options for this sheet as a source with the given flags.
    BlitOptions SourceOptions(unsigned flags) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Surface> surface_;
    bool keyed_ = false;
    Colour key_ = 0;
};

// Lines, shapes and text drawn onto a BitmapSurface; draws nothing when it has no surface.
class SurfaceDC : public Canvas {
public:
    explicit SurfaceDC(BitmapSurface& surface);

private:
    static Surface& Target(BitmapSurface& s);
};
