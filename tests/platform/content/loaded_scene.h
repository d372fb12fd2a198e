#pragma once
// A fixture that loads one scene of a throwaway content folder into an engine, with the test
// component types: a test's SetUp writes its files into `folder`, then calls load().
#include <gtest/gtest.h>

#include <string>

#include "platform/content/content_library.h"
#include "platform/engine/engine.h"
#include "tests/platform/content/content_folder.h"
#include "tests/platform/content/test_types.h"

namespace zh::testing {

class LoadedScene : public ::testing::Test {
protected:
    void load(const std::string& sceneName) {
        registerTestTypes(registry);
        std::string error;
        ASSERT_TRUE(content.open(error)) << error;
        content.attach(engine);
        ASSERT_TRUE(engine.scenes().loadNow(sceneName)) << engine.scenes().lastError();
        scene = engine.scenes().active();
    }
    // The object at PATH; a missing one fails the test and stands in as a fresh empty object.
    GameObject& object(const char* path) {
        GameObject* found = scene->find(path);
        if (!found) ADD_FAILURE() << "no object " << path;
        return found ? *found : scene->create("missing");
    }

    ContentFolder folder;
    Registry registry;
    ContentLibrary content{folder.path(), registry};
    Engine engine{{.sound = false, .seed = 1}};
    Scene* scene = nullptr;
};

}  // namespace zh::testing
