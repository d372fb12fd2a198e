#pragma once
// Builds objects from a parsed scene file into a scene: the hierarchy, names, tags, layers, active
// flags, transforms and components with their fields; references and bindings are settled once
// every object exists. Any error throws ContentError; the caller throws the partial result away.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/pending.h"

namespace zh {
class GameObject;
class Scene;
}  // namespace zh

namespace zh::content {

struct SceneFile;

// Limits that keep a broken or hostile file from building without end (templates can nest).
constexpr int maxObjectDepth = 32;           // levels of children below a root
constexpr std::size_t maxObjectsPerBuild = 20000;

class SceneBuilder {
public:
    SceneBuilder(const SceneFile& file, const LoadContext& context, Scene& scene);

    // Builds every object of the file and checks every template the file sees (its own and its
    // shared files') by building it once on the side; a template an object was made from as it
    // stands needs no second build. When an object fails, the templates are checked first, so the
    // error names a fault in a template where it is written.
    void buildScene();
    // Builds an object from one of the file's templates under `parent` (a root if nullptr);
    // references resolve against the scene as it is now.
    GameObject& buildFromTemplate(std::string_view name, GameObject* parent);
    // Marks what this builder created for destruction (after a failure).
    void abandon();

private:
    GameObject& buildObject(const nlohmann::json& definition, GameObject* parent, const std::string& parentPath,
                            std::size_t index, int depth);
    GameObject& createObject(GameObject* parent, int depth);
    void fillObject(GameObject& object, const nlohmann::json& definition, const std::string& parentPath, Where where,
                    int depth);
    void readTransform(GameObject& object, const nlohmann::json& transform, const Where& where);
    void addComponent(GameObject& object, const nlohmann::json& definition, const Where& where, std::size_t index);
    nlohmann::json expand(const nlohmann::json& definition, const SceneFile& from, std::vector<std::string>& chain,
                          const Where& where);
    void checkTemplates(const SceneFile& file);
    void settle();  // references, bindings, then active flags

    const SceneFile& file_;
    const LoadContext& context_;
    Scene& scene_;
    Pending pending_;
    std::vector<GameObject*> tops_;  // the objects built at depth 0, under the caller's parent
    std::vector<GameObject*> inactive_;
    std::vector<std::string> openTemplates_;  // templates whose objects are being built
    std::set<const nlohmann::json*> builtWhole_;  // templates built as they stand by an object of this build
    std::size_t created_ = 0;
    bool settleReferences_ = true;  // false while a template is checked on its own
};

}  // namespace zh::content
