/*
 * Drives the life of scene objects and their behaviours through scene loads, frames and teardown.
 * New objects count as woken at once or, while a scene or prefab is being built (buildDepth_ above
 * 0), wait in wakeQueue_ until the outermost build ends. Behaviours sit as raw pointers in
 * behaviours_ and the per-hook lists; destroying one blanks its entries and the lists are closed
 * up later, so indices hold during a pass. Destroy and LoadScene merely queue work, which
 * endOfFrame carries out: due destroys first, the requested scene last.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/GuardedCall.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scenes.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TagIndex.h"

namespace platform {

// World declares parts_ as its last member, so the world's other fields are already initialised
// when the scheduler receives the reference, and this is destroyed before them.
struct World::Parts {
    explicit Parts(World& world) : scheduler(world) {}

    Scheduler scheduler;
    TagIndex tags;
    SceneList scenes;
    SceneInfo activeScene;
    // Holds a single request: a second LoadScene in the same frame replaces the first.
    std::optional<SceneInfo> pendingScene;
    std::vector<std::function<void(const SceneInfo&)>> sceneLoadedListeners;
};

namespace {

std::size_t phaseIndex(FramePhase phase) {
    return static_cast<std::size_t>(phase);
}

// The per-frame hooks with a list of their own, in the order of World::byHook_.
constexpr Behaviour::Hook kListedHooks[4] = {Behaviour::kFixedUpdate, Behaviour::kUpdate,
                                             Behaviour::kLateUpdate, Behaviour::kOnGUI};

// Maps a hook to its index in byHook_. The argument must be one of kListedHooks, since any other
// value ends up at list 0, the FixedUpdate one.
constexpr std::size_t hookList(Behaviour::Hook hook) {
    for (std::size_t k = 0; k < 4; ++k) {
        if (kListedHooks[k] == hook) {
            return k;
        }
    }
    return 0;
}

}  // namespace

World::World() : parts_(std::make_unique<Parts>(*this)) {}

World::~World() {
    // Everything goes, persistent objects included, with the usual callbacks.
    parts_->tags.beginTeardown();
    for (const auto& object : objects_) {
        // Roots are enough, because destroyNow walks down to the descendants itself.
        if (!object->dead_ && !object->transform().parent()) {
            destroyNow(*object);
        }
    }
    parts_->scheduler.clear();
    parts_->tags.clear();
    // Objects are freed before the services, so component destructors run while services_ is still
    // filled.
    objects_.clear();
    services_.clear();
}

// Objects --------------------------------------------------------------------------------

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *objects_.back();
    // Both sides of the link are set before registerObject, which reads the parent to work out
    // whether the new object is active in the hierarchy.
    if (parent) {
        object.transform_->parent_ = parent;
        parent->children_.push_back(object.transform_);
    }
    registerObject(object);
    return object;
}

void World::registerObject(GameObject& object) {
    const Transform* parent = object.transform().parent();
    object.activeInHierarchy_ =
        object.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // During a build the object is queued and its behaviours stay silent. Otherwise it is marked
    // woken straight away: it has no behaviours from this path yet, and registerBehaviour will
    // wake those added later.
    if (buildDepth_ > 0) {
        wakeQueue_.push_back(&object);
    } else {
        object.woken_ = true;
    }
}

void World::registerBehaviour(Behaviour& behaviour) {
    // The slots recorded here let releaseBehaviour blank the entries without a search.
    // compactBehaviours must rewrite them whenever entries move.
    behaviour.slot_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
    for (std::size_t k = 0; k < 4; ++k) {
        if (behaviour.hasHook(kListedHooks[k])) {
            behaviour.hookSlots_[k] = byHook_[k].size();
            byHook_[k].push_back(&behaviour);
        }
    }
    GameObject& object = behaviour.gameObject();
    // On a woken object Awake and OnEnable run inside this call; on one still being built they
    // wait for wakePending.
    if (object.woken_) {
        updateBehaviourActivity(behaviour, true);
    }
}

// Brings activeAndEnabled_ in line with the object's and the behaviour's state and fires the
// matching callback on a change. It also keeps unstarted_ equal to the number of behaviours that
// are active and enabled but not started.
void World::updateBehaviourActivity(Behaviour& b, bool allowWake) {
    GameObject& object = b.gameObject();
    if (!object.woken_ || b.destroyed_) {
        return;
    }
    if (allowWake && !b.awoken_ && object.activeInHierarchy_) {
        // Set before the call, so that an Awake which leads back here does not run a second time.
        b.awoken_ = true;
        guarded("Awake", object, [&] { b.Awake(); });
    }
    // Worked out after Awake, which may have changed the state. A behaviour that disables itself
    // in Awake gets false here, equal to its current flag, and so receives neither OnEnable nor
    // OnDisable.
    const bool shouldRun = b.awoken_ && b.enabled_ && object.activeInHierarchy_ && !b.destroyed_;
    if (shouldRun == b.activeAndEnabled_) {
        return;
    }
    // The flag and the counter change before the callback. If OnEnable disables the behaviour, the
    // nested call then sees true turning to false, takes the count back down and runs OnDisable.
    b.activeAndEnabled_ = shouldRun;
    if (!b.started_) {
        if (shouldRun) {
            ++unstarted_;
            firstUnstarted_ = std::min(firstUnstarted_, b.slot_);
        } else {
            --unstarted_;
        }
    }
    if (shouldRun) {
        guarded("OnEnable", object, [&] { b.OnEnable(); });
    } else {
        guarded("OnDisable", object, [&] { b.OnDisable(); });
    }
}

void World::wake(GameObject& object) {
    if (object.dead_) {
        return;
    }
    object.woken_ = true;
    object.refreshActivity();
}

// Wakes the queued objects in creation order. An Awake that calls Instantiate brings buildDepth_
// back to 0 and so runs this method again inside the loop. With A and B queued and A instantiating
// C, the inner run passes A again (awoken_ bars a second Awake), wakes B and C and clears the
// queue; the outer loop then finds size 0 and ends.
void World::wakePending() {
    // Waking may create more objects (an Awake that instantiates); they join the queue.
    for (std::size_t i = 0; i < wakeQueue_.size(); ++i) {
        Ref<GameObject> object(wakeQueue_[i]);
        if (object) {
            wake(*object);
        }
    }
    wakeQueue_.clear();
}

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Log::Error("The object you want to instantiate is null.");
        return nullptr;
    }
    // Holds back waking until the copy is complete and parented, so Awake sees the finished
    // hierarchy.
    ++buildDepth_;
    GameObject* root = nullptr;
    try {
        root = &prefab.build(*this);
    } catch (const std::exception& e) {
        Log::Error("Building prefab " + prefab.name() + " failed: " + e.what());
    }
    if (root && parent) {
        root->transform().SetParent(parent, false);
    }
    // Reached after a failed build too, because the exception is caught above. If the depth stayed
    // raised, later objects would queue up and not wake. Inside a larger build the outermost level
    // does the waking.
    if (--buildDepth_ == 0) {
        wakePending();
    }
    return root;
}

GameObject* World::Instantiate(const Prefab& prefab, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    if (!prefab) {
        Log::Error("The object you want to instantiate is null.");
        return nullptr;
    }
    // An extra level around the inner Instantiate: the depth goes 1, 2, 1 there, so nothing wakes
    // before the pose is set, and the drop to 0 below wakes the copy in its final place.
    ++buildDepth_;
    GameObject* root = Instantiate(prefab, parent);
    if (root) {
        root->transform().SetPositionAndRotation(position, rotation);
    }
    if (--buildDepth_ == 0) {
        wakePending();
    }
    return root;
}

void World::Destroy(GameObject& object, float delay) {
    if (object.pendingDestroy_) {
        return;
    }
    // A delayed destroy leaves pendingDestroy_ unset: the object can still be found, and a later
    // Destroy without delay still takes effect. At time 10 a delay of 2.5 gives due 12.5, and the
    // object goes at the end of the first frame whose time reaches that.
    if (delay > 0.0f) {
        pendingDestroys_.push_back({object.handle(), time_.time + delay});
        return;
    }
    object.pendingDestroy_ = true;
    // Minus infinity is below any clock value, so the entry is due at the next endOfFrame even if
    // game time stands still.
    pendingDestroys_.push_back({object.handle(), -std::numeric_limits<double>::infinity()});
}

void World::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Destroying the transform of " + component.name() +
                   " is not allowed; destroy the object instead");
        return;
    }
    // Queued as a handle and resolved at the end of the frame, where one that no longer resolves
    // is skipped.
    pendingComponentDestroys_.push_back(component.handle());
}

void World::DontDestroyOnLoad(GameObject& object) {
    // performSceneLoad looks at persistent_ on roots alone, so the flag would have no effect on a
    // child; descendants stay or go with their root.
    if (object.transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + object.name());
        return;
    }
    object.persistent_ = true;
}

// Linear scan in creation order. Objects already marked for destruction are passed over although
// they exist until the end of the frame.
GameObject* World::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy_ && !object->pendingDestroy_ && object->name_ == name) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    // Untagged objects are found by scanning the whole world; other tags go through the index.
    if (tag == "Untagged") {
        for (const auto& object : objects_) {
            if (object->activeInHierarchy_ && !object->pendingDestroy_ && object->tag_ == tag) {
                return object.get();
            }
        }
        return nullptr;
    }
    const std::vector<GameObject*>* tagged = parts_->tags.find(tag);
    if (!tagged) {
        return nullptr;
    }
    for (GameObject* object : *tagged) {
        if (object->activeInHierarchy_ && !object->pendingDestroy_) {
            return object;
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    if (tag == "Untagged") {
        for (const auto& object : objects_) {
            if (object->activeInHierarchy_ && !object->pendingDestroy_ && object->tag_ == tag) {
                found.push_back(object.get());
            }
        }
        return found;
    }
    if (const std::vector<GameObject*>* tagged = parts_->tags.find(tag)) {
        for (GameObject* object : *tagged) {
            if (object->activeInHierarchy_ && !object->pendingDestroy_) {
                found.push_back(object);
            }
        }
    }
    return found;
}

// object.tag_ must already hold the new tag when this is called, since the index is told to move
// the object from oldTag to it.
void World::tagChanged(GameObject& object, const std::string& oldTag) {
    parts_->tags.retag(object, oldTag, object.tag_);
}

void World::SendMessage(std::string_view objectName, std::string_view operation,
                        const std::string* argument) {
    GameObject* target = Find(objectName);
    if (!target) {
        Log::Warning("SendMessage " + std::string(operation) + ": no active object named " +
                     std::string(objectName));
        return;
    }
    target->SendMessage(operation, argument);
}

// Scenes ---------------------------------------------------------------------------------

void World::LoadScene(std::string_view name) {
    // An unknown name leaves an earlier request of this frame in force.
    if (auto scene = parts_->scenes.byName(name)) {
        parts_->pendingScene = *scene;
        return;
    }
    Log::Error("Scene '" + std::string(name) +
               "' couldn't be loaded because it is not in the build list");
}

void World::LoadScene(int buildIndex) {
    if (auto scene = parts_->scenes.byIndex(buildIndex)) {
        parts_->pendingScene = *scene;
        return;
    }
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because the build list has " +
               std::to_string(parts_->scenes.count()) + " scenes");
}

bool World::LoadSceneImmediately(std::string_view name) {
    auto scene = parts_->scenes.byName(name);
    if (!scene) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not in the build list");
        return false;
    }
    // Runs the whole unload and build inside this call, so references the caller holds to objects
    // that are not persistent are invalid afterwards.
    performSceneLoad(*scene);
    return true;
}

SceneList& World::scenes() {
    return parts_->scenes;
}

const SceneList& World::scenes() const {
    return parts_->scenes;
}

const SceneInfo& World::activeScene() const {
    return parts_->activeScene;
}

void World::onSceneLoaded(std::function<void(const SceneInfo&)> listener) {
    parts_->sceneLoadedListeners.push_back(std::move(listener));
}

void World::loadPendingScene() {
    if (!parts_->pendingScene) {
        return;
    }
    // Copied and cleared before loading, so a LoadScene made by the new scene's Awake or by a
    // listener survives as a new request for the next end of frame.
    const SceneInfo scene = *parts_->pendingScene;
    parts_->pendingScene.reset();
    performSceneLoad(scene);
}

void World::performSceneLoad(const SceneInfo& scene) {
    // Unload: every root that is not persistent goes, with its callbacks, before the new
    // scene's objects exist.
    std::vector<Ref<GameObject>> roots;
    // Roots are gathered first because the callbacks in destroyNow may create objects, which could
    // reallocate objects_ under a running loop.
    for (const auto& object : objects_) {
        if (!object->dead_ && !object->transform().parent() && !object->persistent_) {
            roots.emplace_back(object.get());
        }
    }
    for (const Ref<GameObject>& root : roots) {
        if (root && !root->dead_) {
            destroyNow(*root);
        }
    }
    pendingDestroys_.clear();
    parts_->scheduler.sweepStopped();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
    compactBehaviours();

    // Set before the build so that the builder, each Awake it leads to and the listeners read the
    // new scene.
    parts_->activeScene = scene;
    // Queues everything the builder creates, so no Awake among them runs before the builder has
    // returned. If the builder throws, what it had made is still woken and the listeners are still
    // called.
    ++buildDepth_;
    try {
        parts_->scenes.builder(scene.buildIndex)(*this);
    } catch (const std::exception& e) {
        Log::Error("Building scene " + scene.name + " failed: " + e.what());
    }
    if (--buildDepth_ == 0) {
        wakePending();
    }
    for (const auto& listener : parts_->sceneLoadedListeners) {
        listener(parts_->activeScene);
    }
}

// Time and the frame loop -------------------------------------------------------------------

void World::setTimeScale(float scale) {
    // The negated comparison also catches NaN, for which every ordering test is false; isfinite
    // then rejects infinity.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Log::Error("Time scale " + std::to_string(scale) +
                   " refused: it must be a finite number, 0 or more");
        return;
    }
    time_.timeScale = scale;
    ++timeScaleChanges_;
}

void World::addHook(FramePhase phase, std::function<void()> hook) {
    hooks_[phaseIndex(phase)].push_back(std::move(hook));
}

void World::runHooks(FramePhase phase) {
    for (const auto& hook : hooks_[phaseIndex(phase)]) {
        hook();
    }
}

template <class Fn>
void World::forEachRunnable(Behaviour::Hook hook, Fn&& fn) {
    // Behaviours added during the pass start next frame; destroyed ones stay until the end
    // of the frame, so the pointers are valid throughout.
    const std::vector<Behaviour*>& list = byHook_[hookList(hook)];
    const std::size_t n = list.size();
    // Walks by index because fn may register behaviours, and the push_back can move the list's
    // storage. Entries turn null when a behaviour is destroyed mid-pass.
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // The started_ test keeps back a behaviour enabled after this frame's runStarts: it gets
        // Start next frame before its first per-frame callback.
        if (b && b->activeAndEnabled_ && b->started_) {
            fn(*b);
        }
    }
}

void World::runStarts() {
    if (unstarted_ == 0) {
        return;
    }
    // Behaviours a Start enables join this pass when they come later in the list, as in a
    // plain walk; earlier ones lower the mark again and wait for the next frame.
    std::size_t i = firstUnstarted_;
    // Reset before the walk so that callbacks can lower it. With the walk at slot 3, a Start that
    // enables slot 5 has it started in this pass, while enabling slot 1 sets the mark to 1 for the
    // next frame.
    firstUnstarted_ = std::numeric_limits<std::size_t>::max();
    for (; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->started_ && b->activeAndEnabled_) {
            // Marked and uncounted before Start runs: if Start disables its own behaviour,
            // updateBehaviourActivity sees started_ and does not decrement unstarted_ again.
            b->started_ = true;
            --unstarted_;
            guarded("Start", b->gameObject(), [&] { b->Start(); });
        }
    }
}

void World::runFixedSteps() {
    // The remainder carries over between frames. With a step of 0.02, a frame of 0.05 runs two
    // steps and leaves 0.01; another 0.05 makes 0.06 and runs three.
    fixedAccumulator_ += frameScaledDelta_;
    const double step = time_.fixedDeltaTime;
    // A hair of tolerance so that frame times that are exact multiples of the step in
    // decimal still produce their step despite binary rounding.
    while (fixedAccumulator_ + 1e-7 >= step) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        // Within a step the clock shows fixed time, so a delayed Destroy or scheduleCall made
        // there counts from fixedTime. The frame's values are put back after the hooks, before
        // Update reads them.
        const float frameDelta = time_.deltaTime;
        const double frameTime = time_.time;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        time_.time = time_.fixedTime;
        forEachRunnable(Behaviour::kFixedUpdate, [](Behaviour& b) {
            guarded("FixedUpdate", b.gameObject(), [&] { b.FixedUpdate(); });
        });
        runHooks(FramePhase::Motion);
        runHooks(FramePhase::FixedStep);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
        time_.time = frameTime;
    }
}

void World::frame(double realDeltaTime) {
    // A frame that begins with the application paused leaves the game as it stands; one the
    // pause begins or ends in finishes the way it began.
    const bool gameRuns = !applicationPaused_;
    // The clock accumulates in double precision so long runs and script times stay exact.
    const double unscaled =
        std::clamp(realDeltaTime, 0.0, static_cast<double>(time_.maximumDeltaTime));
    // The cap also holds after scaling, so a fast-forward runs a bounded number of fixed steps
    // per frame instead of trying to catch up with an unbounded game time.
    const double scaled = gameRuns ? std::min(unscaled * static_cast<double>(time_.timeScale),
                                              static_cast<double>(time_.maximumDeltaTime))
                                   : 0.0;
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(unscaled);
    time_.deltaTime = static_cast<float>(scaled);
    // Unscaled time and the frame count advance even while the application is paused; scaled is 0
    // then, so game time stands.
    time_.unscaledTime += unscaled;
    time_.time += scaled;
    time_.realtimeSinceStartup = realtimeOverride_ ? *realtimeOverride_ : time_.unscaledTime;
    // The fixed-step accumulator takes this double rather than the float deltaTime, whose rounding
    // would add up over many frames.
    frameScaledDelta_ = scaled;

    runHooks(FramePhase::Input);
    if (gameRuns) {
        // Comes before the passes below, so a behaviour's Start precedes its first FixedUpdate and
        // Update.
        runStarts();
        runFixedSteps();
        forEachRunnable(Behaviour::kUpdate, [](Behaviour& b) {
            guarded("Update", b.gameObject(), [&] { b.Update(); });
        });
        parts_->scheduler.runTimers(time_.time);
        parts_->scheduler.runRoutines(time_);
    }
    runHooks(FramePhase::Animate);
    if (gameRuns) {
        forEachRunnable(Behaviour::kLateUpdate, [](Behaviour& b) {
            guarded("LateUpdate", b.gameObject(), [&] { b.LateUpdate(); });
        });
    }
    runHooks(FramePhase::Render);
    if (gameRuns) {
        forEachRunnable(Behaviour::kOnGUI,
                        [](Behaviour& b) { guarded("OnGUI", b.gameObject(), [&] { b.OnGUI(); }); });
    }
    runHooks(FramePhase::Present);
    // Runs while paused as well: plain destroys and scene loads still happen, while delayed
    // destroys wait for game time to move.
    endOfFrame();
}

void World::setApplicationFocus(bool hasFocus) {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        // enabled_ is not tested, so disabled behaviours hear of the change too, provided they
        // have had Awake and their object is active.
        if (b && b->awoken_ && b->gameObject().activeInHierarchy_) {
            guarded("OnApplicationFocus", b->gameObject(),
                    [&] { b->OnApplicationFocus(hasFocus); });
        }
    }
    for (const auto& listener : focusListeners_) {
        listener(hasFocus);
    }
}

void World::addFocusListener(std::function<void(bool hasFocus)> listener) {
    focusListeners_.push_back(std::move(listener));
}

void World::setApplicationPause(bool paused) {
    if (paused == applicationPaused_) {
        return;
    }
    // Stored before the callbacks, so they read the new state and a nested call with the same
    // value returns at once.
    applicationPaused_ = paused;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_ && b->gameObject().activeInHierarchy_) {
            guarded("OnApplicationPause", b->gameObject(), [&] { b->OnApplicationPause(paused); });
        }
    }
}

// Delayed calls and routines -------------------------------------------------------------

void World::scheduleCall(Behaviour& owner, std::string_view operation, float delay, float rate) {
    // A negative delay counts as 0, making the call due at the current time.
    parts_->scheduler.scheduleCall(owner, operation, time_.time + std::max(0.0f, delay), rate);
}

void World::cancelCalls(const Behaviour& owner, std::string_view operation) {
    parts_->scheduler.cancelCalls(owner, operation);
}

bool World::hasPendingCall(const Behaviour& owner, std::string_view operation) const {
    return parts_->scheduler.hasPendingCall(owner, operation);
}

RoutineId World::startRoutine(Behaviour& owner, Routine routine) {
    return parts_->scheduler.startRoutine(owner, std::move(routine));
}

void World::stopRoutines(const Behaviour& owner, RoutineId id) {
    parts_->scheduler.stopRoutines(owner, id);
}

std::size_t World::routineCount() const {
    return parts_->scheduler.routineCount();
}

std::size_t World::behaviourCount() const {
    return static_cast<std::size_t>(
        std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b; }));
}

// End of frame ------------------------------------------------------------------------------

void World::compactBehaviours() {
    std::size_t kept = 0;
    // Slots move here, so the old mark is meaningless and is recomputed from the new positions; it
    // stays at the maximum when nothing waits for Start.
    firstUnstarted_ = std::numeric_limits<std::size_t>::max();
    for (Behaviour* b : behaviours_) {
        if (b) {
            if (b->activeAndEnabled_ && !b->started_) {
                firstUnstarted_ = std::min(firstUnstarted_, kept);
            }
            b->slot_ = kept;
            behaviours_[kept++] = b;
        }
    }
    behaviours_.resize(kept);
    for (std::size_t k = 0; k < 4; ++k) {
        std::vector<Behaviour*>& list = byHook_[k];
        std::size_t listed = 0;
        for (Behaviour* b : list) {
            if (b) {
                b->hookSlots_[k] = listed;
                list[listed++] = b;
            }
        }
        list.resize(listed);
    }
}

// Takes a behaviour out of service without freeing it: OnDisable if it was running, then OnDestroy
// if it ever had Awake. A second call repeats neither.
void World::releaseBehaviour(Behaviour& b) {
    GameObject& object = b.gameObject();
    if (b.activeAndEnabled_) {
        b.activeAndEnabled_ = false;
        if (!b.started_) {
            --unstarted_;
        }
        guarded("OnDisable", object, [&] { b.OnDisable(); });
    }
    if (b.awoken_ && !b.destroyed_) {
        // Set before OnDestroy so that enabling or disabling the behaviour from there has no
        // effect: updateBehaviourActivity returns early.
        b.destroyed_ = true;
        guarded("OnDestroy", object, [&] { b.OnDestroy(); });
    }
    b.destroyed_ = true;
    // Done after the callbacks, so that routines and calls started in OnDisable or OnDestroy are
    // dropped as well.
    stopRoutines(b, RoutineId{});
    cancelCalls(b, {});
    // Blanked rather than erased, which keeps the indices of a running pass right. The address
    // check makes sure no other behaviour's entry is hit.
    if (b.slot_ < behaviours_.size() && behaviours_[b.slot_] == &b) {
        behaviours_[b.slot_] = nullptr;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        std::vector<Behaviour*>& list = byHook_[k];
        const std::size_t slot = b.hookSlots_[k];
        if (slot < list.size() && list[slot] == &b) {
            list[slot] = nullptr;
        }
    }
}

void World::destroyNow(GameObject& root) {
    // Children first lose their callbacks, then the root; all are deleted by the sweep.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        // Parents enter the list before their children, so the reverse walk below runs children
        // first. A root with children A and B, where A has child C, gives root, B, A, C, and
        // callbacks in the order C, A, B, root.
        subtree.push_back(object);
        for (Transform* child : object->transform().children()) {
            stack.push_back(&child->gameObject());
        }
    }
    // The whole subtree is marked before any callback, so Find no longer returns these objects and
    // a Destroy on them does nothing.
    for (GameObject* object : subtree) {
        object->pendingDestroy_ = true;
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* object = *it;
        for (const auto& c : object->components_) {
            if (auto* b = c->asBehaviour()) {
                releaseBehaviour(*b);
            }
        }
    }
    // Detached after the callbacks, which still see the parent, but before the sweep frees the
    // object, so a surviving parent keeps no pointer to it.
    root.transform().detachFromParent();
    for (GameObject* object : subtree) {
        object->dead_ = true;
        object->activeInHierarchy_ = false;
        // Uses the tag as it stands now, since a callback may have changed it.
        parts_->tags.remove(*object, object->tag_);
    }
}

void World::destroyComponentNow(Component& component) {
    if (auto* b = component.asBehaviour()) {
        if (b->hasHook(Behaviour::kContacts)) {
            // contactReceivers_ holds plain pointers, so the entry must go before the component is
            // freed below.
            std::erase(component.gameObject().contactReceivers_, b);
        }
        releaseBehaviour(*b);
    }
    auto& list = component.gameObject().components_;
    // Frees the component on the spot, unlike objects, which wait for the sweep; the reference
    // passed in is dead from here on.
    std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void World::endOfFrame() {
    // Destroy callbacks may destroy more; keep going until nothing due is left.
    bool destroyedAny = false;
    for (;;) {
        // The queue is moved out so that destroys requested by callbacks land in a fresh one and
        // are handled in the next round. The clear puts the moved-from vector into a known state.
        std::vector<Handle> components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        std::vector<GameObject*> due;
        // Due objects are collected before any is destroyed, because callbacks add to
        // pendingDestroys_. Entries not yet due stay for a later frame.
        std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
            auto* object = static_cast<GameObject*>(resolveHandle(p.object));
            if (!object || object->dead_) {
                return true;
            }
            if (p.due <= time_.time) {
                due.push_back(object);
                return true;
            }
            return false;
        });
        if (components.empty() && due.empty()) {
            break;
        }
        destroyedAny = true;
        for (Handle h : components) {
            // Resolved one at a time, since the callbacks of an earlier component may have changed
            // what the later handles refer to.
            if (auto* c = static_cast<Component*>(resolveHandle(h))) {
                if (!c->gameObject().dead_) {
                    destroyComponentNow(*c);
                }
            }
        }
        for (GameObject* object : due) {
            // The pointers in due stay valid because destroyNow only marks objects dead. When
            // parent and child are both due, destroying the parent first marks the child, which is
            // then skipped here.
            if (!object->dead_) {
                destroyNow(*object);
            }
        }
    }
    parts_->scheduler.sweepStopped();
    if (destroyedAny) {
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
        compactBehaviours();
    }
    // Last, once the due destroys are done and the passes of this frame over the behaviour lists
    // have ended, since a load compacts them.
    loadPendingScene();
}

}  // namespace platform
