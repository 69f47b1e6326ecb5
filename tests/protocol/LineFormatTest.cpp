#include "protocol/LineFormat.h"

#include <gtest/gtest.h>

TEST(LineFormat, QuoteRoundTrip)
{
    EXPECT_EQ(QuoteField("Отчёт \"Итоги\""), "\"Отчёт \"\"Итоги\"\"\"");
    EXPECT_EQ(UnquoteField(QuoteField("Отчёт \"Итоги\"")), "Отчёт \"Итоги\"");
}
