#include "mainwnd/TrackerDlg.h"

#include <unistd.h>
