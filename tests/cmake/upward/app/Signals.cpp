#include "mainwnd/MainWindow.h"

#include <unistd.h>
