#pragma once
// `CreateObj` fills a user-interface container with one image per sprite of a list, made from an
// image template of the scene file, in list order; the container's layout places them.
#include <string>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

struct SpriteListEntry {
    std::string sprite;  // a sprite library name
    void describe(Fields& f) { f.field("sprite", sprite); }
};

class CreateObj : public Behaviour {
public:
    void describe(Fields& f) override;
    void start() override;  // makes the images; its frame step does nothing, so it has none

    std::string PP;                     // the image template's name in the scene file
    std::vector<SpriteListEntry> temp;  // the sprites, one image each
    Ref<GameObject> parent;             // the container the images go under
};

}  // namespace zh::game
