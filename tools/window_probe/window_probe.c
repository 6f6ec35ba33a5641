/* dedaru-window-probe: measures the game's real window from outside, on any X
   display (Xvfb included), for scripts/measure-window.sh.

     dedaru-window-probe launch GAME [ARGS...]
       starts GAME and waits until its window "Dedaru." shows a drawn scene
       (most of two sample rows no longer black); prints
       "PID WINDOW SECONDS", SECONDS counted from just before the exec.
     dedaru-window-probe watch PID WINDOW SECONDS
       for SECONDS, counts the window's presented frames (bursts of damage
       events) and the process's CPU time; prints "cpu=PERCENT game=PERCENT
       frames=N fps=F late=L": every thread, then the main thread alone (the
       game loop; the rest is the audio thread and SDL's), L the gaps between
       frames longer than 1.5 periods of 35 frames per second.

   Every wait is bounded; the game is never killed here. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int ignoreErrors(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

/* The mapped top-level window titled "Dedaru.", or 0. */
static Window findGameWindow(Display* display) {
  Window root = DefaultRootWindow(display), parent = 0, *children = NULL, found = 0;
  unsigned int count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    char* name = NULL;
    if (XFetchName(display, children[i], &name) && name != NULL) {
      XWindowAttributes attributes;
      if (strcmp(name, "Dedaru.") == 0 && XGetWindowAttributes(display, children[i], &attributes) &&
          attributes.map_state == IsViewable)
        found = children[i];
      XFree(name);
    }
  }
  if (children != NULL) XFree(children);
  return found;
}

/* Non-black pixels of one row of the window (-1 when it cannot be read). */
static int litPixels(Display* display, Window window, int y, int width) {
  XImage* image = XGetImage(display, window, 0, y, (unsigned int)width, 1, AllPlanes, ZPixmap);
  if (image == NULL) return -1;
  int lit = 0;
  for (int x = 0; x < width; ++x)
    if ((XGetPixel(image, x, 0) & 0xFFFFFFul) != 0) ++lit;
  XDestroyImage(image);
  return lit;
}

static int launch(int argc, char** argv) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "dedaru-window-probe: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(ignoreErrors);
  const double start = now();
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execvp(argv[0], argv);
    _exit(127);
  }
  (void)argc;
  Window window = 0;
  while (now() - start < 30.0) {
    if (window == 0) window = findGameWindow(display);
    if (window != 0) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, window, &attributes) && attributes.width >= 8 && attributes.height >= 8) {
        /* Below the button strip: before the first frame the surface is black. */
        const int a = litPixels(display, window, attributes.height / 2, attributes.width);
        const int b = litPixels(display, window, attributes.height * 3 / 4, attributes.width);
        if (a >= 0 && b >= 0 && a + b > attributes.width / 2) {
          printf("%d %lu %.3f\n", (int)pid, (unsigned long)window, now() - start);
          fflush(stdout);
          XCloseDisplay(display);
          return 0;
        }
      }
    }
    usleep(1000);
  }
  fprintf(stderr, "dedaru-window-probe: no drawn window within 30 s\n");
  printf("%d 0 -1\n", (int)pid);
  XCloseDisplay(display);
  return 1;
}

/* CPU time of every thread of the process, in seconds, to the nanosecond
   (the kernel's clock of another process); -1 when the process is gone. */
static double cpuSeconds(pid_t pid) {
  clockid_t clock;
  struct timespec t;
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1.0;
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* utime + stime of the process's main thread (the game loop), in seconds:
   whole clock ticks, since another process's thread clock cannot be read. */
static double mainThreadSeconds(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/task/%d/stat", (int)pid, (int)pid);
  FILE* file = fopen(path, "r");
  if (file == NULL) return -1.0;
  char line[4096];
  const size_t got = fread(line, 1, sizeof line - 1, file);
  fclose(file);
  line[got] = '\0';
  const char* after = strrchr(line, ')'); /* the name may hold spaces */
  if (after == NULL) return -1.0;
  unsigned long utime = 0, stime = 0;
  /* Fields 3..15: state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime. */
  if (sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return -1.0;
  return (double)(utime + stime) / (double)sysconf(_SC_CLK_TCK);
}

static int watch(pid_t pid, Window window, double seconds) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) return 2;
  XSetErrorHandler(ignoreErrors);
  int eventBase = 0, errorBase = 0;
  if (!XDamageQueryExtension(display, &eventBase, &errorBase)) {
    fprintf(stderr, "dedaru-window-probe: the display has no DAMAGE extension\n");
    return 2;
  }
  const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  XSync(display, False);
  const double period = 1.0 / 35.0;
  const double cpuStart = cpuSeconds(pid), mainStart = mainThreadSeconds(pid), start = now();
  double lastEvent = -1.0, lastFrame = -1.0;
  long frames = 0, late = 0;
  const int fd = ConnectionNumber(display);
  for (;;) {
    const double left = start + seconds - now();
    if (left <= 0) break;
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != eventBase + XDamageNotify) continue;
      XDamageSubtract(display, damage, None, None);
      const double t = now();
      /* The pieces of one presentation arrive together: a frame is a burst. */
      if (lastEvent < 0 || t - lastEvent > 0.004) {
        if (lastFrame >= 0 && t - lastFrame > 1.5 * period) ++late;
        lastFrame = t;
        ++frames;
      }
      lastEvent = t;
    }
    fd_set read;
    FD_ZERO(&read);
    FD_SET(fd, &read);
    struct timeval timeout = {0, (suseconds_t)(left > 0.05 ? 50000 : left * 1e6)};
    select(fd + 1, &read, NULL, NULL, &timeout);
  }
  const double elapsed = now() - start, cpu = cpuSeconds(pid) - cpuStart;
  const double mainCpu = mainThreadSeconds(pid) - mainStart;
  printf("cpu=%.2f game=%.2f frames=%ld fps=%.1f late=%ld\n", 100.0 * cpu / elapsed, 100.0 * mainCpu / elapsed, frames,
         (double)frames / elapsed, late);
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  return cpuStart < 0 ? 1 : 0;
}

int main(int argc, char** argv) {
  if (argc >= 3 && strcmp(argv[1], "launch") == 0) return launch(argc - 2, argv + 2);
  if (argc == 5 && strcmp(argv[1], "watch") == 0)
    return watch((pid_t)atoi(argv[2]), (Window)strtoul(argv[3], NULL, 0), atof(argv[4]));
  fprintf(stderr, "usage: %s launch GAME [ARGS...] | watch PID WINDOW SECONDS\n", argv[0]);
  return 2;
}
