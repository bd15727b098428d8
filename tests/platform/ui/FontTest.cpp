/*
 * Tests which font the UI ends up with when the game's own font file is present, damaged or
 * missing. The damage cases copy the shipped font into memory, change a few bytes of its table
 * directory or cut it short, write it to a scratch folder and install the UI on it. The outcome is
 * read from fontSource and from the log, which is cleared before each install so that earlier
 * lines cannot satisfy a check.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/core/AssetFolder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/FontSearch.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(KC_SOURCE_DIR) / "assets";

// Gives an empty string when the file cannot be opened, so the caller has to check the size before
// it relies on the bytes.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast to unsigned char stops a byte of 0x80 or more from being sign-extended over the
        // bits already gathered. Bytes 00 01 02 03 give 0x00010203.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

void putBigEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        // Writes the highest byte first with shifts of 24, 16, 8 and 0, so 0x7FFFFFF0 is stored as
        // 7F FF FF F0. The four bytes must already exist, as the string is not grown.
        bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
    }
}

// The byte position of the offset field of table `tag` in the font's table directory.
std::size_t tableOffsetField(const std::string& font, const char* tag) {
    const std::size_t tables =
        (static_cast<unsigned char>(font[4]) << 8) | static_cast<unsigned char>(font[5]);
    for (std::size_t i = 0; i < tables; ++i) {
        // The directory starts at byte 12 and has 16 bytes for each table: tag, checksum, offset
        // and length, four bytes each. For the third table, i = 2, the record is at 44 and its
        // offset field at 52.
        const std::size_t record = 12 + 16 * i;
        if (font.compare(record, 4, tag) == 0) {
            return record + 8;
        }
    }
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("kc_ui_font_damage-" + std::to_string(::getpid()));
    Scratch() {
        // Clears what an earlier run with the same process id may have left. The name is the same
        // for every Scratch in a process, so two must not be alive at once.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() { fs::remove_all(dir); }
};

TEST(UiFont, TheGameUsesTheFontItShipsInItsAssets) {
    World world;
    world.services().emplace<AssetFolder>(kAssets);
    Log::clear();
    // The search directory does not exist, so a font installed on the machine cannot stand in for
    // the one in the assets.
    UiSystem& ui = UiSystem::install(world, {.fontDirectories = {"/nonexistent"}});
    EXPECT_EQ(fs::path(ui.fontSource()), kAssets / kShippedFontFile);
    EXPECT_FALSE(Log::contains("UI font: using the built-in font"));
}

// Ways a font file can be damaged; none may crash the game, and each one that cannot be used
// falls back to the built-in font with a log line.
struct DamagedFont {
    const char* name;
    std::function<void(std::string& font)> damage;
};

const DamagedFont kDamagedFonts[] = {
    {"glyph table offset far beyond the file",
     [](std::string& font) { putBigEndian32(font, tableOffsetField(font, "glyf"), 0x7FFFFFF0u); }},
    {"glyph index table moved into the middle of the glyphs",
     [](std::string& font) {
         const std::size_t field = tableOffsetField(font, "loca");
         // An offset of 200000 becomes 100001, so the index is read from unrelated bytes and
         // yields arbitrary glyph positions.
         putBigEndian32(font, field, bigEndian32(font, field) / 2 + 1);
     }},
    {"character map offset off by one",
     [](std::string& font) {
         const std::size_t field = tableOffsetField(font, "cmap");
         putBigEndian32(font, field, bigEndian32(font, field) + 1);
     }},
    {"header table pointing at the end",
     [](std::string& font) {
         // Leaves only four bytes between the start of the table and the end of the file, fewer
         // than a header table needs.
         putBigEndian32(font, tableOffsetField(font, "head"),
                        static_cast<std::uint32_t>(font.size() - 4));
     }},
    {"cut off after the table directory", [](std::string& font) { font.resize(400); }},
    {"table directory claims thousands of tables",
     [](std::string& font) {
         // The count becomes 0x7FFF, or 32767 tables, whose directory alone would take 12 + 16 *
         // 32767 = 524284 bytes.
         font[4] = '\x7F';
         font[5] = '\xFF';
     }},
};

TEST(UiFont, ADamagedFontNeverCrashesAndAnUnusableOneFallsBackWithALogLine) {
    const std::string original = readBytes(kAssets / kShippedFontFile);
    // Stops when the font could not be read. The damage functions index into the bytes, and the
    // cut to 400 must shorten the file, not lengthen it.
    ASSERT_GT(original.size(), 100000u);
    for (const DamagedFont& c : kDamagedFonts) {
        SCOPED_TRACE(c.name);
        Scratch scratch;
        std::string font = original;
        c.damage(font);
        const fs::path file = scratch.dir / "DejaVuSans.ttf";
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the UI reads them.
        std::ofstream(file, std::ios::binary) << font;
        Log::clear();

        World world;
        UiSystem& ui = UiSystem::install(
            world,
            {.fontFile = file.string(), .fontDirectories = {(scratch.dir / "none").string()}});
        world.frame(1.0 / 60.0);

        // Some damage may leave a font that still loads. Then getting through the install and the
        // frame is the whole test; the log lines are required only after a fallback.
        if (ui.fontSource() == "built-in") {
            EXPECT_TRUE(Log::contains("UI font: " + file.string()));
            EXPECT_TRUE(Log::contains("UI font: using the built-in font"));
        }
    }
}

TEST(UiFont, AMissingShippedFontIsLoggedAndTheInstalledOneServes) {
    Scratch scratch;
    fs::create_directories(scratch.dir / "fonts/truetype/dejavu");
    // The copy sits in a subfolder of the directory given below, so the search has to go down to
    // truetype/dejavu to find it.
    fs::copy_file(kAssets / kShippedFontFile, scratch.dir / "fonts/truetype/dejavu/DejaVuSans.ttf");
    Log::clear();

    World world;
    UiSystem& ui =
        UiSystem::install(world, {.fontFile = (scratch.dir / "gone.ttf").string(),
                                  .fontDirectories = {(scratch.dir / "fonts").string()}});

    EXPECT_TRUE(
        Log::contains("the game's font " + (scratch.dir / "gone.ttf").string() + " is missing"));
    EXPECT_EQ(fs::path(ui.fontSource()), scratch.dir / "fonts/truetype/dejavu/DejaVuSans.ttf");
}

}  // namespace
}  // namespace platform::ui
