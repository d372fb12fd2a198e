/*
 * Binds the picture's sprite name, tint, touch blocking and aspect choices to named fields.
 */
#include "platform/ui/image.h"

#include "platform/content/fields.h"

namespace zh {

void Image::describe(Fields& f) {
    f.field("sprite", sprite)
        .field("color", color)
        .field("raycastTarget", raycastTarget)
        .field("preserveAspect", preserveAspect)
        .field("coverAspect", coverAspect);
}

}  // namespace zh
