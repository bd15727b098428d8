#pragma once

/// The fields of `GlobalConstant` in their declared order, as X(type, name, initial value).
/// Every use of the list (the record itself, the field visitor, the test reset) expands this
/// one place, so the three cannot drift apart.
#define KC_GLOBAL_CONSTANT_FIELDS(X)       \
    X(bool, isAttack, false)               \
    X(bool, shootPos, false)               \
    X(float, firtFireTime, 0.8f)           \
    X(float, playerHealth, 100.0f)         \
    X(float, enemyHealth, 100.0f)          \
    X(float, HpDecRatioPlayer, 2.0f)       \
    X(float, HpDecRatioEnemy, 100.0f)      \
    X(float, hitPower, 5.0f)               \
    X(bool, isGameOver, false)             \
    X(bool, runOnFire, false)              \
    X(bool, isFightControlOn, true)        \
    X(bool, isShootControlOn, false)       \
    X(bool, isRife, false)                 \
    X(bool, isPistol, false)               \
    X(int, CurrrentGun, 0)                 \
    X(bool, isSwitchButtonPress, false)    \
    X(bool, isReloadingTime, false)        \
    X(bool, isEnemyFight, false)           \
    X(bool, isFastRunnig, false)           \
    X(float, playerStamina, 0.0f)          \
    X(bool, isOnGunShopingPoint, false)    \
    X(bool, isbuyItem, false)              \
    X(int, ammoCount, 0)                   \
    X(bool, isAmmoOut, false)              \
    X(bool, isguide, false)                \
    X(bool, isChangeControllToFire, false) \
    X(bool, isPause, false)                \
    X(bool, isOnVehicle, false)            \
    X(bool, isHumanFireOnCar, false)       \
    X(bool, enemyOnFront, false)           \
    X(bool, isFireing, false)              \
    X(bool, inCar, false)                  \
    X(bool, isGunStor, false)              \
    X(int, watchVideo, 1)                  \
    X(bool, policeManActive, false)        \
    X(bool, isOnBike, false)               \
    X(bool, passengerInCar, false)         \
    X(bool, isTagChanged, false)           \
    X(int, totalMoney, 0)
