#include "platform/ui/notice.h"

#include "platform/core/scene.h"
#include "platform/ui/ui.h"

namespace zh {

namespace {
GameObject& boxed(Scene& scene, const char* name, GameObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                  Vec2 size) {
    GameObject& object = scene.create(name, &parent);
    auto& rect = object.add<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}
}  // namespace

GameObject& showNotice(Scene& scene, const std::string& message) {
    GameObject& root = scene.create("Notice");
    root.add<Canvas>().sortOrder = 32000;  // over every canvas a scene may bring
    // The shade stretches over the screen and swallows touches, so nothing behind reacts.
    GameObject& shade = boxed(scene, "Shade", root, {0, 0}, {1, 1}, {}, {});
    shade.add<Image>().color = {0, 0, 0, 0.6f};
    GameObject& panel = boxed(scene, "Panel", shade, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1200, 520});
    panel.add<Image>().color = {0.16f, 0.18f, 0.24f, 0.97f};
    GameObject& text = boxed(scene, "Message", panel, {0, 0}, {1, 1}, {0, 60}, {-120, -200});
    auto& label = text.add<Text>();
    label.setText(message);
    label.fontSize = 44;
    GameObject& ok = boxed(scene, "OK", panel, {0.5f, 0}, {0.5f, 0}, {0, 100}, {320, 120});
    ok.add<Image>().color = {0.30f, 0.62f, 0.36f, 1};
    auto& button = ok.add<Button>();
    button.keys = "enter escape";
    Ref<GameObject> box = root.ref();
    button.onClick.add([box] {
        if (GameObject* notice = box.get()) notice->setActive(false);
    });
    GameObject& caption = boxed(scene, "Label", ok, {0, 0}, {1, 1}, {}, {});
    caption.add<Text>().setText("OK");
    return root;
}

}  // namespace zh
