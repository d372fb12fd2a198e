#pragma once
// A shop of looks as the start scene has it: every object field bound to its own new object with
// a text label, named after the field (LabelBinder), and the handlers pressed by name through the
// registry.
#include <map>
#include <string>

#include "game/shop/look_shop.h"
#include "game/types.h"
#include "platform/content/registry.h"
#include "tests/game/progress/bind_labels.h"

namespace zh::game::testing {

inline const ShopRow& shopRow(std::string_view className) {
    for (const ShopRow& row : shopRows)
        if (row.className == className) return row;
    throw std::out_of_range(std::string(className));
}

inline const Registry& gameRegistry() {
    static const Registry registry = [] {
        Registry r;
        registerGameTypes(r);
        return r;
    }();
    return registry;
}

struct ShopPanel {
    LookShop* shop = nullptr;
    std::map<std::string, Ref<GameObject>, std::less<>> objects;
    std::string className;

    ShopPanel(RunWorld& world, std::string_view name) : className(name) {
        GameObject& o = world.object(std::string(name));
        shop = &o.add<LookShop>(&shopRow(name));
        LabelBinder binder(world.scene());
        shop->describe(binder);
        objects = std::move(binder.labels);
        world.scene().wake(o);
    }

    // Calls the handler the registry knows under `handler` for this shop's type.
    void press(std::string_view handler) const {
        const HandlerCall* call = gameRegistry().handler(className, handler);
        ASSERT_NE(call, nullptr) << className << " has no handler " << handler;
        std::get<std::function<void(Behaviour&)>>(*call)(*shop);
    }
    GameObject& object(std::string_view field) const {
        auto it = objects.find(field);
        if (it == objects.end() || !it->second) throw std::out_of_range(std::string(field));
        return *it->second.get();
    }
    bool shown(std::string_view field) const { return object(field).activeSelf(); }
    std::string text(std::string_view field) const { return object(field).get<Text>()->text(); }
    Color colour(std::string_view field) const { return object(field).get<Text>()->color(); }
    const ShopItem& item(int number) const { return shop->row().items[static_cast<std::size_t>(number)]; }
    // The item numbers whose page is shown.
    std::vector<int> pagesShown() const {
        std::vector<int> shownPages;
        for (int n = 0; n < static_cast<int>(shop->row().items.size()); ++n)
            if (shown(item(n).packet)) shownPages.push_back(n);
        return shownPages;
    }
};

}  // namespace zh::game::testing
