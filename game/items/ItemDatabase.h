#pragma once
// ItemDatabase: the item definitions of content/items.json, one per kind, each under its asset name
// with its id, class, icon, description key, sound and the class's own tuning. A definition with a
// problem is logged as "items: <asset>.<field>: what" and left out; the others stand.

#include "platform/services/Json.h"

#include <memory>
#include <string_view>
#include <vector>

class BaseItem;

class ItemDatabase {
public:
    static constexpr std::string_view CONTENT_PATH = "items";

    static ItemDatabase Read(const Platform::Json& json, std::string_view sourceName);
    // From content; an unreadable file logs an error and gives no definitions.
    static ItemDatabase Load();

    // In authored order.
    const std::vector<std::shared_ptr<BaseItem>>& All() const { return definitions; }
    std::shared_ptr<BaseItem> FindByAssetName(std::string_view assetName) const;
    std::shared_ptr<BaseItem> FindById(std::string_view id) const;

private:
    std::vector<std::shared_ptr<BaseItem>> definitions;
};
