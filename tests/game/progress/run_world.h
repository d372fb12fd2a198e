#pragma once
// An engine with an in-memory store and the game's scene names in build order, each scene empty
// unless a test gives it a builder; the process state starts from zero. Used by the tests of the
// finish line, the menus, the records, the level select and the services.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/progress/stats_keeper.h"
#include "game/level/menus_pause.h"
#include "game/state/save_store.h"
#include "game/state/shared_values.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"

namespace zh::game::testing {

inline void resetProcessState() { shared = {}; }

class RunWorld {
public:
    using Builder = std::function<void(Scene&)>;

    explicit RunWorld(std::unique_ptr<Store> kept = Store::inMemory()) : store(std::move(kept)) {
        resetProcessState();
        log().clear();
        engine.setStore(store.get());
        std::vector<std::string> order{"Start Scene"};
        for (int n = 1; n <= levelCount; ++n) order.push_back("Level " + std::to_string(n));
        engine.scenes().setBuildOrder(order);
        engine.scenes().setBuilders([this](const std::string& name) -> SceneManager::Builder {
            return [this, name](Scene& scene, std::string&) {
                if (auto it = builders.find(name); it != builders.end()) it->second(scene);
                return true;
            };
        });
        engine.scenes().loadNow("Start Scene");
    }

    Scene& scene() { return *engine.scenes().active(); }
    GameObject& object(std::string name, GameObject* parent = nullptr) {
        return scene().create(std::move(name), parent);
    }
    // An object with a text label, to be referenced by a behaviour's label field.
    Ref<GameObject> label(std::string name) {
        GameObject& o = object(std::move(name));
        o.add<Text>();
        return o.ref();
    }
    static std::string text(const Ref<GameObject>& label) { return label->get<Text>()->text(); }
    static bool shown(const Ref<GameObject>& object) { return object->activeSelf(); }

    // Adds a behaviour on a new object and wakes it, as a loaded scene would.
    template <class B, class... Args>
    B& add(std::string name, Args&&... args) {
        GameObject& o = object(std::move(name));
        B& b = o.add<B>(std::forward<Args>(args)...);
        scene().wake(o);
        return b;
    }
    void frames(int count, float seconds = 1.0f / 60) {
        for (int i = 0; i < count; ++i) engine.frame(seconds);
    }
    SaveStore save() { return SaveStore(engine); }

    std::unique_ptr<Store> store;
    Engine engine{{.sound = false, .seed = 1}};
    std::map<std::string, Builder> builders;
};

}  // namespace zh::game::testing
