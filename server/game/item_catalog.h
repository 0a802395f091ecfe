// The eight items the game knows, in the order of the item list reply, with the price the shop
// page charges from the balance for one of each.
#pragma once

#include <string_view>

namespace matgo {

struct ItemInfo {
    std::string_view name;
    std::string_view price;
};

inline constexpr ItemInfo kItemCatalog[] = {
    {"서비스피 2장 아이템", "10000"}, {"서비스피 3장 아이템", "20000"},
    {"서비스피 4장 아이템", "30000"}, {"서비스피 5장 아이템", "40000"},
    {"점당 200점 아이템", "10000"},   {"점당 300점 아이템", "20000"},
    {"점당 400점 아이템", "30000"},   {"점당 500점 아이템", "40000"},
};

// The index of the first stake item; service-pi items come before it.
constexpr int kFirstStakeItem = 4;

}  // namespace matgo
