#include "MainWindowFixtures.h"
