/*
 * Holds the constant data that lets one shop implementation serve as three shops. The item tables
 * for the before-flags, the after-flags and the characters hang on the rows of shopRows, and
 * registerShopTypes passes the address of one row along with each registered class name. An item's
 * number is its position in its table, so moving or inserting a row gives the items after it other
 * numbers. An item with an empty ownership key cannot be bought, because forSale() tests the key
 * and not the price. Ownership, browser and selection keys must also stand in the key catalogue,
 * since SaveStore refuses typed reads and writes of other names.
 */
#include "game/shop/shop_rows.h"

namespace zh::game {

namespace {

// Columns: name, price, ownership key, owned value, pending flag, price value, price text value,
// price button, price label, select caption, select button, selected marker, page, buy, select
// and hand-over handlers.
const ShopItem beforeFlags[] = {
    {"Red", 0, "", "", "", "", "", "", "", "", "RedFlagSelectButton", "RedFlagSelected", "RedFlagPacket", "", "SelectingRedFlag", "RedFlagSelectedInGame"},
    {"Blue", 500, "HasNotBuyedYet2", "HasNotBuyedYet2", "HasNotBuyedYet", "Price2", "PriceString", "BluePriceButton", "Price", "BlueSelect",
     "BlueFlagSelectButton", "BlueFlagSelected", "BlueFlagPacket", "BuyBlueFlag", "SelectingBlueFlag", "BlueFlagSelectedInGame"},
    {"Yellow", 500, "HasNotBuyedYet3", "HasNotBuyedYet3", "HasNotBuyedYet4", "YellowFlagPrice2", "YellowFlagString", "YellowPriceButton", "YellowFlagPrice3", "YellowSelect",
     "YellowFlagSelectButton", "YellowFlagSelected", "YellowFlagPacket", "BuyYellowFlag", "SelectingYellowFlag", "YellowFlagSelectedInGame"},
    {"Orange", 1000, "HasNotBuyedYet5", "HasNotBuyedYet5", "HasNotBuyedYet6", "OrangeFlagPrice2", "OrangeFlagString", "OrangePriceButton", "OrangeFlagPrice3", "OrangeSelect",
     "OrangeFlagSelectButton", "OrangeFlagSelected", "OrangeFlagPacket", "BuyOrangeFlag", "SelectingOrangeFlag", "OrangeFlagSelectedInGame"},
    {"LightBlue", 1000, "HasNotBuyedYet7", "HasNotBuyedYet7", "HasNotBuyedYet8", "LightBlueFlagPrice2", "LightBlueFlagString", "LightBluePriceButton", "LightBlueFlagPrice3", "LightBlueSelect",
     "LightBlueFlagSelectButton", "LightBlueFlagSelected", "LightBlueFlagPacket", "BuyLightBlueFlag", "SelectingLightBlueFlag", "LightBlueFlagSelectedInGame"},
    {"Pink", 1000, "HasNotBuyedYet9", "HasNotBuyedYet9", "HasNotBuyedYet10", "PinkFlagPrice2", "PinkFlagString", "PinkPriceButton", "PinkFlagPrice3", "PinkSelect",
     "PinkFlagSelectButton", "PinkFlagSelected", "PinkFlagPacket", "BuyPinkFlag", "SelectingPinkFlag", "PinkFlagSelectedInGame"},
    {"Purple", 1000, "HasNotBuyedYet11", "HasNotBuyedYet11", "HasNotBuyedYet12", "PurpleFlagPrice2", "PurpleFlagString", "PurplePriceButton", "PurpleFlagPrice3", "PurpleSelect",
     "PurpleFlagSelectButton", "PurpleFlagSelected", "PurpleFlagPacket", "BuyPurpleFlag", "SelectingPurpleFlag", "PurpleFlagSelectedInGame"},
    {"Rainbow", 10000, "HasNotBuyedYet13", "HasNotBuyedYet13", "HasNotBuyedYet14", "RainbowFlagPrice2", "RainbowFlagString", "RainbowPriceButton", "RainbowFlagPrice3", "RainbowSelect",
     "RainbowFlagSelectButton", "RainbowFlagSelected", "RainbowFlagPacket", "BuyRainbowFlag", "SelectingRainbowFlag", "RainbowFlagSelectedInGame"},
    {"Pirate", 20000, "HasNotBuyedYet15", "HasNotBuyedYet15", "HasNotBuyedYet16", "PirateFlagPrice2", "PirateFlagString", "PiratePriceButton", "PirateFlagPrice3", "PirateSelect",
     "PirateFlagSelectButton", "PirateFlagSelected", "PirateFlagPacket", "BuyPirateFlag", "SelectingPirateFlag", "PirateFlagSelectedInGame"},
    {"Pumpkin", 15000, "HasNotBuyedYet17", "HasNotBuyedYet17", "HasNotBuyedYet18", "PumpkinFlagPrice2", "PumpkinFlagString", "PumpkinPriceButton", "PumpkinFlagPrice3", "PumpkinSelect",
     "PumpkinFlagSelectButton", "PumpkinFlagSelected", "PumpkinFlagPacket", "BuyPumpkinFlag", "SelectingPumpkinFlag", "PumpkinFlagSelectedInGame"},
};

// The same flags for the after-look; number 0 is Green but keeps Red's page and handler names.
const ShopItem afterFlags[] = {
    {"Green", 0, "", "", "", "", "", "", "", "", "GreenFlagSelectButton", "GreenFlagSelected", "RedFlagPacket", "", "SelectingRedFlag", "RedFlagSelectedInGame"},
    {"Blue", 500, "HasNotBuyedYet2After", "HasNotBuyedYet2", "HasNotBuyedYet", "Price2", "PriceString", "BluePriceButton", "Price", "BlueSelect",
     "BlueFlagSelectButton", "BlueFlagSelected", "BlueFlagPacket", "BuyBlueFlag", "SelectingBlueFlag", "BlueFlagSelectedInGame"},
    {"Yellow", 500, "HasNotBuyedYet3After", "HasNotBuyedYet3", "HasNotBuyedYet4", "YellowFlagPrice2", "YellowFlagString", "YellowPriceButton", "YellowFlagPrice3", "YellowSelect",
     "YellowFlagSelectButton", "YellowFlagSelected", "YellowFlagPacket", "BuyYellowFlag", "SelectingYellowFlag", "YellowFlagSelectedInGame"},
    {"Orange", 1000, "HasNotBuyedYet5After", "HasNotBuyedYet5", "HasNotBuyedYet6", "OrangeFlagPrice2", "OrangeFlagString", "OrangePriceButton", "OrangeFlagPrice3", "OrangeSelect",
     "OrangeFlagSelectButton", "OrangeFlagSelected", "OrangeFlagPacket", "BuyOrangeFlag", "SelectingOrangeFlag", "OrangeFlagSelectedInGame"},
    {"LightBlue", 1000, "HasNotBuyedYet7After", "HasNotBuyedYet7", "HasNotBuyedYet8", "LightBlueFlagPrice2", "LightBlueFlagString", "LightBluePriceButton", "LightBlueFlagPrice3", "LightBlueSelect",
     "LightBlueFlagSelectButton", "LightBlueFlagSelected", "LightBlueFlagPacket", "BuyLightBlueFlag", "SelectingLightBlueFlag", "LightBlueFlagSelectedInGame"},
    {"Pink", 1000, "HasNotBuyedYet9After", "HasNotBuyedYet9", "HasNotBuyedYet10", "PinkFlagPrice2", "PinkFlagString", "PinkPriceButton", "PinkFlagPrice3", "PinkSelect",
     "PinkFlagSelectButton", "PinkFlagSelected", "PinkFlagPacket", "BuyPinkFlag", "SelectingPinkFlag", "PinkFlagSelectedInGame"},
    {"Purple", 1000, "HasNotBuyedYet11After", "HasNotBuyedYet11", "HasNotBuyedYet12", "PurpleFlagPrice2", "PurpleFlagString", "PurplePriceButton", "PurpleFlagPrice3", "PurpleSelect",
     "PurpleFlagSelectButton", "PurpleFlagSelected", "PurpleFlagPacket", "BuyPurpleFlag", "SelectingPurpleFlag", "PurpleFlagSelectedInGame"},
    {"Rainbow", 10000, "HasNotBuyedYet13After", "HasNotBuyedYet13", "HasNotBuyedYet14", "RainbowFlagPrice2", "RainbowFlagString", "RainbowPriceButton", "RainbowFlagPrice3", "RainbowSelect",
     "RainbowFlagSelectButton", "RainbowFlagSelected", "RainbowFlagPacket", "BuyRainbowFlag", "SelectingRainbowFlag", "RainbowFlagSelectedInGame"},
    {"Pirate", 20000, "HasNotBuyedYet15After", "HasNotBuyedYet15", "HasNotBuyedYet16", "PirateFlagPrice2", "PirateFlagString", "PiratePriceButton", "PirateFlagPrice3", "PirateSelect",
     "PirateFlagSelectButton", "PirateFlagSelected", "PirateFlagPacket", "BuyPirateFlag", "SelectingPirateFlag", "PirateFlagSelectedInGame"},
    {"Pumpkin", 15000, "HasNotBuyedYet17After", "HasNotBuyedYet17", "HasNotBuyedYet18", "PumpkinFlagPrice2", "PumpkinFlagString", "PumpkinPriceButton", "PumpkinFlagPrice3", "PumpkinSelect",
     "PumpkinFlagSelectButton", "PumpkinFlagSelected", "PumpkinFlagPacket", "BuyPumpkinFlag", "SelectingPumpkinFlag", "PûmpkinFlagSelectedInGame"},
};

// The position is the character number: 0 is the free default, 1 to 10 are for sale, 11 to 13 are
// the special characters. Those three must stay last, because ordinaryCharacterPages, 11, covers
// just 0 to 10. From number 2 on, item n has ownership number 2n - 1 and pending flag number 2n:
// Werwolf, number 10, has HasNotBuyedYet19Charakter and HasNotBuyedYet20. Blue, number 1, breaks
// the pattern with 2 and no number. Names cannot be built from the first column either:
// Frankensteinblue has the page FrankensteinblueCharakterPacket but the button
// BlueFrankensteinCharakterSelectButton.
const ShopItem characters[] = {
    {"Orange", 0, "", "", "", "", "", "", "", "", "OrangeCharakterSelectButton", "OrangeCharakterSelected", "OrangeCharakterPacket", "",
     "SelectingOrangeCharakter", "OrangeCharakterSelectedInGame"},
    {"Blue", 5000, "HasNotBuyedYet2Charakter", "HasNotBuyedYet2", "HasNotBuyedYet", "Price2", "PriceString", "BluePriceButton", "Price", "",
     "BlueCharakterSelectButton", "BlueCharakterSelected", "BlueCharakterPacket", "BuyBlueCharakter", "SelectingBlueCharakter",
     "BlueCharakterSelectedInGame"},
    {"Yellow", 5000, "HasNotBuyedYet3Charakter", "HasNotBuyedYet3", "HasNotBuyedYet4", "YellowCharakterPrice2", "YellowCharakterString", "YellowPriceButton", "YellowCharakterPrice3", "",
     "YellowCharakterSelectButton", "YellowCharakterSelected", "YellowCharakterPacket", "BuyYellowCharakter", "SelectingYellowCharakter",
     "YellowCharakterSelectedInGame"},
    {"Red", 5000, "HasNotBuyedYet5Charakter", "HasNotBuyedYet5", "HasNotBuyedYet6", "RedCharakterPrice2", "RedCharakterString", "RedPriceButton", "RedCharakterPrice3", "",
     "RedCharakterSelectButton", "RedCharakterSelected", "RedCharakterPacket", "BuyRedCharakter", "SelectingRedCharakter",
     "RedCharakterSelectedInGame"},
    {"Green", 5000, "HasNotBuyedYet7Charakter", "HasNotBuyedYet7", "HasNotBuyedYet8", "GreenCharakterPrice2", "GreenCharakterString", "GreenPriceButton", "GreenCharakterPrice3", "",
     "GreenCharakterSelectButton", "GreenCharakterSelected", "GreenCharakterPacket", "BuyGreenCharakter", "SelectingGreenCharakter",
     "GreenCharakterSelectedInGame"},
    {"Grey", 5000, "HasNotBuyedYet9Charakter", "HasNotBuyedYet9", "HasNotBuyedYet10", "GreyCharakterPrice2", "GreyCharakterString", "GreyPriceButton", "GreyCharakterPrice3", "",
     "GreyCharakterSelectButton", "GreyCharakterSelected", "GreyCharakterPacket", "BuyGreyCharakter", "SelectingGreyCharakter",
     "GreyCharakterSelectedInGame"},
    {"Pirate", 20000, "HasNotBuyedYet11Charakter", "HasNotBuyedYet11", "HasNotBuyedYet12", "PirateCharakterPrice2", "PirateCharakterString", "PiratePriceButton", "PirateCharakterPrice3", "",
     "PirateCharakterSelectButton", "PirateCharakterSelected", "PirateCharakterPacket", "BuyPirateCharakter", "SelectingPirateCharakter",
     "PirateCharakterSelectedInGame"},
    {"Alien", 20000, "HasNotBuyedYet13Charakter", "HasNotBuyedYet13", "HasNotBuyedYet14", "AlienCharakterPrice2", "AlienCharakterString", "AlienPriceButton", "AlienCharakterPrice3", "",
     "AlienCharakterSelectButton", "AlienCharakterSelected", "AlienCharakterPacket", "BuyAlienCharakter", "SelectingAlienCharakter",
     "AlienCharakterSelectedInGame"},
    {"Ghost", 15000, "HasNotBuyedYet15Charakter", "HasNotBuyedYet15", "HasNotBuyedYet16", "GhostCharakterPrice2", "GhostCharakterString", "GhostPriceButton", "GhostCharakterPrice3", "",
     "GhostCharakterSelectButton", "GhostCharakterSelected", "GhostCharakterPacket", "BuyGhostCharakter", "SelectingGhostCharakter",
     "GhostCharakterSelectedInGame"},
    {"Mumie", 20000, "HasNotBuyedYet17Charakter", "HasNotBuyedYet17", "HasNotBuyedYet18", "MumieCharakterPrice2", "MumieCharakterString", "MumiePriceButton", "MumieCharakterPrice3", "",
     "MumieCharakterSelectButton", "MumieCharakterSelected", "MumieCharakterPacket", "BuyMumieCharakter", "SelectingMumieCharakter",
     "MumieCharakterSelectedInGame"},
    {"Werwolf", 25000, "HasNotBuyedYet19Charakter", "HasNotBuyedYet19", "HasNotBuyedYet20", "WerwolfCharakterPrice2", "WerwolfCharakterString", "WerwolfPriceButton", "WerwolfCharakterPrice3", "",
     "WerwolfCharakterSelectButton", "WerwolfCharakterSelected", "WerwolfCharakterPacket", "BuyWerwolfCharakter", "SelectingWerwolfCharakter",
     "WerwolfCharakterSelectedInGame"},
    {"Frankenstein", 0, "", "", "", "", "", "", "", "", "FrankensteinCharakterSelectButton", "FrankensteinCharakterSelected", "FrankensteinCharakterPacket", "",
     "SelectingFrankensteinCharakter", "FrankensteinCharakterSelectedInGame"},
    {"Frankensteinblue", 0, "", "", "", "", "", "", "", "", "BlueFrankensteinCharakterSelectButton", "BlueFrankensteinCharakterSelected", "FrankensteinblueCharakterPacket", "",
     "SelectingFrankensteinblueCharakter", "FrankensteinblueCharakterSelectedInGame"},
    {"Frankensteinbluegreen", 0, "", "", "", "", "", "", "", "", "BlueGreenFrankensteinCharakterSelectButton", "BlueGreenFrankensteinCharakterSelected", "FrankensteinbluegreenCharakterPacket", "",
     "SelectingFrankensteinbluegreenCharakter", "FrankensteinbluegreenCharakterSelectedInGame"},
};

// std::size counts the rows while compiling, so a flag added to one table only, or without raising
// flagPages, stops the build. Equal lengths matter because from number 1 on the same number means
// the same flag in both shops: number 2 is Yellow in each, saved as HasNotBuyedYet3 in one and
// HasNotBuyedYet3After in the other. Only the lengths are compared, so the matching order has to
// be kept by hand. The braces turn the int constant into the unsigned type std::size returns and
// would refuse a negative value.
static_assert(std::size(beforeFlags) == std::size_t{flagPages} && std::size(afterFlags) == std::size_t{flagPages});
// The 14 pages are the 11 ordinary characters plus the 3 special ones, and a page count larger
// than the table would let an index run past its last row. The check does not involve
// ordinaryCharacterPages, so that limit rests on the order of the rows alone. One more character
// for sale has to go in before Frankenstein as number 11, and both constants then rise by one, to
// 12 and 15; if only the total rose, the new character would count as part of the gift.
static_assert(std::size(characters) == std::size_t{allCharacterPages});

}  // namespace

// The values are positional and must follow the field order of ShopRow. Each item array becomes a
// span that knows its length and points at a table above, which lives as long as the program. Both
// flag shops use the field name FlagisSelected but save under different keys, FlagisSelected and
// FlagisSelectedAfter, so one choice does not overwrite the other. An empty name marks a part the
// shop lacks, such as the characters' rival field. CharakterisSelected is catalogued as an
// integer, the flag selections as floats. Fewer rows than the stated 3 would compile and leave a
// blank row to be registered.
const std::array<ShopRow, 3> shopRows = {{
    {"Shop", ShopSide::beforeFlags, beforeFlags, "WhatFlagIsSelected", "FlagisSelected", "FlagShopIndexBevor",
     "FlagisSelected", "FlagisSelectedUnterschied2", ""},
    {"ShopFlagAfter", ShopSide::afterFlags, afterFlags, "WhatFlagIsSelectedAfter", "FlagisSelectedAfter",
     "FlagShopIndexBevor", "FlagisSelected", "FlagisSelectedUnterschied", "CoinsTotal2"},
    {"ShopCharakter", ShopSide::characters, characters, "WhatCharakterIsSelected", "CharakterisSelected",
     "CharakterShopIndexBevor", "CharakterisSelected", "", ""},
}};

}  // namespace zh::game
