#pragma once

#include <string>

namespace game {

/// What the player's money pickups need of the in-game shop: its coin label. The shop
/// component implements it beside its behaviour base; a scene without a shop has none, and
/// pickups then leave the label to the coin mirror `GlobalConstant::totalMoney`.
class ShopMoneyLabel {
  public:
    /// Shows `text` (the coin balance as decimal text) in the shop's money label.
    virtual void setMoneyText(const std::string& text) = 0;

  protected:
    ~ShopMoneyLabel() = default;
};

}  // namespace game
