#pragma once

#include <QString>

#include <string>

class CSettings;
class CTrackingSession;

// Texts of the main window that join several stored names. Each name is decoded on its own: a
// project from an older installation (Windows-1251) and a task typed today (UTF-8) are both shown
// right, which a joined string, valid UTF-8 in neither encoding, would not be.
QString PairDisplay(const std::string& project, const std::string& task);
// The session's SummaryText, decoded name by name.
QString SummaryDisplay(const CTrackingSession& session);
// The tray tip at start-up: project and task with placeholders, joined by "/".
QString StartTipDisplay(const CTrackingSession& session);
// The settings' ShortcutText of slot i, decoded name by name.
QString ShortcutDisplay(const CSettings& settings, int i);
