// Feeds arbitrary bytes to the scene loader as a scene file (and as a build order), whose includes
// name the real shared files: each input is
// either refused with a message or built, and never crashes, leaks or reads out of bounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/types.h"
#include "platform/content/build_order.h"
#include "platform/content/layer_names.h"
#include "platform/content/load_error.h"
#include "platform/content/scene_builder.h"
#include "platform/content/scene_file.h"
#include "platform/engine/engine.h"
#include "platform/engine/platform_types.h"
#include "tests/platform/content/test_types.h"

namespace {

// Built once: the real component types plus the loader tests' own, so both kinds of seed go deep.
struct World {
    zh::Registry registry;
    zh::LayerNames layers;
    zh::Engine engine{{.sound = false, .seed = 1}};
    // The real shared files, so an input that includes one builds against its templates.
    zh::content::SharedFiles shared{ZH_SOURCE_DIR "/content/shared"};

    World() {
        zh::registerPlatformTypes(registry);
        zh::game::registerGameTypes(registry);
        zh::testing::registerTestTypes(registry);
        std::string error;
        if (!layers.load(ZH_SOURCE_DIR "/content/layers.json", error)) std::abort();
        zh::log().setEcho(false);
    }
};

// Runtime instantiation takes its own path through the builder (references against a live scene).
void instantiateSomeTemplates(const zh::content::SceneFile& file, const zh::content::LoadContext& context,
                              zh::Scene& scene) {
    int made = 0;
    for (auto it = file.templates.begin(); it != file.templates.end() && made < 4; ++it, ++made) {
        zh::content::SceneBuilder builder(file, context, scene);
        try {
            builder.buildFromTemplate(it->first, nullptr);
        } catch (const zh::content::ContentError&) {
            builder.abandon();
        }
    }
    scene.removeDestroyed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<zh::content::BuildOrderEntry> entries;
    std::string error;
    zh::content::parseBuildOrder(text, "build_order.json", entries, error);
    zh::content::LoadContext context{world.registry, world.layers};
    try {
        auto file = zh::content::parseSceneFile("fuzz.json", text, world.shared.source());
        zh::Scene scene(world.engine, "fuzz");
        zh::content::SceneBuilder(*file, context, scene).buildScene();
        instantiateSomeTemplates(*file, context, scene);
    } catch (const zh::content::ContentError&) {
    }
    zh::log().clear();
    return 0;
}
