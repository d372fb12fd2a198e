#pragma once
// The three shops of looks as rows of one implementation: the before-flag shop `Shop`, the
// after-flag shop `ShopFlagAfter` (which also owns the coin balance) and the character shop
// `ShopCharakter`. Each item row carries every name the shop uses for that item: its price and
// ownership, the scene fields of its buttons, texts and page, and its handlers.
#include <array>
#include <span>
#include <string_view>

#include "platform/core/math.h"

namespace zh::game {

struct ShopItem {
    std::string_view name;             // "Blue", for logs and tests
    float price = 0;                   // coins; 0 for the free default and the special characters
    std::string_view key;              // ownership key; empty when the item cannot be bought
    std::string_view ownedValue;       // field: 1 once bought ("HasNotBuyedYet2")
    std::string_view pendingFlag;      // field: true until this object buys it ("HasNotBuyedYet")
    std::string_view priceValue;       // class-wide price ("Price2")
    std::string_view priceString;      // class-wide price text ("PriceString")
    std::string_view priceButton;      // field: the buy button ("BluePriceButton")
    std::string_view priceText;        // field: the price label ("Price")
    std::string_view selectCaption;    // field: the select label coloured by the other flag shop
    std::string_view selectButton;     // field: shown while owned and not selected
    std::string_view selectedMarker;   // field: shown while selected
    std::string_view packet;           // field: the item's browser page
    std::string_view buyHandler;       // "BuyBlueFlag"
    std::string_view selectHandler;    // "SelectingBlueFlag"
    std::string_view handOverHandler;  // "BlueFlagSelectedInGame"
    bool forSale() const { return !key.empty(); }
};

enum class ShopSide {
    beforeFlags,  // publishes FlagNumberBevor; refuses ShopFlagAfter's selection
    afterFlags,   // publishes FlagNumberAfter; refuses Shop's selection; keeps the balance
    characters,   // publishes CharakterNumber; its browser grows with the gift
};

struct ShopRow {
    std::string_view className;        // the registered type
    ShopSide side;
    std::span<const ShopItem> items;   // by item number
    std::string_view browserKey;       // saved browser index
    std::string_view selectionKey;     // saved selection ("CharakterisSelected" is an integer)
    std::string_view indexField;       // field: the browser index
    std::string_view selectionField;   // field: the selection
    std::string_view rivalField;       // field: this frame's copy of the other flag shop's selection
    std::string_view balanceLabel;     // field: the balance text; only the shop that keeps it
};

extern const std::array<ShopRow, 3> shopRows;  // Shop, ShopFlagAfter, ShopCharakter

inline constexpr int flagPages = 10;             // flags 0 to 9
inline constexpr int ordinaryCharacterPages = 11;  // characters 0 to 10, before the gift
inline constexpr int allCharacterPages = 14;       // characters 0 to 13, once the gift is confirmed

// Price text colours, 8-bit (red, green, blue, alpha) / 255.
inline constexpr Color shopWarningColour{255 / 255.0f, 0, 0, 250 / 255.0f};
inline constexpr Color shopNormalColour{250 / 255.0f, 250 / 255.0f, 250 / 255.0f, 250 / 255.0f};

}  // namespace zh::game
