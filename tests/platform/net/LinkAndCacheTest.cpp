/*
 * Checks which links may be opened on a desktop and under what address, and how downloaded
 * pictures are kept on disk. Links go through the address translation directly and then through an
 * opener that only records, so no browser is started. The cache test works in a folder named by
 * process id, emptied before and after use.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "platform/core/World.h"
#include "platform/net/LinkOpener.h"
#include "platform/net/PictureCache.h"

namespace {

using platform::net::desktopAddressFor;

TEST(LinkOpener, OpensWebAndStoreLinksAndRefusesTheRest) {
    struct Case {
        const char* link;
        const char* opens;  // nullptr: refused
    };
    // Web links pass through unchanged, even with an upper-case scheme. A store details link
    // becomes its web page, while a store search is refused, as is a web link containing a space
    // or a line break.
    const Case cases[] = {
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},
        {"HTTP://example.org/", "HTTP://example.org/"},
        {"market://details?id=city.kestrel.rally",
         "https://play.google.com/store/apps/details?id=city.kestrel.rally"},
        {"market://search?q=kestrel", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"--help", nullptr},
        {"", nullptr},
        {"https://example.org/a b", nullptr},
        {"https://example.org/\n--x", nullptr},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto address = desktopAddressFor(c.link, &why);
        if (c.opens) {
            EXPECT_EQ(address, c.opens) << c.link;
        } else {
            EXPECT_FALSE(address) << c.link;
            EXPECT_FALSE(why.empty()) << c.link;
        }
    }
}

TEST(LinkOpener, ALogOnlyOpenerRecordsWhatItWouldOpen) {
    platform::World world;
    auto& opener =
        platform::net::LinkOpener::install(world, platform::net::LinkOpener::Mode::LogOnly);
    EXPECT_TRUE(platform::net::OpenURL(world, "market://details?id=x"));
    EXPECT_FALSE(platform::net::OpenURL(world, "ftp://x"));
    // The record holds the translated address, and the refused link leaves no entry.
    EXPECT_EQ(opener.opened(),
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=x"});
}

TEST(PictureCache, KeepsBytesByAddressUnderAHashedName) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kc-picture-cache-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    platform::net::PictureCache cache(dir / "promotion");
    EXPECT_FALSE(cache.read("https://a/../../x.png"));
    EXPECT_TRUE(cache.write("https://a/../../x.png", "bytes"));
    EXPECT_EQ(cache.read("https://a/../../x.png"), "bytes");
    EXPECT_FALSE(cache.read("https://a/other.png"));
    // The "../" parts of the address must not steer the file out of the cache folder.
    EXPECT_EQ(cache.fileFor("https://a/../../x.png").parent_path(), dir / "promotion");
    EXPECT_EQ(cache.fileFor("https://a/../../x.png").filename().string().size(), 20u);
    std::filesystem::remove_all(dir);
}

}  // namespace
