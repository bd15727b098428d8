#pragma once

#include <memory>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/GameControlReset.h"
#include "tests/support/GlobalConstantReset.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

/// A world for game components: an empty saved-data store of its own and the shared
/// game-state record and control values at their initial values, both restored afterwards.
class GameFixture : public WorldFixture {
  protected:
    GameFixture() {
        restoreGlobalConstantInitialValues();
        restoreGameControlInitialValues();
        platform::PlayerPrefs::use(store.get());
    }
    ~GameFixture() override {
        platform::PlayerPrefs::use(nullptr);
        restoreGlobalConstantInitialValues();
        restoreGameControlInitialValues();
    }

    std::unique_ptr<platform::PreferenceStore> store = platform::PreferenceStore::inMemory();
};

}  // namespace testing_support
