#pragma once

class CPrompter;

// Says that a command is not available in this build yet.
void ShowPendingFeature(CPrompter& prompter);
