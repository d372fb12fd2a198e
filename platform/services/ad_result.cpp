/*
 * Gives each advert result a fixed lowercase name; a value outside the enum reads as "failed".
 */
#include "platform/services/ad_service.h"

namespace zh {

const char* adResultName(AdResult result) {
    switch (result) {
        case AdResult::failed: return "failed";
        case AdResult::skipped: return "skipped";
        case AdResult::finished: return "finished";
    }
    return "failed";
}

}  // namespace zh
