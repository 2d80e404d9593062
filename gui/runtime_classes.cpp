// Every window class of the runtime, registered by a program before it loads a window.
#include "gui/picbutton.h"
#include "gui/properties.h"

BOOL GuiRegisterRuntimeClasses(HAB hab) {
  BOOL controls = GuiRegisterControlClasses(hab);
  BOOL pictures = GuiRegisterPicButtonClass(hab);
  return controls && pictures;
}
