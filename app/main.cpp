#include <optional>

#include "display_start.h"
#include "vesk_log_viewer_app.h"

int main(int argc, char** argv) {
  std::optional<vesk::ui::CVeskLogViewerApp> app;
  {
    // Only while the platform starts: the display it connects to may refuse at first.
    const vesk::ui::DisplayStartGuard guard(argc, argv);
    app.emplace(argc, argv);
  }
  return app->InitInstance();
}
