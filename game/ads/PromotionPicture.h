#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class World;
}
namespace platform::ui {
class Image;
}

namespace game {

/// Shows the picture at `address` in `image`: from the picture cache when it holds one, else
/// downloaded (and then cached). The picture is decoded under the picture limits and shown
/// whole, at its own size. A picture that cannot be had or decoded is logged and the image
/// keeps what it showed. Run it as a routine of the panel that owns `image`.
platform::Routine ShowPromotionPicture(platform::World& world,
                                       platform::Ref<platform::ui::Image> image,
                                       std::string address);

}  // namespace game
