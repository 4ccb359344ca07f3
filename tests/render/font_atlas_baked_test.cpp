// The baked font atlas file: read back exactly as baked, and never trusted when it does not
// belong to the fonts in use or is damaged.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/font_atlas.hpp"
#include "engine/runtime/data_paths.hpp"

namespace seabed {
using namespace seabed::gfx;
namespace {

namespace fs = std::filesystem;

std::string Regular() { return DefaultFontPath(false); }
std::string Bold() { return DefaultFontPath(true); }

class FontAtlasBakedTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Regular())) GTEST_SKIP() << "DejaVu fonts are not installed";
        dir_ = fs::temp_directory_path() / ("seabed-font-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        baked_ = (dir_ / "atlas.bin").string();
        ASSERT_TRUE(fresh_.Load(Regular(), Bold()));
        ASSERT_FALSE(fresh_.readBaked());
        ASSERT_TRUE(fresh_.SaveBaked(baked_));
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::string baked_;
    FontAtlas fresh_;
};

TEST_F(FontAtlasBakedTest, ReadsBackWhatWasBaked) {
    FontAtlas read;
    ASSERT_TRUE(read.Load(Regular(), Bold(), baked_));
    EXPECT_TRUE(read.readBaked());
    EXPECT_EQ(read.width(), fresh_.width());
    EXPECT_EQ(read.height(), fresh_.height());
    EXPECT_EQ(read.pixels(), fresh_.pixels());
    for (const bool bold : {false, true}) {
        for (const std::uint32_t cp : {std::uint32_t{'A'}, std::uint32_t{' '}, 0xE9u, 0x2605u,
                                       0x1F600u /* not baked: '?' */}) {
            const Glyph* a = fresh_.Find(bold, cp);
            const Glyph* b = read.Find(bold, cp);
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->index, b->index) << cp;
            EXPECT_EQ(a->visible, b->visible) << cp;
            EXPECT_FLOAT_EQ(a->advance, b->advance) << cp;
            EXPECT_FLOAT_EQ(a->u0, b->u0) << cp;
            EXPECT_FLOAT_EQ(a->y1, b->y1) << cp;
        }
        // Kerning comes from the atlas: the font files are not kept.
        const float kern = fresh_.Kerning(bold, *fresh_.Find(bold, 'A'), *fresh_.Find(bold, 'V'));
        EXPECT_LT(kern, 0.0f);
        EXPECT_FLOAT_EQ(read.Kerning(bold, *read.Find(bold, 'A'), *read.Find(bold, 'V')), kern);
        EXPECT_FLOAT_EQ(read.Kerning(bold, *read.Find(bold, 'A'), *read.Find(bold, 'B')),
                        fresh_.Kerning(bold, *fresh_.Find(bold, 'A'), *fresh_.Find(bold, 'B')));
    }
}

// Baked from other fonts (here: the regular face for both), cut short, or not a baked atlas at
// all: the atlas is baked afresh and comes out the same as a fresh bake.
TEST_F(FontAtlasBakedTest, AFileOfOtherFontsOrDamagedIsBakedAfresh) {
    FontAtlas regularOnly;
    ASSERT_TRUE(regularOnly.Load(Regular(), Regular()));
    const std::string otherFonts = (dir_ / "other.bin").string();
    ASSERT_TRUE(regularOnly.SaveBaked(otherFonts));

    const std::string truncated = (dir_ / "short.bin").string();
    fs::copy_file(baked_, truncated);
    fs::resize_file(truncated, fs::file_size(baked_) - 100);
    const std::string garbage = (dir_ / "garbage.bin").string();
    std::ofstream(garbage) << "not an atlas";

    for (const std::string& path : {otherFonts, truncated, garbage, (dir_ / "none.bin").string()}) {
        SCOPED_TRACE(path);
        FontAtlas atlas;
        ASSERT_TRUE(atlas.Load(Regular(), Bold(), path));
        EXPECT_FALSE(atlas.readBaked());
        EXPECT_EQ(atlas.pixels(), fresh_.pixels());
        EXPECT_EQ(atlas.Find(true, 'W')->index, fresh_.Find(true, 'W')->index);
    }
}

}  // namespace
}  // namespace seabed
