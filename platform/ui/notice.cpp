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
    return showNotice(scene, message, {{"OK", nullptr, "enter escape"}});
}

GameObject& showNotice(Scene& scene, const std::string& message, std::vector<NoticeChoice> choices) {
    GameObject& root = scene.create("Notice");
    root.add<Canvas>().sortOrder = 32000;  // over every canvas a scene may bring
    // The shade stretches over the screen and swallows touches, so nothing behind reacts.
    GameObject& shade = boxed(scene, "Shade", root, {0, 0}, {1, 1}, {}, {});
    shade.add<Image>().color = {0, 0, 0, 0.6f};
    GameObject& panel = boxed(scene, "Panel", shade, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1200, 520});
    panel.add<Image>().sprite = "ui_panel";  // the look of every other panel of the game
    GameObject& text = boxed(scene, "Message", panel, {0, 0}, {1, 1}, {0, 60}, {-120, -200});
    auto& label = text.add<Text>();
    label.setText(message);
    label.fontSize = 44;
    constexpr float buttonWidth = 320, gap = 40;
    const float rowWidth = choices.size() * buttonWidth + (choices.size() - 1) * gap;
    Ref<GameObject> box = root.ref();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        NoticeChoice& choice = choices[i];
        float x = -rowWidth / 2 + buttonWidth / 2 + i * (buttonWidth + gap);
        GameObject& object = boxed(scene, choice.label.c_str(), panel, {0.5f, 0}, {0.5f, 0}, {x, 100}, {buttonWidth, 120});
        auto& face = object.add<Image>();
        face.sprite = "ui_button";
        face.color = {0.55f, 0.86f, 0.56f, 1};
        auto& button = object.add<Button>();
        button.keys = choice.keys;
        button.onClick.add([box, chosen = std::move(choice.chosen)] {
            // Gone at the end of the frame, so a later box is the only "Notice" of the scene.
            if (GameObject* notice = box.get()) {
                notice->setActive(false);
                notice->destroy();
            }
            if (chosen) chosen();
        });
        GameObject& caption = boxed(scene, "Label", object, {0, 0}, {1, 1}, {}, {});
        auto& words = caption.add<Text>();
        words.setText(choice.label);
        words.fontSize = 56;
        words.bold = true;
        words.setColor({0.12f, 0.10f, 0.18f, 1});
    }
    return root;
}

}  // namespace zh
