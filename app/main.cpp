#include "vesk_log_viewer_app.h"

int main(int argc, char** argv) {
  vesk::ui::CVeskLogViewerApp app(argc, argv);
  return app.InitInstance();
}
