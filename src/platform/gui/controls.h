#pragma once

// Every control of the program's windows and the factory that makes them from
// a design table: what a window's header needs for its control list.

#include "platform/gui/bevel_button.h"
#include "platform/gui/canvas.h"
#include "platform/gui/combo_box.h"
#include "platform/gui/design.h"
#include "platform/gui/image_well.h"
#include "platform/gui/label.h"
#include "platform/gui/rectangle.h"
#include "platform/gui/tab_panel.h"
#include "platform/gui/text_field.h"
#include "platform/gui/webview.h"
