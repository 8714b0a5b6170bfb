// The program's one application object.
#include "ui/BaseTemplateApp.h"

CBaseTemplateApp theApp;
