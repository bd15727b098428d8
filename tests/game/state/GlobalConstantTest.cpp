/*
 * Checks the starting values of the shared game record, the names, order and types that the field
 * visitor reports, and that the reset helper undoes changes. The snapshot function copies the
 * visited fields into name and value pairs, and valueOf looks one up by name. The record is static
 * and outlives a test, so the fixture resets it before and after each one.
 */
#include "game/state/GlobalConstant.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "game/state/ForEachGlobalConstantField.h"
#include "tests/support/GlobalConstantReset.h"

namespace game {
namespace {

using testing_support::restoreGlobalConstantInitialValues;

using FieldValue = std::variant<bool, int, float>;

struct Field {
    std::string name;
    FieldValue value;
};

// Holds copies, so a snapshot taken before a change can be compared with one taken after it. The
// variant keeps the field's own type: a float stays a float even when its value is whole.
std::vector<Field> snapshot() {
    std::vector<Field> fields;
    forEachGlobalConstantField([&](const char* name, auto& field) {
        fields.push_back({name, FieldValue(field)});
    });
    return fields;
}

FieldValue valueOf(const std::vector<Field>& fields, const std::string& name) {
    for (const Field& f : fields) {
        if (f.name == name) {
            return f.value;
        }
    }
    // ADD_FAILURE marks the test failed but does not leave the function, so some value must still
    // be returned.
    ADD_FAILURE() << "no field " << name;
    return false;
}

class GlobalConstantTest : public ::testing::Test {
  protected:
    void SetUp() override { restoreGlobalConstantInitialValues(); }
    void TearDown() override { restoreGlobalConstantInitialValues(); }
};

TEST_F(GlobalConstantTest, StartsWithTheInitialValues) {
    EXPECT_EQ(GlobalConstant::watchVideo, 1);
    EXPECT_EQ(GlobalConstant::firtFireTime, 0.8f);
    EXPECT_EQ(GlobalConstant::HpDecRatioPlayer, 2.0f);
    EXPECT_TRUE(GlobalConstant::isFightControlOn);

    const struct {
        const char* name;
        FieldValue initial;
    } cases[] = {
        {"isAttack", false},         {"playerHealth", 100.0f}, {"enemyHealth", 100.0f},
        {"HpDecRatioEnemy", 100.0f}, {"hitPower", 5.0f},       {"isGameOver", false},
        {"CurrrentGun", 0},          {"playerStamina", 0.0f},  {"ammoCount", 0},
        {"isPause", false},          {"totalMoney", 0},        {"isTagChanged", false},
    };
    const std::vector<Field> fields = snapshot();
    for (const auto& c : cases) {
        // Variants are equal only when type and value both match, so an int 0 does not pass for
        // playerStamina's 0.0f.
        EXPECT_EQ(valueOf(fields, c.name), c.initial) << c.name;
    }
}

TEST_F(GlobalConstantTest, TheVisitorSeesEveryFieldOnceInDeclaredOrderWithItsType) {
    // The names are the contract other components, the state dump and tools rely on.
    const std::vector<std::string> expected = {
        "isAttack",
        "shootPos",
        "firtFireTime",
        "playerHealth",
        "enemyHealth",
        "HpDecRatioPlayer",
        "HpDecRatioEnemy",
        "hitPower",
        "isGameOver",
        "runOnFire",
        "isFightControlOn",
        "isShootControlOn",
        "isRife",
        "isPistol",
        "CurrrentGun",
        "isSwitchButtonPress",
        "isReloadingTime",
        "isEnemyFight",
        "isFastRunnig",
        "playerStamina",
        "isOnGunShopingPoint",
        "isbuyItem",
        "ammoCount",
        "isAmmoOut",
        "isguide",
        "isChangeControllToFire",
        "isPause",
        "isOnVehicle",
        "isHumanFireOnCar",
        "enemyOnFront",
        "isFireing",
        "inCar",
        "isGunStor",
        "watchVideo",
        "policeManActive",
        "isOnBike",
        "passengerInCar",
        "isTagChanged",
        "totalMoney",
    };
    const std::vector<Field> fields = snapshot();
    std::vector<std::string> names;
    for (const Field& f : fields) {
        names.push_back(f.name);
    }

    // One comparison covers missing, extra, repeated and reordered names.
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(std::holds_alternative<float>(valueOf(fields, "firtFireTime")));
    EXPECT_TRUE(std::holds_alternative<int>(valueOf(fields, "CurrrentGun")));
    EXPECT_TRUE(std::holds_alternative<bool>(valueOf(fields, "isFireing")));
    // These two test the declared types at compile time, while the checks above test what the
    // visitor hands over.
    static_assert(std::is_same_v<decltype(GlobalConstant::ammoCount), int>);
    static_assert(std::is_same_v<decltype(GlobalConstant::playerHealth), float>);
}

TEST_F(GlobalConstantTest, TheVisitorWritesThroughToTheRecord) {
    forEachGlobalConstantField([](const char* name, auto& field) {
        // The name is wrapped in a string because comparing raw char pointers would compare
        // addresses. The assignment has to compile for bool, int and float fields alike, though it
        // runs for ammoCount alone.
        if (std::string(name) == "ammoCount") {
            field = 42;
        }
    });
    EXPECT_EQ(GlobalConstant::ammoCount, 42);
}

TEST_F(GlobalConstantTest, RestoringPutsBackEveryChangedField) {
    const std::vector<Field> initial = snapshot();
    forEachGlobalConstantField([](const char*, auto& field) {
        using T = std::remove_reference_t<decltype(field)>;
        // Both branches give a new value, for example isPause false to true and hitPower 5 to 12,
        // so a field that the reset misses shows up below.
        if constexpr (std::is_same_v<T, bool>) {
            field = !field;
        } else {
            field = field + T{7};
        }
    });

    restoreGlobalConstantInitialValues();

    const std::vector<Field> restored = snapshot();
    // Sizes must agree first, since the loop uses one index for both lists.
    ASSERT_EQ(restored.size(), initial.size());
    for (std::size_t i = 0; i < initial.size(); ++i) {
        EXPECT_EQ(restored[i].value, initial[i].value) << initial[i].name;
    }
}

}  // namespace
}  // namespace game
