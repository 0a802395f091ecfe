// Reading an account's stored figures straight from the store, to check what a request changed,
// and the site's sign-up form sent as a player sends it.
#pragma once

#include <string>

#include "accounts/accounts.h"
#include "support/running_service.h"

namespace matgo::test {

inline AccountRow StoredAccount(RunningService& service, const std::string& name) {
    return Database_Transact(service.db(), TxMode::Read, [&](SqlTransaction& tx) {
        return Accounts_FindByName(tx, service.db().dialect(), name, false).value();
    });
}

inline std::array<std::int64_t, kItemKinds> StoredItems(RunningService& service,
                                                        const std::string& name) {
    return Database_Transact(service.db(), TxMode::Read, [&](SqlTransaction& tx) {
        const auto account = Accounts_FindByName(tx, service.db().dialect(), name, false).value();
        return Accounts_ItemCounts(tx, account.id);
    });
}

inline httplib::Result SignUp(RunningService& service, const std::string& name) {
    return service.client()->Post(
        "/member/join",
        httplib::Params{
            {"name", name}, {"password", "password"}, {"password2", "password"}, {"sex", "M"}});
}

inline std::int64_t StoredCount(RunningService& service, const std::string& sql) {
    return Database_Transact(service.db(), TxMode::Read,
                             [&](SqlTransaction& tx) { return Sql_Int(tx.run(sql).at(0), 0); });
}

}  // namespace matgo::test
