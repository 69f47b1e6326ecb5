#include "platform/Clock.h"
#include "settings/Settings.h"
