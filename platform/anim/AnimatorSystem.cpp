/*
 * Registers a world's animators, advances them on each Animate phase and shares parsed controllers
 * among them. The frame hook looks the service up and calls `advanceAll`, which hands the scaled
 * frame time to the active, enabled animators and then drops references to destroyed ones.
 * Controllers are cached under the path string exactly as passed, failures included.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/ControllerFile.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

AnimatorSystem::AnimatorSystem(std::filesystem::path controllerDirectory)
    : directory_(std::move(controllerDirectory)) {}

std::shared_ptr<const AnimatorController> AnimatorSystem::controller(const std::string& path) {
    auto it = controllers_.find(path);
    if (it != controllers_.end()) {
        return it->second;
    }
    // With no directory set, the path is used as given; joining also leaves an absolute `path`
    // unchanged.
    const std::filesystem::path file =
        directory_.empty() ? std::filesystem::path(path) : directory_ / path;
    ControllerLoadResult result = loadAnimatorController(file);
    if (!result.error.empty()) {
        Log::Error(result.error);
    }
    // A failure is kept too, so a broken file shared by many characters is reported once.
    controllers_.emplace(path, result.controller);
    return result.controller;
}

void AnimatorSystem::advanceAll(float deltaTime) {
    // Animation events may enable, disable or create animators: walk a snapshot.
    const std::vector<Ref<Animator>> snapshot = animators_;
    // An animator destroyed during the walk reads as null here, one disabled by an earlier event
    // is skipped, and one added waits for the next frame.
    for (const Ref<Animator>& ref : snapshot) {
        Animator* animator = ref.get();
        if (animator && animator->isActiveAndEnabled()) {
            animator->advanceFrame(deltaTime);
        }
    }
    std::erase_if(animators_, [](const Ref<Animator>& ref) { return !ref; });
}

void AnimatorSystem::add(Animator& animator) {
    // A second entry for the same animator would advance it twice a frame.
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
        animators_.emplace_back(&animator);
    }
}

void AnimatorSystem::remove(Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& ref) { return ref == &animator; });
}

AnimatorSystem& installAnimatorSystem(World& world, std::filesystem::path controllerDirectory) {
    // Returning here ignores the new directory and avoids adding another hook, which would double
    // the animation speed.
    if (auto* existing = world.services().find<AnimatorSystem>()) {
        return *existing;
    }
    AnimatorSystem& system =
        world.services().emplace<AnimatorSystem>(std::move(controllerDirectory));
    // Look the service up each frame: it may have been replaced since.
    world.addHook(FramePhase::Animate, [&world] {
        if (auto* animators = world.services().find<AnimatorSystem>()) {
            animators->advanceAll(world.time().deltaTime);
        }
    });
    return system;
}

}  // namespace platform
