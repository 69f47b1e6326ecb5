#pragma once

#include <QString>

#include <string>

namespace zelta {

class Choices;
class TrackingSession;
struct Settings;

// Texts of the main window that join several stored names. Each name is decoded on its own: a
// project from an older installation (Windows-1251) and a task typed today (UTF-8) are both shown
// right, which a joined string, valid UTF-8 in neither encoding, would not be.
QString pairDisplay(const std::string& project, const std::string& task);
// The session's summaryText, decoded name by name.
QString summaryDisplay(const TrackingSession& session);
// The tray tip at start-up: project and task with placeholders, joined by "/".
QString startTipDisplay(const TrackingSession& session);
// Choices' shortcutText of slot i, decoded name by name.
QString shortcutDisplay(const Choices& choices, const Settings& settings, int i);

} // namespace zelta
