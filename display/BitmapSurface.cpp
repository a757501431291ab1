/*
 * Holds a bitmap in a surface of its own, loaded from a file, copied or blank, with an optional
 * colour key for blits. Load, CreateFromBitmap and CreateBlank share Create, which replaces the
 * old pixels and drops the key, so the key has to be set again after each of them; their failures
 * show a message and return false.
 */
#include "display/BitmapSurface.h"

#include "display/DibImage.h"
#include "display/DirectDrawWindow.h"
#include "platform/Prompts.h"

namespace {
constexpr const char* kCaption = "Direct Draw Message";
}

bool BitmapSurface::Load(const std::string& path) {
    DibImage image;
    if (!image.Load(path)) {
        Release();
        ShowMessage("Failure to create bitmap surface: " + path, kCaption);
        return false;
    }
    return CreateFromBitmap(image.ToSurface(), path);
}

// `bitmap` must not be this object's own surface, since Create frees that before the copy.
bool BitmapSurface::CreateFromBitmap(const Surface& bitmap, const std::string& path) {
    if (!Create(bitmap.Width(), bitmap.Height())) {
        ShowMessage("Failure to create bitmap surface: " + path, kCaption);
        return false;
    }
    surface_->Blit(surface_->Bounds(), bitmap, {0, 0});
    return true;
}

bool BitmapSurface::CreateBlank(int width, int height) {
    if (!Create(width, height)) {
        ShowMessage("Failure to create bitmap surface", kCaption);
        return false;
    }
    return true;
}

bool BitmapSurface::Create(int width, int height) {
    width_ = width;
    height_ = height;
    keyed_ = false;
    surface_.reset();
    // A refused size has already cost the old pixels, and the width and height keep the refused
    // values.
    if (width <= 0 || height <= 0)
        return false;
    surface_ = std::make_unique<Surface>(width, height);
    return true;
}

void BitmapSurface::Release() {
    surface_.reset();
    keyed_ = false;
}

bool BitmapSurface::SetColourKeyFromFirstPixel() {
    if (!surface_)
        return false;
    key_ = surface_->Pixel(0, 0);
    keyed_ = true;
    return true;
}

BlitOptions BitmapSurface::SourceOptions(unsigned flags) const {
    BlitOptions o;
    // Keyed only when the caller asks for it and a key was set; otherwise the default options
    // stand.
    if ((flags & BlitFlags::SourceColourKey) && keyed_) {
        o.keyed = true;
        o.key = key_;
    }
    return o;
}

void BitmapSurface::DrawTo(const Rect& dst, DirectDrawWindow& window, Point src,
                           bool toTerrain) const {
    window.BlitToBufferAt(dst, *this, src, keyed_ ? BlitFlags::SourceColourKey : BlitFlags::None,
                          toTerrain);
}

void BitmapSurface::BlitFrom(const Rect& dst, const BitmapSurface& src, const Rect& srcRect,
                             unsigned flags) {
    if (surface_ && src.surface_)
        surface_->StretchBlit(dst, *src.surface_, srcRect, src.SourceOptions(flags));
}

void BitmapSurface::BlitFromAt(const Rect& dst, const BitmapSurface& src, Point srcPoint,
                               unsigned flags) {
    if (surface_ && src.surface_)
        surface_->Blit(dst, *src.surface_, srcPoint, src.SourceOptions(flags));
}

Surface& SurfaceDC::Target(BitmapSurface& s) {
    // Canvas needs a surface to draw on; without pixels this shared one stands in, so the
    // reference stays valid.
    static Surface none;
    return s.Pixels() ? *s.Pixels() : none;
}

SurfaceDC::SurfaceDC(BitmapSurface& surface) : Canvas(Target(surface)) {}
