/*
 * Runs a shop whose field names, store keys, prices and side all come from one ShopRow, so the
 * same code serves flags and characters. describe() binds the row's names to per-item slots,
 * start() loads the stored values, and update() shares, stores and draws them. A press changes the
 * owned values, the selection, the index or shared values; the store and the buttons follow at the
 * next frame step. The two flag shops see each other's selection through the shared values, which
 * is how one refuses the flag the other holds.
 */
#include "game/shop/look_shop.h"

#include <cmath>

#include "game/level/number_text.h"
#include "game/progress/labels.h"
#include "game/state/save_store.h"
#include "game/state/saved_sums.h"
#include "game/state/shared_values.h"
#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace zh::game {

namespace {

// Does nothing when the object is gone or carries no Text.
void setColour(const Ref<GameObject>& object, Color colour) {
    if (GameObject* o = object.get())
        if (Text* label = o->get<Text>()) label->setColor(colour);
}

}  // namespace

ShopPrices& LookShop::prices(ShopSide side) {
    // Without a default label, a compiler that checks enum switches can point out a side added
    // later; the characters use the return after the switch.
    switch (side) {
        case ShopSide::beforeFlags: return shared.Shop.prices;
        case ShopSide::afterFlags: return shared.ShopFlagAfter.prices;
        case ShopSide::characters: break;
    }
    return shared.ShopCharakter.prices;
}

void LookShop::describe(Fields& f) {
    auto at = [](std::size_t n) { return static_cast<int>(n); };
    // An empty name in the row means that this shop has no such field; the rival field and the
    // captions below follow the same rule.
    if (!row_->balanceLabel.empty()) f.field(row_->balanceLabel, balanceLabel_);
    f.field(row_->indexField, index_);
    if (row_->side == ShopSide::characters)
        f.field(row_->selectionField, characterSelection_);
    else
        f.field(row_->selectionField, flagSelection_);
    if (!row_->rivalField.empty()) f.field(row_->rivalField, rivalCopy_);
    // The per-item arrays have maxItems (14) places and are indexed by the item's position in the
    // row, so a row may list at most 14 items.
    for (std::size_t n = 0; n < row_->items.size(); ++n) {
        const ShopItem& item = row_->items[n];
        if (item.forSale()) {
            f.field(item.priceButton, priceButtons_[n]).field(item.priceText, priceTexts_[n]);
            f.field(item.ownedValue, owned_[n]).field(item.pendingFlag, pending_[n]);
            // The lambda keeps its own copy of the position, since n changes with the loop, and
            // receives the behaviour at the call, so it stores no pointer to this shop.
            f.handler(item.buyHandler, [n = at(n)](Behaviour& b) { static_cast<LookShop&>(b).buy(n); });
        }
        if (!item.selectCaption.empty()) f.field(item.selectCaption, captions_[n]);
        f.field(item.selectButton, selectButtons_[n]).field(item.selectedMarker, markers_[n]).field(item.packet, pages_[n]);
        f.handler(item.selectHandler, [n = at(n)](Behaviour& b) { static_cast<LookShop&>(b).select(n); });
        f.handler(item.handOverHandler, [n = at(n)](Behaviour& b) { static_cast<LookShop&>(b).handOver(n); });
    }
    f.handler("RightButton", &LookShop::RightButton).handler("LeftButton", &LookShop::LeftButton);
}

void LookShop::start() {
    SaveStore store(engine());
    // Must be asked before the first persist() writes this key, after which a new store could no
    // longer be told from a used one.
    firstStart_ = !store.Has(row_->browserKey);
    if (row_->side == ShopSide::afterFlags) coinBalance(engine());  // once per process, whoever asks first
    index_ = store.GetFloat(row_->browserKey);
    if (row_->side == ShopSide::characters)
        characterSelection_ = store.GetInt(row_->selectionKey);
    else
        flagSelection_ = store.GetFloat(row_->selectionKey);
    for (std::size_t n = 0; n < row_->items.size(); ++n)
        if (row_->items[n].forSale()) owned_[n] = store.GetFloat(row_->items[n].key);
    assignPrices();  // so that a press before the first frame step already meets the real price
    // Opens buy(). Before this point owned_ is still all zero, so a press could charge for an item
    // already owned, and the load above would then overwrite the result.
    loaded_ = true;
}

bool LookShop::selected(int number) const {
    if (row_->side == ShopSide::characters) return characterSelection_ == number;
    return flagSelection_ == static_cast<float>(number);
}

float LookShop::owned(int number) const {
    if (number < 0 || number >= itemCount()) return 0;
    // Items not for sale count as owned, so showButtons() gives them the marker or the select
    // button without any stored value.
    return row_->items[static_cast<std::size_t>(number)].forSale() ? owned_[static_cast<std::size_t>(number)] : 1;
}

int LookShop::pageCount() const {
    if (row_->side != ShopSide::characters) return flagPages;
    // Read anew at each call, so confirming the gift lengthens the browser without reloading the
    // shop.
    return shared.freefrankensteinscript.FirstTimePlayAfterUpdate == 1 ? allCharacterPages : ordinaryCharacterPages;
}

// A handler is bound to a row's item, so `number` is always one of its items.
void LookShop::buy(int number) {
    if (!loaded_ || number < 0 || number >= itemCount()) return;
    auto n = static_cast<std::size_t>(number);
    if (!row_->items[n].forSale()) return;
    assignPrices();
    // Held by reference, so the charge below changes the balance itself and not a copy.
    float& balance = coinBalance(engine());
    float price = prices(row_->side).price[n];
    // With 500 coins and a price of 300, the first press leaves 200 and sets the owned value to 1,
    // so a second press stops here. The negated comparison also refuses a balance that is not a
    // number.
    if (owned_[n] != 0 || !(balance >= price)) return;
    pending_[n] = false;
    balance -= price;
    owned_[n] = 1;
}

bool LookShop::refusedByRival(int number) const {
    if (number == 0) return false;  // the free default can always be chosen
    // If the other flag shop has published 3, select(3) is refused and select(4) passes. The
    // shared value is read directly because rivalCopy_ is only as fresh as this shop's last frame
    // step.
    auto held = static_cast<float>(number);
    switch (row_->side) {
        case ShopSide::beforeFlags: return shared.ShopFlagAfter.FlagisSelectedUnterschied2 == held;
        case ShopSide::afterFlags: return shared.Shop.FlagisSelectedUnterschied == held;
        case ShopSide::characters: break;
    }
    return false;
}

void LookShop::select(int number) {
    if (number < 0 || number >= itemCount() || refusedByRival(number)) return;
    if (row_->side == ShopSide::characters)
        characterSelection_ = number;
    else
        flagSelection_ = static_cast<float>(number);
}

// The next frame step publishes the selection again, as the shop's own value.
void LookShop::handOver(int number) {
    switch (row_->side) {
        case ShopSide::beforeFlags: shared.Shop.FlagNumberBevor = static_cast<float>(number); break;
        case ShopSide::afterFlags:
            // publish() renews only FlagNumberAfter, so this value stands until the next
            // hand-over.
            shared.ShopFlagAfter.FlagNumberBevor = static_cast<float>(number);
            shared.ShopFlagAfter.FlagNumberAfter = static_cast<float>(number);
            break;
        case ShopSide::characters: shared.ShopCharakter.CharakterNumber = number; break;
    }
}

// Both handlers leave the range to showPage(). Two left presses within one frame take the index
// from 0 to -2, which still wraps to the last page.
void LookShop::RightButton() { index_ += 1; }
void LookShop::LeftButton() { index_ -= 1; }

// The order matters: publish() refreshes rivalCopy_ and assignPrices() the prices before
// colourTexts() uses them, and showPage() comes last because it may change the index for the next
// frame.
void LookShop::update() {
    publish();
    persist();
    assignPrices();
    showBalance();
    colourTexts();
    showButtons();
    showPage();
}

void LookShop::publish() {
    switch (row_->side) {
        case ShopSide::beforeFlags:
            shared.Shop.FlagisSelectedUnterschied = flagSelection_;
            // This is what the other shop last published, so it can be a frame old when that shop
            // updates after this one.
            rivalCopy_ = shared.ShopFlagAfter.FlagisSelectedUnterschied2;
            shared.Shop.FlagNumberBevor = flagSelection_;
            break;
        case ShopSide::afterFlags:
            shared.ShopFlagAfter.FlagisSelectedUnterschied2 = flagSelection_;
            rivalCopy_ = shared.Shop.FlagisSelectedUnterschied;
            shared.ShopFlagAfter.FlagNumberAfter = flagSelection_;
            break;
        case ShopSide::characters: shared.ShopCharakter.CharakterNumber = characterSelection_; break;
    }
}

// Unchanged values cost a comparison each, and a save with nothing changed runs no SQL.
void LookShop::persist() {
    SaveStore store(engine());
    // The other two shops charge the same balance but leave this key to the after-flag shop.
    if (row_->side == ShopSide::afterFlags) store.SetFloat("Coins", coinBalance(engine()));
    // Stored before showPage() wraps it, so -1 can reach the store; the next frame step, also one
    // after a reload, puts it right.
    store.SetFloat(row_->browserKey, index_);
    if (row_->side == ShopSide::characters)
        store.SetInt(row_->selectionKey, characterSelection_);
    else
        store.SetFloat(row_->selectionKey, flagSelection_);
    for (std::size_t n = 0; n < row_->items.size(); ++n)
        if (row_->items[n].forSale()) store.SetFloat(row_->items[n].key, owned_[n]);
    // A first start writes the shop's defaults, nothing a player made: the first frame shows
    // without waiting for their commit, which the next frame's save makes.
    if (firstStart_ && engine().time().frameCount() <= 1) return;
    store.Save();
}

void LookShop::assignPrices() {
    ShopPrices& p = prices(row_->side);
    for (std::size_t n = 0; n < row_->items.size(); ++n) {
        const ShopItem& item = row_->items[n];
        if (!item.forSale()) continue;
        p.price[n] = item.price;
        ShortText text = wholeNumberText(item.price);
        // The string is rewritten only when the text differs, so an unchanged price costs a
        // comparison per frame.
        if (p.text[n] != text.view()) p.text[n].assign(text.view());
        setLabel(priceTexts_[n], p.text[n]);
    }
}

void LookShop::showBalance() {
    if (row_->side != ShopSide::afterFlags) return;
    std::string& shown = shared.ShopFlagAfter.CoinStringTotal;
    ShortText text = wholeNumberText(coinBalance(engine()));
    if (shown != text.view()) shown.assign(text.view());
    setLabel(balanceLabel_, shown);
}

void LookShop::colourTexts() {
    float balance = coinBalance(engine());
    const ShopPrices& p = prices(row_->side);
    for (std::size_t n = 0; n < row_->items.size(); ++n) {
        if (!row_->items[n].forSale()) continue;
        // A bought item whose price is above the balance keeps the colour it had.
        if (balance < p.price[n] && pending_[n]) setColour(priceTexts_[n], shopWarningColour);
        // Equality counts as enough, just as in buy(): at a price of 300, a balance of 299 turns a
        // pending item's text to the warning colour and 300 turns it back.
        if (balance >= p.price[n]) setColour(priceTexts_[n], shopNormalColour);
        bool heldByRival = rivalCopy_ == static_cast<float>(n);
        if (captions_[n]) setColour(captions_[n], heldByRival ? shopWarningColour : shopNormalColour);
    }
}

// An owned value that is neither 0 nor 1 leaves the item's buttons as they are.
void LookShop::showButtons() {
    for (std::size_t n = 0; n < row_->items.size(); ++n) {
        float has = owned(static_cast<int>(n));
        if (has == 1) {
            // Marker and select button exclude each other, so an owned item shows exactly one of
            // them.
            bool chosen = selected(static_cast<int>(n));
            setShown(markers_[n], chosen);
            setShown(selectButtons_[n], !chosen);
            setShown(priceButtons_[n], false);
        } else if (has == 0) {
            setShown(priceButtons_[n], true);
            setShown(selectButtons_[n], false);
            setShown(markers_[n], false);
        }
    }
}

// The page of the index shows in this frame; a wrapped index shows from the next. An index that
// is not a number (a damaged save) wraps to the first page instead of leaving the shop blank.
void LookShop::showPage() {
    for (std::size_t n = 0; n < row_->items.size(); ++n) setShown(pages_[n], index_ == static_cast<float>(n));
    int pages = pageCount();
    // Tested for being past the end first, then for being below zero. With ten pages, 10 becomes 0
    // and -1 becomes 9. NaN fails every ordered comparison, so it needs its own test.
    if (index_ >= static_cast<float>(pages) || std::isnan(index_))
        index_ = 0;
    else if (index_ <= -1)
        index_ = static_cast<float>(pages - 1);
}

}  // namespace zh::game
