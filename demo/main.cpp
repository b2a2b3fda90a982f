// The demo program's start-up: one window, until it is closed.
#include "ParseName.h"

int main() {
  ui::Application.Initialize();
  ui::Application.CreateForm(Form1);
  return ui::Application.Run();
}
