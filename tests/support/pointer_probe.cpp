// A second X client for the pointer-grab test: clicks on a window of its own, or types Alt+Return.
//
// "pointer_probe click" maps a small window in the bottom right corner of the screen, clicks
// into it through the XTEST extension and exits 0 when the click reached the window (the
// pointer is free), 1 when none came within about five seconds (another client holds the
// pointer), 2 when the display cannot be used. "pointer_probe altreturn X Y" moves the pointer
// to X,Y and types Alt+Return there.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int TypeAltReturn(Display* display, int x, int y) {
  XTestFakeMotionEvent(display, DefaultScreen(display), x, y, 0);
  const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L);
  const KeyCode enter = XKeysymToKeycode(display, XK_Return);
  XTestFakeKeyEvent(display, alt, True, 0);
  XTestFakeKeyEvent(display, enter, True, 0);
  XTestFakeKeyEvent(display, enter, False, 0);
  XTestFakeKeyEvent(display, alt, False, 0);
  XSync(display, False);
  return 0;
}

bool ClickArrived(Display* display) {
  while (XPending(display)) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == ButtonPress) return true;
  }
  return false;
}

int ClickOwnWindow(Display* display) {
  const int screen = DefaultScreen(display);
  const int width = DisplayWidth(display, screen);
  const int height = DisplayHeight(display, screen);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), width - 100, height - 100, 80, 80, 0, 0, 0xFFFFFF);
  // No window manager may move it, so the click lands where this program aims.
  XSetWindowAttributes attributes;
  attributes.override_redirect = True;
  XChangeWindowAttributes(display, window, CWOverrideRedirect, &attributes);
  XSelectInput(display, window, ButtonPressMask);
  XMapRaised(display, window);
  XSync(display, False);
  usleep(200000);
  // One click a second for five seconds: a free pointer delivers the first.
  for (int attempt = 0; attempt < 5; ++attempt) {
    XTestFakeMotionEvent(display, screen, width - 60, height - 60, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XSync(display, False);
    for (int wait = 0; wait < 10; ++wait) {
      if (ClickArrived(display)) {
        std::puts("pointer_probe: the click reached the probe's window");
        return 0;
      }
      usleep(100000);
    }
  }
  std::puts("pointer_probe: no click reached the probe's window (the pointer is held elsewhere)");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("pointer_probe: cannot open the display\n", stderr);
    return 2;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fputs("pointer_probe: the X server has no XTEST extension\n", stderr);
    return 2;
  }
  int status = 2;
  if (argc == 2 && std::strcmp(argv[1], "click") == 0) {
    status = ClickOwnWindow(display);
  } else if (argc == 4 && std::strcmp(argv[1], "altreturn") == 0) {
    status = TypeAltReturn(display, std::atoi(argv[2]), std::atoi(argv[3]));
  } else {
    std::fputs("usage: pointer_probe click | pointer_probe altreturn X Y\n", stderr);
  }
  XCloseDisplay(display);
  return status;
}
