/*
 * Checks how a display name is taken from the password entry's comment field: the part before the
 * first comma, with outer spaces trimmed, or the login name when that part is empty or blank.
 */
#include "platform/AccountName.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace zelta {

namespace {

TEST(AccountName, TheFullNameIsTheCommentsFirstPartElseTheLogin)
{
    struct Case
    {
        const char* gecos;
        const char* name;
    };
    const Case cases[] = {
        {"Иван Петров,Комната 12,+7 495 000,", "Иван Петров"},
        {"Иван Петров", "Иван Петров"},
        {"  Иван Петров  ,,,", "Иван Петров"},
        {"", "ivan"},
        {",,,", "ivan"},
        {" ,Room 12", "ivan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameFromGecos(c.gecos, "ivan"), c.name) << c.gecos;
    }
}

TEST(AccountName, TheRunningAccountHasANameFromItsPasswordEntry)
{
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    // `pw_gecos` may be null and then counts as empty, which leads to the login name.
    EXPECT_EQ(accountDisplayName(), nameFromGecos(entry->pw_gecos ? entry->pw_gecos : "", entry->pw_name));
    EXPECT_FALSE(accountDisplayName().empty());
}

} // namespace

} // namespace zelta
