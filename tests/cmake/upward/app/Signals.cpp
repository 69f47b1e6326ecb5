#include "mainwindow/MainWindow.h"

#include <unistd.h>
