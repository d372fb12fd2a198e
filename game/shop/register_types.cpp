/*
 * Registers the three look shops as one class told apart by its table row, then the special
 * character types.
 */
#include "game/shop/register_types.h"

#include "game/shop/look_shop.h"
#include "game/shop/bonus_characters.h"

namespace zh::game {

void registerShopTypes(Registry& r) {
    // The reference matters: &row must point into shopRows, which outlives the loop.
    for (const ShopRow& row : shopRows) r.add<LookShop>(std::string(row.className), &row);
    r.add<freefrankensteinscript>("freefrankensteinscript");
    r.add<FrankensteinUnlock>("FrankensteinUnlock");
    r.add<FrankensteinUnlocker>("FrankensteinUnlocker");
}

}  // namespace zh::game
