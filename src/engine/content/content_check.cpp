/*
 * Builds the whole content tree in a local World and gathers the problems as text in one list.
 * Scenes of the build list come first, then templates, then captions, and one broken scene or
 * template does not stop the others. Both kinds are built through the scene builder and, when that
 * gave no errors, go through the same contract pass. A project that cannot be opened ends the run
 * at once, since there is no build list to follow.
 */
#include "engine/content/content_check.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/content/scene_loader.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Asks each component's type description for its contracts and lets each contract find its
// controller from the component itself. Components whose type is not registered have no contracts
// to look up and are passed over.
void checkContracts(const Scene& scene, const ContractChecker& checker,
                    std::vector<std::string>& errors) {
    const auto& registry = TypeRegistry::global();
    scene.forEachObject([&](SceneObject& object) {
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& c = object.component(i);
            const TypeInfo* info = registry.of(c);
            if (!info) continue;
            for (const auto& contract : info->contracts) {
                Component* controller = contract.controller(c);
                std::string where = scene.name() + ": " + c.describePath() + "." + contract.field;
                if (!controller) {
                    errors.push_back(where + ": no animator set, but it must play " +
                                     std::to_string(contract.states.size()) + " state(s)");
                    continue;
                }
                // An empty std::function tests false, and calling it would throw. The test stands
                // below the missing-controller error, so that error is reported even without a
                // checker.
                if (!checker) continue;
                for (const auto& missing : checker(*controller, contract))
                    errors.push_back(where + ": " + missing);
            }
        }
    });
}

}  // namespace

ContractChecker animatorContractChecker() {
    return [](Component& controller, const AnimatorContract& contract) -> std::vector<std::string> {
        auto* animator = dynamic_cast<Animator*>(&controller);
        if (!animator) return {controller.describePath() + " is not an Animator"};
        return animator->missing(contract.states, contract.parameters);
    };
}

std::vector<std::string> checkContent(const std::filesystem::path& contentRoot,
                                      const ContractChecker& checker) {
    std::vector<std::string> errors;
    World world;
    SceneLoader& loader = world.system<SceneLoader>();
    // The errors of a failed open are already in the list, so it is returned as it stands.
    if (!loader.openProject(contentRoot, errors)) return errors;
    for (const auto& name : loader.project().buildList) {
        BuildResult result;
        auto scene = loader.buildSceneNamed(name, result);
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        errors.insert(errors.end(), result.missing.begin(), result.missing.end());
        // buildScene can hand back a scene together with errors, so a non-null scene alone is not
        // enough to check contracts on.
        if (scene && result.ok()) checkContracts(*scene, checker, errors);
    }

    std::error_code ec;
    std::vector<std::string> templates;
    const auto dir = contentRoot / "templates";
    // The error_code overload gives false for a missing directory instead of throwing, so a
    // project without templates passes.
    if (std::filesystem::is_directory(dir, ec)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                templates.push_back(
                    std::filesystem::relative(entry.path(), contentRoot).generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the error list the same from run to
    // run.
    std::sort(templates.begin(), templates.end());
    registerTemplateLoader();
    for (const auto& id : templates) {
        std::string error;
        auto tmpl = world.system<AssetStore>().load<Template>(id, error);
        if (!tmpl) {
            errors.push_back(error);
            continue;
        }
        // Every template gets its own scene named after its id, so contract messages start with
        // that id and copies never meet.
        Scene scene(id);
        BuildResult result;
        bool rootActive = true;
        buildTemplateCopy(*tmpl, scene, nullptr, loader.buildEnv(), result, rootActive);
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        errors.insert(errors.end(), result.missing.begin(), result.missing.end());
        if (result.ok()) checkContracts(scene, checker, errors);
    }
    // A spoken line cannot ship without the words a caption shows.
    auto captions = checkVoiceCaptions(contentRoot);
    errors.insert(errors.end(), captions.begin(), captions.end());
    return errors;
}

}  // namespace engine
