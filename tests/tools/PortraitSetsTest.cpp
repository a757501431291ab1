// The picture catalogue the data set ships ("Info/Units.dat", "Info/UnitsAlt.dat") agrees
// with the portraits the art generator draws.
#include "tools/artgen/PortraitSets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/artgen/UnitArt.h"

namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PortraitSets, TheCommittedCatalogueIsTheGeneratorsTable) {
    EXPECT_EQ(artgen::kPortraits, artgen::kManPictures);
    const std::string table = artgen::UnitsCatalogText();
    EXPECT_EQ(FileText(std::string(KV_TEST_DIR) + "/../../data/Info/Units.dat"), table);
    EXPECT_EQ(FileText(std::string(KV_BUILD_DIR) + "/run/Info/Units.dat"), table);
    // North-Kalvaroese borrow Kalvaro-Cong's set a, which the generator draws.
    EXPECT_EQ(FileText(std::string(KV_TEST_DIR) + "/../../data/Info/UnitsAlt.dat"), "25 26 a\n");
    EXPECT_EQ(artgen::PortraitOf(55).nation, 26);
    EXPECT_EQ(artgen::PortraitOf(55).letter, 'a');
    EXPECT_EQ(artgen::PortraitOf(12).nation, 25);
    EXPECT_EQ(artgen::PortraitOf(49).nation, 5);
}

} // namespace
