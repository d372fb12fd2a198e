#include "game/level/create_obj.h"

#include <fmt/format.h>

#include "platform/content/content_library.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/ui/image.h"

namespace zh::game {

void CreateObj::describe(Fields& f) { f.field("PP", PP).field("temp", temp).field("parent", parent); }

// instantiate() places the image by its template's own local placement under the container.
void CreateObj::start() {
    ContentLibrary* content = engine().content();
    GameObject* container = parent.get();
    if (!content || !container) {
        if (!temp.empty()) log().warning(fmt::format("CreateObj on {}: no content or no parent, no images made", gameObject().name()));
        return;
    }
    for (const SpriteListEntry& entry : temp) {
        GameObject* image = content->instantiate(gameObject().scene(), PP, container);
        if (!image) return;  // the template is broken: instantiate() said why, once is enough
        if (Image* picture = image->get<Image>()) picture->sprite = entry.sprite;
        image->setActive(true);
    }
}

}  // namespace zh::game
