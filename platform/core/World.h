#pragma once

// The engine context: scene objects, their behaviours, the clock and the frame loop.
//
// Frame order (one call of `frame`):
//   1. input hooks (per-frame pressed/released flags are set here);
//   2. Start of every enabled behaviour on an active object that has not started;
//   3. fixed steps: the scaled frame time is accumulated, and for each 0.02 s step
//      FixedUpdate of all behaviours, then the motion hooks (movers acting on the controls
//      given this step), then the fixed-step hooks (physics step and contacts);
//   4. Update;
//   5. due delayed calls, then due routines (scaled time; routines waiting on real time,
//      frames or predicates too);
//   6. animation hooks;
//   7. LateUpdate;
//   8. render hooks, the immediate-mode pass (OnGUI), present hooks;
//   9. end of frame: deferred destroys, then a pending scene load.
// With time scale 0 no fixed step runs and scaled timers and routines stand still, while
// Update still runs with a frame time of 0. Frame time is capped at `maximumDeltaTime`.
// While the application is paused (another activity covers it) only the engine's hooks run,
// with no game time: steps 2 to 5, 7, the immediate-mode pass and the scaled clock stand.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

namespace platform {

class Routine;
class SceneList;
struct RoutineId;
struct SceneInfo;

/// Points in the frame where engine services plug in their work.
enum class FramePhase {
    Input,      ///< step 1
    Motion,     ///< step 3, after FixedUpdate of each fixed step
    FixedStep,  ///< step 3, after the motion hooks of each fixed step
    Animate,    ///< step 6
    Render,     ///< step 8, before the immediate-mode pass
    Present,    ///< step 8, after the immediate-mode pass (keep it last: it sizes the hooks)
};

/// Number of frame phases.
inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::Present) + 1;

/// One engine world: what a run (or a test) plays in.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects -------------------------------------------------------------------------
    /// Creates an active root object (optionally under `parent`). Outside scene building it is
    /// placed at once; inside, it wakes with the rest of the scene.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Builds a copy of `prefab`, places it at `position` and `rotation` (under `parent`
    /// when given) and wakes it. Logs and returns nullptr for an empty prefab.
    GameObject* Instantiate(const Prefab& prefab, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    /// Same, at the prefab's own pose.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    /// Destroys the object and its descendants at the end of this frame, or after `delay`
    /// seconds of game time.
    void Destroy(GameObject& object, float delay = 0.0f);
    /// Destroys one component at the end of this frame.
    void Destroy(Component& component);
    /// Keeps a root object (and its descendants) across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    /// First active object with this name, or nullptr.
    GameObject* Find(std::string_view name) const;
    /// First active object with this tag, or nullptr.
    GameObject* FindWithTag(std::string_view tag) const;
    /// Every active object with this tag, in creation order.
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// First T on an active object, or nullptr.
    template <class T>
    T* FindObjectOfType() const;
    /// Every T on active objects, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    /// Every object alive in the world, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    /// Calls `operation` on the first active object named `objectName` (as the host sends a
    /// message); logs when there is no such object or no receiver.
    void SendMessage(std::string_view objectName, std::string_view operation,
                     const std::string* argument = nullptr);

    // Scenes --------------------------------------------------------------------------
    /// The build list of scenes.
    SceneList& scenes();
    const SceneList& scenes() const;
    /// Requests a scene load by name at the end of this frame; unknown names are logged.
    void LoadScene(std::string_view name);
    /// Requests a scene load by build index at the end of this frame.
    void LoadScene(int buildIndex);
    /// Loads a scene now (used before the first frame); false for an unknown name.
    bool LoadSceneImmediately(std::string_view name);
    /// The active scene (name empty and index −1 before any load).
    const SceneInfo& activeScene() const;
    /// Called after each scene load, once the new scene has woken.
    void onSceneLoaded(std::function<void(const SceneInfo&)> listener);

    // Time and the frame loop ---------------------------------------------------------
    /// Runs one frame of `realDeltaTime` seconds (before the cap and time scale).
    void frame(double realDeltaTime);
    /// The clock.
    const Time& time() const { return time_; }
    /// Changes the game-time speed (0 pauses scaled time; negative values are refused).
    void setTimeScale(float scale);
    /// Counts accepted `setTimeScale` calls, so a caller can tell whether anyone else set the
    /// speed since its own change (a value alone cannot: two pauses both write 0).
    std::uint64_t timeScaleChanges() const { return timeScaleChanges_; }
    /// Overrides the wall clock reading (a window run feeds real time; headless leaves it).
    void setRealtimeSinceStartup(double seconds) { realtimeOverride_ = seconds; }
    /// Registers engine work at a point of the frame; runs in registration order.
    void addHook(FramePhase phase, std::function<void()> hook);
    /// Tells every behaviour on an active object that the application gained or lost focus,
    /// then every focus listener.
    void setApplicationFocus(bool hasFocus);
    /// Adds engine work that follows the focus (pausing and muting on its loss), called after
    /// the behaviours on each change.
    void addFocusListener(std::function<void(bool hasFocus)> listener);
    /// Pauses or resumes the application, as a phone does while another activity covers the
    /// game, and tells every behaviour on an active object. While paused the game stands
    /// still: a frame polls input, animates, lays out and draws (what covers the game shows
    /// and takes presses) with a frame time of 0, and runs no Start, fixed step, Update,
    /// delayed call, routine, LateUpdate or OnGUI; scaled time does not advance. The time
    /// scale is not touched, so the game resumes exactly as it was. A repeated call with the
    /// state already in force does nothing.
    void setApplicationPause(bool paused);
    /// Whether the application is paused.
    bool applicationPaused() const { return applicationPaused_; }

    // Services ------------------------------------------------------------------------
    /// Engine services (physics, input, ...) of this world.
    Services& services() { return services_; }
    /// The run's random source.
    Random& random() { return random_; }
    /// Named templates of this world.
    std::unordered_map<std::string, Prefab>& prefabs() { return prefabs_; }

    // Internal interface for behaviours ----------------------------------------------
    /// Schedules a named call on `owner`; `rate` ≤ 0 means once.
    void scheduleCall(Behaviour& owner, std::string_view operation, float delay, float rate);
    /// Cancels pending calls of `owner` (of one operation, or all when empty).
    void cancelCalls(const Behaviour& owner, std::string_view operation);
    /// Whether `owner` has a pending call of `operation`.
    bool hasPendingCall(const Behaviour& owner, std::string_view operation) const;
    /// Starts a routine owned by `owner`.
    RoutineId startRoutine(Behaviour& owner, Routine routine);
    /// Stops routines of `owner` (one, or all when `id` is 0).
    void stopRoutines(const Behaviour& owner, RoutineId id);
    /// Number of routines alive (tests and the developer overlay).
    std::size_t routineCount() const;
    /// Number of behaviours registered (tests and the developer overlay).
    std::size_t behaviourCount() const;

  private:
    friend class GameObject;
    friend class Behaviour;

    struct PendingDestroy {
        Handle object;
        double due;
    };

    // Placement and waking
    void registerObject(GameObject& object);
    void registerBehaviour(Behaviour& behaviour);
    void wake(GameObject& object);
    void wakePending();
    void updateBehaviourActivity(Behaviour& behaviour, bool wake);

    // Frame steps
    void runStarts();
    void runFixedSteps();
    template <class Fn>
    void forEachRunnable(Behaviour::Hook hook, Fn&& fn);
    void runHooks(FramePhase phase);
    void endOfFrame();

    // Destruction
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& component);
    void releaseBehaviour(Behaviour& behaviour);
    void compactBehaviours();
    void tagChanged(GameObject& object, const std::string& oldTag);
    void loadPendingScene();
    void performSceneLoad(const SceneInfo& scene);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // creation order; nullptr once destroyed
    // Per per-frame hook, the behaviours whose class overrides it, in the same order: a pass
    // walks only those (a city holds thousands of renderers and colliders with no hooks).
    std::vector<Behaviour*> byHook_[4];
    // Enabled behaviours on active objects still waiting for Start, and a slot none of them
    // lies below: most frames start nothing, and then no pass over the list is made.
    std::size_t unstarted_ = 0;
    std::size_t firstUnstarted_ = 0;
    std::vector<GameObject*> wakeQueue_;
    int buildDepth_ = 0;  // > 0 while a scene or prefab is being built

    Time time_;
    std::uint64_t timeScaleChanges_ = 0;
    bool applicationPaused_ = false;
    double fixedAccumulator_ = 0.0;
    double frameScaledDelta_ = 0.0;  // this frame's scaled time in full precision
    std::optional<double> realtimeOverride_;
    Random random_;
    Services services_;
    std::unordered_map<std::string, Prefab> prefabs_;
    std::array<std::vector<std::function<void()>>, kFramePhaseCount> hooks_;  // by FramePhase
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<Handle> pendingComponentDestroys_;
    std::vector<std::function<void(bool)>> focusListeners_;

    // Kept out of this header so that its many includers do not see them: the delayed calls
    // and routines, the tag index, and the build list with the scene played and the one
    // requested.
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

template <class T>
T* World::FindObjectOfType() const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && !object->isBeingDestroyed()) {
            if (T* c = object->GetComponent<T>()) {
                return c;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && !object->isBeingDestroyed()) {
            for (T* c : object->GetComponents<T>()) {
                found.push_back(c);
            }
        }
    }
    return found;
}

}  // namespace platform
