/*
 * Checks the notice that warns the player when progress cannot be saved. Each test chooses the
 * preference store first and installs the notice afterwards, since the message is read straight
 * after installation. One store fails to use its folder and must give a reason; the other works
 * and must give none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "game/ui/SavingNotice.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class SavingNoticeTest : public testing_support::WorldFixture {
  protected:
    // Detaches the preferences before the store goes: a destructor's body runs before its members
    // are destroyed, so no pointer to a dead store is left behind.
    ~SavingNoticeTest() override { platform::PlayerPrefs::use(nullptr); }

    // A store whose data folder is a regular file: it can only keep values in memory.
    void useStoreThatCannotSave() {
        const fs::path blocker = fs::temp_directory_path() / "kc_saving_notice_blocker";
        // A folder cannot be created beneath a regular file, so opening the store there fails on
        // disk. The file can be removed straight afterwards because the store has already been
        // opened.
        std::ofstream(blocker) << "x";
        store_ = platform::PreferenceStore::open(blocker / "data");
        fs::remove(blocker);
        platform::PlayerPrefs::use(store_.get());
    }

    std::unique_ptr<platform::PreferenceStore> store_;
};

TEST_F(SavingNoticeTest, SaysWhyProgressIsNotSavedAndStaysOverSceneLoads) {
    platform::ui::UiSystem::install(world);
    world.scenes().add("Menu", [](platform::World&) {});
    useStoreThatCannotSave();
    SavingNotice& notice = SavingNotice::install(world);

    EXPECT_EQ(notice.message(), "Progress is not being saved: the save folder cannot be used.");
    // Loading a scene normally clears away the old one's objects, so finding the notice after two
    // more frames shows that it survived the change.
    world.LoadSceneImmediately("Menu");
    step(2);
    EXPECT_NE(world.Find("SavingNotice"), nullptr);
}

TEST_F(SavingNoticeTest, ShowsNothingWhileSavingWorks) {
    store_ = platform::PreferenceStore::inMemory();
    platform::PlayerPrefs::use(store_.get());
    EXPECT_FALSE(SavingNotice::install(world).message().has_value());
}

}  // namespace
}  // namespace game
