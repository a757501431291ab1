/*
 * Writes small keyed bitmaps to a temporary folder, loads them as one bundle of icons and checks
 * their sizes, transparency and colour. Good paths are mixed with bad ones, so the same call also
 * shows that a bad path costs only its own entry.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/wx/ProgramIcons.h"

namespace {

namespace fs = std::filesystem;

// A keyed picture as the art set writes it: the key colour in the top left pixel and
// around the mark, the mark in the middle.
std::string WriteKeyedPicture(const fs::path& folder, const std::string& name, int size) {
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), 255, 0, 255);
    // For size 32 the mark covers pixels 8 to 23 both ways, for size 16 pixels 4 to 11, so the
    // centre lies inside it and the corners keep the key colour.
    image.SetRGB(wxRect(size / 4, size / 4, size / 2, size / 2), 86, 122, 58);
    const std::string path = (folder / name).string();
    EXPECT_TRUE(image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_BMP));
    return path;
}

TEST(ProgramIconsTest, BothSizesWithTheKeyColourTransparentAndMissingFilesLeftOut) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("kv-program-icons-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string large = WriteKeyedPicture(folder, "kvIcon_lg.bmp", 32);
    const std::string small = WriteKeyedPicture(folder, "kvIcon_sm.bmp", 16);
    fs::path damaged = folder / "damaged.bmp";
    { std::ofstream(damaged) << "BM not a picture"; }

    const wxIconBundle icons = ProgramIcons::Load(
        {large, (folder / "missing.bmp").string(), damaged.string(), folder.string(), small});
    EXPECT_EQ(icons.GetIconCount(), 2u);
    for (int size : {32, 16}) {
        SCOPED_TRACE(size);
        // Without a fallback the bundle gives an invalid icon when no size matches exactly, so
        // another size cannot stand in.
        const wxIcon icon = icons.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
        ASSERT_TRUE(icon.IsOk());
        EXPECT_EQ(icon.GetWidth(), size);
        const wxImage image = wxBitmap(icon).ConvertToImage();
        EXPECT_TRUE(image.IsTransparent(0, 0));
        EXPECT_TRUE(image.IsTransparent(size - 1, size - 1));
        EXPECT_FALSE(image.IsTransparent(size / 2, size / 2));
        EXPECT_EQ(image.GetGreen(size / 2, size / 2), 122);
    }
    EXPECT_FALSE(ProgramIcons::LoadIcon((folder / "missing.bmp").string()).IsOk());
    EXPECT_TRUE(ProgramIcons::Load({}).IsEmpty());
    fs::remove_all(folder);
}

} // namespace
