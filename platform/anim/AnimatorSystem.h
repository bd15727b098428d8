#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Object.h"
#include "platform/core/Services.h"

namespace platform {

class Animator;
class World;

/// The world's animation service: advances every enabled animator on an active object once a
/// frame (the animation step of the frame, scaled time) and keeps the controllers read from
/// files, so animators of the same controller share one parsed copy.
class AnimatorSystem : public Service {
  public:
    /// A system reading relative controller paths from `controllerDirectory`.
    explicit AnimatorSystem(std::filesystem::path controllerDirectory = {});

    /// The controller in file `path` (relative to the controller directory), parsed once.
    /// A missing or malformed file is logged once, naming the file and the problem, and gives
    /// null: an animator given null stays inert.
    std::shared_ptr<const AnimatorController> controller(const std::string& path);

    /// Advances every registered animator by `deltaTime` seconds.
    void advanceAll(float deltaTime);

    /// Registers an animator (Animator::OnEnable calls it).
    void add(Animator& animator);
    /// Unregisters it (Animator::OnDisable calls it).
    void remove(Animator& animator);
    /// Number of animators registered.
    std::size_t size() const { return animators_.size(); }
    /// A new number each call (0, 1, 2, ...), so animators that advance only on some frames
    /// spread over the frames evenly, the same way in every run of the same world.
    int nextSerial() { return serials_++; }

  private:
    std::filesystem::path directory_;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
    std::vector<Ref<Animator>> animators_;  // in registration order
    int serials_ = 0;
};

/// Creates the world's AnimatorSystem (once; a second call returns the first) and hooks it
/// into the animation step of the frame.
AnimatorSystem& installAnimatorSystem(World& world, std::filesystem::path controllerDirectory = {});

}  // namespace platform
