/*
 * Fetches a picture's bytes from the cache or the web, decodes them and puts them on a UI image as
 * a sprite. The download wait suspends this routine, and the image may be gone when it resumes, so
 * the image is tested late. Each failure ends the routine early and leaves the image untouched.
 */
#include "game/ads/PromotionPicture.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/PictureCache.h"
#include "platform/net/PngDecoder.h"
#include "platform/net/WebRequests.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace game {

// The world is held by reference across the wait and must outlive the routine; the image handle
// and the address are parameters by value, so the coroutine keeps its own copies.
platform::Routine ShowPromotionPicture(platform::World& world,
                                       platform::Ref<platform::ui::Image> image,
                                       std::string address) {
    auto* cache = world.services().find<platform::net::PictureCache>();
    std::optional<std::string> bytes = cache ? cache->read(address) : std::nullopt;
    const bool fromCache = bytes.has_value();
    if (!bytes) {
        auto* requests = world.services().find<platform::net::WebRequests>();
        if (!requests) {
            platform::Log::Warning("Promotion picture " + address +
                                   ": this run makes no downloads");
            co_return;
        }
        std::shared_ptr<const platform::net::WebRequest> request =
            requests->get(address, platform::net::RequestLimits::picture());
        // The wait holds a plain pointer: `request` keeps the download alive, and a lambda that
        // owns a shared pointer inside a co_await expression is released twice by GCC 12.
        const platform::net::WebRequest* pending = request.get();
        co_await platform::WaitUntil([pending] { return pending->isDone(); });
        if (!request->succeeded()) {
            co_return;  // the download logged why
        }
        bytes = request->body();
    }
    platform::net::PictureResult decoded = platform::net::decodePng(*bytes);
    if (!decoded.picture) {
        platform::Log::Warning("Promotion picture " + address + " refused: " + decoded.error);
        co_return;
    }
    // Written after decoding has succeeded, so a download that is no readable picture is not
    // stored. Bytes that came from the cache are not written back.
    if (cache && !fromCache) {
        cache->write(address, *bytes);
    }
    // Tested after the cache write, so a download whose panel has gone can still serve a later
    // request.
    if (!image) {
        co_return;
    }
    platform::net::DecodedPicture& picture = *decoded.picture;
    std::shared_ptr<platform::Texture> texture = platform::Texture::fromPixels(
        "promotion " + address, picture.width, picture.height, std::move(picture.rgba));
    if (!texture) {
        co_return;
    }
    platform::ui::Sprite sprite;
    // The lambda holds a share of the texture, which keeps it alive for as long as the sprite or a
    // copy of it exists.
    sprite.source = [texture] { return texture->glName(); };
    sprite.size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    image->sprite = std::move(sprite);
}

}  // namespace game
