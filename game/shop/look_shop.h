#pragma once
// One implementation for the three shops of looks, each registered with its row of shopRows:
// buy with coins, select, browse one page per item, and hand the selection to the levels. Every
// frame the shop writes its keys and saves the store (at its first start from the second frame
// on), publishes its selection, and sets its prices, colours, buttons, markers and page. The
// after-flag shop also keeps and shows the balance.
#include <array>
#include <cstdint>

#include "game/shop/shop_rows.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

struct ShopPrices;

class LookShop : public Behaviour {
public:
    static constexpr std::size_t maxItems = 14;

    explicit LookShop(const ShopRow* row) : row_(row) { pending_.fill(true); }

    void describe(Fields& f) override;
    void start() override;   // loads the browser index, the selection and what is owned
    void update() override;  // the frame step

    void buy(int number);       // Buy<Item>: charges the price once, if the balance allows
    void select(int number);    // Selecting<Item>
    void handOver(int number);  // <Item>SelectedInGame: the levels get the item at once
    void RightButton();         // next page; the frame step wraps the index
    void LeftButton();          // previous page

    const ShopRow& row() const { return *row_; }
    float browserIndex() const { return index_; }
    bool selected(int number) const;                 // the selection is exactly this item
    float owned(int number) const;                   // its owned value (1 for an item not for sale)
    static ShopPrices& prices(ShopSide side);        // the shop's class-wide prices and texts

private:
    int itemCount() const { return static_cast<int>(row_->items.size()); }
    int pageCount() const;  // the browser's pages before it wraps
    void publish();
    void persist();
    void assignPrices();
    void showBalance();
    void colourTexts();
    void showButtons();
    void showPage();
    bool refusedByRival(int number) const;  // the other flag shop holds this coloured flag

    const ShopRow* row_;
    float index_ = 0;                        // the browser index (FlagShopIndexBevor ...)
    float flagSelection_ = 0;                // FlagisSelected of the flag shops
    std::int32_t characterSelection_ = 0;    // CharakterisSelected of the character shop
    float rivalCopy_ = 0;                    // this frame's copy of the other flag shop's selection
    std::array<float, maxItems> owned_{};    // the owned values by item (HasNotBuyedYet2 ...)
    std::array<bool, maxItems> pending_{};   // the pending flags by item (HasNotBuyedYet ...)
    std::array<Ref<GameObject>, maxItems> priceButtons_, priceTexts_, captions_, selectButtons_, markers_, pages_;
    Ref<GameObject> balanceLabel_;           // CoinsTotal2 of the after-flag shop
    bool loaded_ = false;
    bool firstStart_ = false;  // the store had no browser index: what the shop writes first are its defaults
};

}  // namespace zh::game
