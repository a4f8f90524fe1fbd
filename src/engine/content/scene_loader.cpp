/*
 * Switches the world between the project's scenes, either directly or through a queue of
 * background reads. Both routes end in start(), which hands the built scene to the world or, on an
 * error, leaves the current one in place. Queued loads are completed by runPhase during
 * SceneActivation, and persistent roots wait in keepAcrossScenes_ until onSceneActivated sees
 * their scene go live. openProject has to come first, because names and indexes are looked up in
 * the build list it reads.
 */
#include "engine/content/scene_loader.h"

#include <algorithm>
#include <chrono>

#include "engine/core/background_work.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics2d.h"

namespace engine {

SceneLoader::SceneLoader(World& world) : world_(world) {}

SceneLoader::~SceneLoader() {
    // Callers may hold these operations too, so emptying the queue would not by itself wait for
    // the workers.
    for (auto& op : pending_)
        if (op->parsed_.valid()) op->parsed_.wait();
}

bool SceneLoader::openProject(const std::filesystem::path& contentRoot,
                              std::vector<std::string>& errors) {
    // Nothing is assigned until the project has loaded, so a failure leaves the previous project
    // and system settings as they were.
    auto project = loadProject(contentRoot, errors);
    if (!project) return false;
    project_ = std::move(*project);
    world_.system<AssetStore>().setRoot(contentRoot);
    world_.time().setFixedDeltaTime(project_.fixedStep);
    world_.system<Physics2D>().setLayerNames(project_.layers);
    return true;
}

int SceneLoader::activeSceneIndex() const {
    return world_.activeScene().buildIndex();
}

const std::string& SceneLoader::activeSceneName() const {
    return world_.activeScene().name();
}

// The result borrows the asset store and the layer list of project_, so it must not outlive the
// loader.
BuildEnv SceneLoader::buildEnv() {
    BuildEnv env;
    env.assets = &world_.system<AssetStore>();
    env.layers = &project_.layers;
    return env;
}

int SceneLoader::resolve(std::string_view name, std::string_view how) {
    int index = project_.buildIndex(name);
    if (index < 0)
        Log::error("cannot load scene '" + std::string(name) + "' (" + std::string(how) +
                   "): it is not in the build list of " + Project::kFileName);
    return index;
}

// An unlisted name is not refused here: the index is then -1 and the file is still tried.
// loadScene checks the name first through resolve().
std::unique_ptr<Scene> SceneLoader::buildSceneNamed(std::string_view name, BuildResult& result) {
    int index = project_.buildIndex(name);
    std::string file = Project::sceneFile(name);
    auto doc = sceneDocument(file, result.errors);
    if (!doc) return nullptr;
    return buildScene(*doc, file, std::string(name), index, buildEnv(), result);
}

std::shared_ptr<const OrderedJson> SceneLoader::sceneDocument(const std::string& file,
                                                              std::vector<std::string>& errors) {
    auto& assets = world_.system<AssetStore>();
    const std::filesystem::path path = assets.resolve(file);
    SharedAssets* shared = assets.shared();
    // A document already kept under the same resolved path is reused without reading the file. A
    // failed read is not kept, so the next call tries the file again.
    if (shared)
        if (auto doc = shared->find<OrderedJson>(path)) return doc;
    auto doc = readContentFile(path, file, errors);
    if (!doc) return nullptr;
    auto read = std::make_shared<const OrderedJson>(std::move(*doc));
    return shared ? shared->keep(path, std::move(read)) : read;
}

bool SceneLoader::start(std::unique_ptr<Scene> scene, BuildResult& result, std::string_view name) {
    if (!scene || !result.ok()) {
        for (const auto& e : result.errors) Log::error(e);
        Log::error("scene '" + std::string(name) + "' was not loaded");
        return false;
    }
    // Unset required fields are logged but do not stop the scene, unlike entries in result.errors.
    for (const auto& m : result.missing) Log::error(m);
    // Queued before the world takes the scene, so that onSceneActivated finds these objects
    // whenever it runs.
    for (auto& ref : result.persistent) keepAcrossScenes_.push_back(ref);
    world_.replaceActiveScene(std::move(scene));
    return true;
}

bool SceneLoader::loadScene(std::string_view name) {
    if (resolve(name, "load") < 0) return false;
    BuildResult result;
    auto scene = buildSceneNamed(name, result);
    return start(std::move(scene), result, name);
}

bool SceneLoader::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::error("cannot load scene number " + std::to_string(buildIndex) +
                   ": the build list has " + std::to_string(sceneCount()) + " scenes");
        return false;
    }
    return loadScene(project_.buildList[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<SceneLoadOperation> SceneLoader::loadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = std::string(name);
    op->buildIndex_ = resolve(name, "background load");
    // An unknown name gives an operation that is already done and never enters the queue, so a
    // caller polling isDone() stops at once.
    if (op->buildIndex_ < 0) {
        op->done_ = op->failed_ = true;
        return op;
    }
    std::string file = Project::sceneFile(name);
    // Resolved before the worker starts; the worker gets its own copies of path and name and
    // touches neither the loader nor the world. This route reads the file itself and does not go
    // through sceneDocument.
    std::filesystem::path path = world_.system<AssetStore>().resolve(file);
    // The worker only reads and parses; objects are made on the main thread.
    op->parsed_ = std::async(kBackgroundLaunch, [path, file] {
        SceneLoadOperation::Parsed parsed;
        parsed.doc = readContentFile(path, file, parsed.errors);
        return parsed;
    });
    pending_.push_back(op);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::loadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::error("cannot load scene number " + std::to_string(buildIndex) +
                   ": the build list has " + std::to_string(sceneCount()) + " scenes");
        auto op = std::make_shared<SceneLoadOperation>();
        op->done_ = op->failed_ = true;
        return op;
    }
    return loadSceneAsync(project_.buildList[static_cast<std::size_t>(buildIndex)]);
}

void SceneLoader::finish(SceneLoadOperation& op) {
    // get() blocks until the worker is done and empties the future, so an operation can be
    // finished only once. Without a document the scene stays null, and start() logs the errors and
    // reports failure.
    SceneLoadOperation::Parsed parsed = op.parsed_.get();
    BuildResult result;
    result.errors = std::move(parsed.errors);
    std::unique_ptr<Scene> scene;
    if (parsed.doc)
        scene = buildScene(*parsed.doc, Project::sceneFile(op.name_), op.name_, op.buildIndex_,
                           buildEnv(), result);
    op.failed_ = !start(std::move(scene), result, op.name_);
    op.done_ = true;
}

void SceneLoader::runPhase(FramePhase phase, World&) {
    if (phase != FramePhase::SceneActivation || pending_.empty()) return;
    // Loads finish in the order they were asked for.
    std::size_t finished = 0;
    for (; finished < pending_.size(); ++finished) {
        SceneLoadOperation& op = *pending_[finished];
        // Deterministic mode skips this poll and lets finish() wait. Otherwise a read still
        // running stops the loop: with three loads queued and the second unfinished, the first
        // completes and the third waits even if its file is parsed. A deferred task does not
        // report timeout, so it goes on to finish(), where get() runs it.
        if (!deterministic_ &&
            op.parsed_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
            break;
        finish(op);
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(finished));
}

void SceneLoader::onSceneActivated(Scene& scene) {
    if (keepAcrossScenes_.empty()) return;
    // The list is moved out because the loop puts back the objects whose scene is not live yet.
    // References to objects that are gone or being destroyed are dropped.
    std::vector<Ref<SceneObject>> keep = std::move(keepAcrossScenes_);
    keepAcrossScenes_.clear();
    for (auto& ref : keep) {
        SceneObject* object = ref.get();
        if (!object) continue;
        if (&object->scene() != &scene) {
            keepAcrossScenes_.push_back(ref);  // its scene is still waiting to go live
            continue;
        }
        if (!object->isDestroying()) world_.makePersistent(*object);
    }
}

}  // namespace engine
