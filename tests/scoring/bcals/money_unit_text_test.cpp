/*
 * Known answers for Money_UnitText and Room_Title. An amount is cut into four-digit groups from
 * the right under the units 만, 억, 조 and 경. A zero group is left out, leading zeros inside a group
 * are dropped (as in 123만), and the text ends in 점. The cases fix which groups show for long
 * amounts. The amount is read like every other amount, so padding, a "+" and leading zeros are
 * accepted, while a comma makes it 0.
 */
#include <gtest/gtest.h>

#include "scoring/bcals/money_unit_text.h"
#include "scoring/bcals/room_title.h"

namespace matgo {
namespace {

TEST(MoneyUnitTextTest, KnownAnswers) {
    const struct {
        const char* amount;
        const char* shown;
    } cases[] = {
        {"0", "0점"},
        {"99999", "99999점"},
        {"-12345", "-12345점"},
        {"100000", "10만점"},
        {"-123456", "-12만3456점"},
        {"1234567", "123만4567점"},
        {"-1234567", "-123만4567점"},
        {"12340000", "1234만점"},
        {"100000000", "1억점"},
        {"100001234", "1억1234점"},
        {"123456789012", "1234억5678만9012점"},
        {"1000000001234", "1조점"},
        {"1234567890123456", "1234조5678억9012만점"},
        {"12345678901234567", "1경2345조6789억123만점"},
        {"10000000000001234", "1경1234점"},
        {"123456789012345678901", "12345경6789조123억4567만점"},
        // The sign alone above the digits goes with the highest group that shows a value.
        {"-12345678", "-1234만5678점"},
        {"-10000000", "-1000만점"},
        {"-123456789012", "-1234억5678만9012점"},
        {"-1000000000000000", "-1000조점"},
        {"-100000000", "-1억점"},
        {"-12345678901234567", "-1경2345조6789억123만점"},
        // Amounts are read like every other amount.
        {" 0001234567 ", "123만4567점"},
        {"+100000", "10만점"},
        {"1,000,000", "0점"},
        {"", "0점"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Money_UnitText(c.amount), c.shown) << '"' << c.amount << '"';
    }
}

TEST(RoomTitleTest, ShowsStakeServicePiAndBuild) {
    // The stake, the bonus count and the build string are set into the room caption.
    EXPECT_EQ(Room_Title("1000", 2, "1.0.37"),
              "벨모라맞고 게임룸...점당 <1000>원방  보너스피(2)장  v1.0.37");
}

}  // namespace
}  // namespace matgo
