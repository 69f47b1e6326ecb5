#pragma once

#include <string>

namespace zelta {

class EditorHost;

// The protocol editor over the file at path; records it adds or changes carry user. errors
// receives the reading errors; the caller shows it when it is not empty. False when the file
// cannot be read or was not rewritten after OK.
bool editProtocol(EditorHost& host, const std::string& user, const std::string& path, std::string& errors);

} // namespace zelta
