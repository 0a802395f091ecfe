/*
 * Consumes the chosen service-pi and stake items of one account inside the caller's transaction.
 * Both holdings are checked before either count is lowered, so a refusal leaves every count as it
 * was.
 */
#include "game/item_use.h"

#include "accounts/accounts.h"
#include "game/item_catalog.h"

namespace matgo {

std::string ItemUse_Apply(SqlTransaction& tx, SqlDialect dialect, std::int64_t accountId,
                          const ItemUsePayload& use) {
    if (!use.serviceItem && !use.stakeItem) {
        return "ER03";
    }
    // The account row's lock keeps the counts as read until both are taken.
    Accounts_FindById(tx, dialect, accountId, true);
    const auto counts = Accounts_ItemCounts(tx, accountId);
    if (use.serviceItem && counts[*use.serviceItem] < 1) {
        return "ER01";
    }
    // Stake codes 0..3 map to catalog slots from kFirstStakeItem on, so stake code 2 reads
    // counts[6].
    if (use.stakeItem && counts[kFirstStakeItem + *use.stakeItem] < 1) {
        return "ER02";
    }
    if (use.serviceItem) {
        Accounts_AddItems(tx, accountId, *use.serviceItem, -1);
    }
    if (use.stakeItem) {
        Accounts_AddItems(tx, accountId, kFirstStakeItem + *use.stakeItem, -1);
    }
    return "Yes";
}

}  // namespace matgo
