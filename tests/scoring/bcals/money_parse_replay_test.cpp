/*
 * Runs every stored money_parse fuzz input through MoneyParse_FuzzOne as an ordinary test.
 */
#include <gtest/gtest.h>

#include "scoring/bcals/money_parse_fuzz_entry.h"
#include "fuzz/fuzz_replay.h"

namespace matgo {
namespace {

TEST(MoneyParseReplayTest, StoredInputsKeepTheRules) {
    test::Fuzz_ReplayStoredInputs("money_parse", MoneyParse_FuzzOne, 10);
}

}  // namespace
}  // namespace matgo
