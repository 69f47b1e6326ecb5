#pragma once

#include <string>
#include <string_view>

namespace zelta {

// The name of the account the program runs under, as a person would sign with it: the full name
// the system holds for the account, else its login name; empty when the system knows neither.
// UTF-8 on Windows, the system's bytes elsewhere.
std::string accountDisplayName();

// The full name in a password entry's comment field ("Иван Петров,Room 12,,"): its first
// comma-separated part, trimmed; login when that part is empty. Not on Windows, whose accounts
// have no such field.
std::string nameFromGecos(std::string_view gecos, std::string_view login);

} // namespace zelta
