#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/project.h"
#include "engine/content/scene_builder.h"
#include "engine/core/frame_system.h"

namespace engine {

class World;

// A background scene load: the file is parsed on a worker thread, the scene
// is built on the main thread and becomes active at once; then isDone().
// A load that fails (unknown name, broken file) is done and failed, and the
// current scene stays.
class SceneLoadOperation {
public:
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneLoader;
    struct Parsed {
        std::optional<OrderedJson> doc;
        std::vector<std::string> errors;
    };
    std::string name_;
    int buildIndex_ = -1;
    bool done_ = false;
    bool failed_ = false;
    std::future<Parsed> parsed_;
};

// Loads the scenes of the project's build list in place of the active one.
//
//   engine::SceneLoader& loader = world.system<engine::SceneLoader>();
//   loader.loadScene("GAME OVER");             // active at the end of this frame
//   loader.loadScene(loader.sceneCount() - 1); // by build index
//   auto op = loader.loadSceneAsync(name);     // poll op->isDone() once per frame
//
// A name or index not in the build list, or a scene file with errors, logs
// the errors and changes nothing. Root objects marked "persistent" in a
// scene file are kept across every later change.
class SceneLoader : public FrameSystem {
public:
    explicit SceneLoader(World& world);
    ~SceneLoader() override;

    // Reads contentRoot/project.json: the build list, collision layers (given
    // to Physics2D), fixed step (given to Time); assets load from contentRoot.
    bool openProject(const std::filesystem::path& contentRoot, std::vector<std::string>& errors);
    const Project& project() const { return project_; }

    int sceneCount() const { return static_cast<int>(project_.buildList.size()); }
    // Build index and name of the active scene (-1 and "" before any load).
    int activeSceneIndex() const;
    const std::string& activeSceneName() const;

    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoadOperation> loadSceneAsync(int buildIndex);

    // Builds a build-list scene without starting it (content checks).
    std::unique_ptr<Scene> buildSceneNamed(std::string_view name, BuildResult& result);
    BuildEnv buildEnv();

    // true (default): a background load completes at the next frame's scene
    // activation whatever the worker's speed, so runs repeat exactly. false
    // (the window): it completes on the first frame after the worker finished.
    void setDeterministicActivation(bool deterministic) { deterministic_ = deterministic; }

    void runPhase(FramePhase phase, World& world) override;
    void onSceneActivated(Scene& scene) override;

private:
    int resolve(std::string_view name, std::string_view how);
    // The scene file's document: read, or shared by the worlds that share assets.
    std::shared_ptr<const OrderedJson> sceneDocument(const std::string& file,
                                                     std::vector<std::string>& errors);
    bool start(std::unique_ptr<Scene> scene, BuildResult& result, std::string_view name);
    void finish(SceneLoadOperation& op);

    World& world_;
    Project project_;
    bool deterministic_ = true;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
    std::vector<Ref<SceneObject>> keepAcrossScenes_;
};

}  // namespace engine
