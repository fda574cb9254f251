#pragma once

#include "DialogTemplate.h"

// Template 102, the main dialog "KTPZ Configuration Tool".
const DialogTemplate& ConfigDlgTemplate();
